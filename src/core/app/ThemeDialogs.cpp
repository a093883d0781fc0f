/*
 * Maps each theme file dialog to the filter it offers: selector dialogs are named "Selector
 * themes", property dialogs "Themes", and only the Save dialogs choose a file to write.
 */
#include "core/app/ThemeDialogs.h"

#include "core/themes/ThemeFiles.h"

namespace plimo {

ThemeDialogFilter FilterOf(ThemeDialog dialog) {
    switch (dialog) {
    case ThemeDialog::OpenSelectorTheme:
        return {"Selector themes", ThemeFilePattern, false};
    case ThemeDialog::SaveSelectorTheme:
        return {"Selector themes", ThemeFilePattern, true};
    case ThemeDialog::OpenPropertyTheme:
        return {"Themes", ThemeFilePattern, false};
    case ThemeDialog::SavePropertyTheme:
        // SavePropertyTheme, and any value outside the four cases, gets the return below the
        // switch.
        break;
    }
    return {"Themes", ThemeFilePattern, true};
}

} // namespace plimo
