#include "core/app/ProgramLocation.h"

#include <filesystem>

namespace plimo {

namespace fs = std::filesystem;

std::string DataFolderFor(const std::string& executablePath) {
    std::error_code ec;
    fs::path dir = fs::absolute(executablePath, ec).parent_path();
    if (fs::is_directory(dir / "Themes", ec))
        return dir.string() + "/";
    return (dir.parent_path() / "share" / "plimo-css-editor").string() + "/";
}

std::string ExecutablePath(const char* argv0) {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec)
        return self.string();
    return argv0 ? argv0 : "";
}

} // namespace plimo
