/*
 * Makes a file name from a theme item's caption and makes sure an icon file of that name exists in
 * the icons' User folder, copying a blank icon when it is new.
 */
#include "core/themes/IconFiles.h"

#include <filesystem>

namespace plimo {

namespace fs = std::filesystem;

std::string IconFileNameFor(std::string_view caption) {
    std::string name;
    for (char c : caption) {
        const auto byte = static_cast<unsigned char>(c);
        name += (c == '/' || c == '\\' || byte < 32 || byte == 127) ? '_' : c;
    }
    if (name.empty())
        return "_";
    // Only the first character is checked, so "..x" becomes "_.x".
    if (name.front() == '.')
        name.front() = '_';
    return name;
}

IconFileResult NewIconFileFor(const std::string& iconsFolder, std::string_view caption,
                              const std::string& blankIcon) {
    const fs::path folder = fs::path(iconsFolder) / "User";
    const fs::path file = folder / (IconFileNameFor(caption) + ".ico");
    std::error_code ec;
    // An existing file is left as it is. An error while checking counts as absent and falls
    // through to the copy.
    if (fs::exists(file, ec))
        return {file.string(), {}};
    fs::create_directories(folder, ec);
    // When the folder cannot be made, the copy is skipped and that error is the one reported.
    if (!ec)
        fs::copy_file(blankIcon.empty() ? fs::path(iconsFolder) / "nothing.ico"
                                        : fs::path(blankIcon),
                      file, ec);
    if (ec)
        return {{}, "Cannot make the icon file \"" + file.string() + "\": " + ec.message()};
    return {file.string(), {}};
}

} // namespace plimo
