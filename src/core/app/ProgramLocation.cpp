/*
 * Works out where the program's files live from the executable's path. A "Themes" folder beside
 * the executable marks the build tree, which keeps its data there and has no user folder or
 * desktop entry. Otherwise an installed layout with bin beside share is assumed. ExecutablePath
 * supplies the path the other three take.
 */
#include "core/app/ProgramLocation.h"

#include <filesystem>

namespace plimo {

namespace fs = std::filesystem;

std::string DataFolderFor(const std::string& executablePath) {
    std::error_code ec;
    fs::path dir = fs::absolute(executablePath, ec).parent_path();
    if (fs::is_directory(dir / "Themes", ec))
        return dir.string() + "/";
    // Example: /usr/bin/plimo-css-editor gives /usr/share/plimo-css-editor/.
    return (dir.parent_path() / "share" / "plimo-css-editor").string() + "/";
}

std::string UserDataFolderFor(const std::string& executablePath, const char* xdgDataHome,
                              const char* home) {
    std::error_code ec;
    const fs::path dir = fs::absolute(executablePath, ec).parent_path();
    if (fs::is_directory(dir / "Themes", ec))
        return {};
    fs::path base;
    // A relative XDG_DATA_HOME is ignored and an empty HOME counts as unset; with neither there is
    // no user folder.
    if (xdgDataHome && fs::path(xdgDataHome).is_absolute())
        base = xdgDataHome;
    else if (home && *home)
        base = fs::path(home) / ".local" / "share";
    else
        return {};
    return (base / "plimo-css-editor").string() + "/";
}

std::string InstalledDesktopEntryFor(const std::string& executablePath) {
    std::error_code ec;
    const fs::path dir = fs::absolute(executablePath, ec).parent_path();
    if (fs::is_directory(dir / "Themes", ec))
        return {};
    const fs::path entry =
        dir.parent_path() / "share" / "applications" / "plimo-css-editor.desktop";
    return fs::is_regular_file(entry, ec) ? entry.string() : std::string();
}

std::string ExecutablePath(const char* argv0) {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    // Any failure to read the link falls back to argv0, and a null argv0 gives "".
    if (!ec)
        return self.string();
    return argv0 ? argv0 : "";
}

} // namespace plimo
