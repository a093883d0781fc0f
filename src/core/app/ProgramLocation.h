#pragma once

#include <string>

namespace plimo {

// The folder of the program's data: the executable's folder when it holds "Themes" (the
// build tree), else ../share/plimo-css-editor/ beside it (an installed copy).
std::string DataFolderFor(const std::string& executablePath);
// The user's own data folder (written to, read before the shipped data): none ("") when the
// program runs from the build tree, whose data folder stays the one written as before; else
// $XDG_DATA_HOME/plimo-css-editor/, with $HOME/.local/share when that is unset or relative.
std::string UserDataFolderFor(const std::string& executablePath, const char* xdgDataHome,
                              const char* home);
// The desktop entry installed with the program (share/applications/plimo-css-editor.desktop
// beside its bin folder); "" when it has none, as in the build tree.
std::string InstalledDesktopEntryFor(const std::string& executablePath);
// The running executable's path (argv0 when the system cannot tell).
std::string ExecutablePath(const char* argv0);

} // namespace plimo
