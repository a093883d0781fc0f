#pragma once

#include "core/themes/SpaceData.h"

namespace plimo {

// A kind's theme folder below the program folder, as the tests expect it (written out here
// rather than asked of the code under test).
inline const char* FolderOf(ThemeKind kind) {
    switch (kind) {
    case ThemeKind::Selectors:
        return "Themes/Selectors/";
    case ThemeKind::Properties:
        return "Themes/Properties/";
    case ThemeKind::Values:
        break;
    }
    return "Themes/Values/";
}

} // namespace plimo
