#pragma once

namespace plimo {

// System color names follow the desktop: the color model asks the application palette for
// each system color index, whenever it resolves one, so a palette change is followed too.
void FollowDesktopPalette();

} // namespace plimo
