#pragma once

#include <string>
#include <string_view>

namespace plimo {

// The file name a theme item's new icon gets: its caption, with what a file name cannot hold
// (separators, control characters, a leading dot) made "_", so a caption never leads the
// file out of its folder.
std::string IconFileNameFor(std::string_view caption);

// The icon file to open for a theme item without an image of its own: "<caption>.ico" in the
// "User" folder of the icons, which the next start loads with the others. When it does not
// exist it starts as a copy of the blank icon (blankIcon, else "nothing.ico" in the icons
// folder). Gives the path, or an error.
struct IconFileResult {
    std::string path;
    std::string error;
};
IconFileResult NewIconFileFor(const std::string& iconsFolder, std::string_view caption,
                              const std::string& blankIcon = {});

} // namespace plimo
