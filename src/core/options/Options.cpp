#include "core/options/Options.h"

#include <cmath>

namespace plimo {

namespace {
constexpr int kPixelsPerInch = 96;
constexpr int kPointsPerInch = 72;
} // namespace

int FontPointSize(int height) {
    // A positive height counts the whole cell; close enough to the character height here.
    const int pixels = height < 0 ? -height : height;
    return int(std::lround(double(pixels) * kPointsPerInch / kPixelsPerInch));
}

int FontHeightOfPoints(int points) {
    return -int(std::lround(double(points) * kPixelsPerInch / kPointsPerInch));
}

Options DefaultOptions(const std::string& menuFontFamily) {
    Options options;
    options.Fonts.DefaultFont.Name = menuFontFamily;
    options.Fonts.DefaultFont.Height = FontHeightOfPoints(10);
    options.Fonts.CodeFont.Name = "Courier";
    options.Fonts.CodeFont.Height = FontHeightOfPoints(10);
    return options;
}

} // namespace plimo
