#pragma once

#include <string>

namespace plimo {

// The folder of the program's data: the executable's folder when it holds "Themes" (the
// build tree), else ../share/plimo-css-editor/ beside it (an installed copy).
std::string DataFolderFor(const std::string& executablePath);
// The running executable's path (argv0 when the system cannot tell).
std::string ExecutablePath(const char* argv0);

} // namespace plimo
