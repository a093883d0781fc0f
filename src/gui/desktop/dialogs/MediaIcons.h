#pragma once

#include <string>

namespace plimo {

class IconLookup;

// The image an @media item with this text would show (-1 for none).
int MediaImageIndex(const std::string& mediaText, IconLookup& icons);

} // namespace plimo
