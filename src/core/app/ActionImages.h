#pragma once

#include <span>
#include <string_view>

namespace plimo {

// The pictures of the tool image strip (Images/Tools.bmp), by number. Dialogs name
// theirs by these constants; actions find theirs in the table below.
namespace ToolImage {
inline constexpr int Delete = 2;
inline constexpr int Cut = 4;
inline constexpr int Copy = 5;
inline constexpr int Paste = 6;
inline constexpr int Clear = 11;
inline constexpr int About = 17;
inline constexpr int ClearOptions = 43;
inline constexpr int Options = 46;
inline constexpr int Integration = 64;
} // namespace ToolImage

struct ActionImage {
    std::string_view id;
    int image;
};

// Every action that shows a picture, with its number in the strip; tools/make-art draws
// the strip in this numbering.
std::span<const ActionImage> ActionImages();

// The picture of an action, or -1 when it has none.
int ToolImageOf(std::string_view actionId);

} // namespace plimo
