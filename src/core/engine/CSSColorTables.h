#pragma once

#include "core/engine/CSSColors.h"

#include <span>

// The color model's tables beside those CSSColors.h offers: the named colors of today's
// CSS that the Verbal group leaves out, and the built-in system colors.
namespace plimo {

// Sorted by name, lower case.
std::span<const ColorName> FurtherColorNames();
// A light desktop's colors for the Windows system color indexes 0..30.
std::span<const Color> DefaultSystemColors();

} // namespace plimo
