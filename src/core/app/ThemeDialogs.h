#pragma once

#include "core/app/SessionUi.h"

#include <string>

namespace plimo {

// What a theme file dialog offers: theme files only ("*.xml", ThemeFilePattern), under a
// name for its kind, and whether it chooses a file to write. A name typed without the
// extension gets it (WithThemeExtension); the commands apply that to every answer.
struct ThemeDialogFilter {
    std::string name;    // "Selector themes", "Themes"
    std::string pattern; // "*.xml"
    bool save = false;
};

ThemeDialogFilter FilterOf(ThemeDialog dialog);

} // namespace plimo
