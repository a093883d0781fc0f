#pragma once

#include "core/pickers/FontTree.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// How an installed font is sorted onto the Fonts page: its kind by the format of its
// file, and the generic family it is listed under.
namespace plimo {

// Bitmap fonts are raster fonts, Type 1 outlines vector fonts, TrueType outlines TrueType
// and CFF outlines OpenType (format as the font configuration names it: "TrueType", "CFF",
// "Type 1", "PCF", ...).
FontType FontTypeOf(std::string_view format, bool outline);

// A symbol font is fantasy; otherwise a font that is not proportional is monospace;
// otherwise the first generic family the desktop's configuration files it under among
// generics (in their order), and without one fantasy, as for a font of no known family.
GenericFamily GenericFamilyOf(bool symbol, bool fixedPitch,
                              const std::vector<std::string>& generics);

// The generic family of a heading's name ("serif", "sans-serif", ...), if it is one.
std::optional<GenericFamily> GenericFamilyNamed(std::string_view name);

// The sample glyph's next character: the next code, "A" after code 255; an empty text
// counts as "A".
std::string NextSampleGlyph(std::string_view glyph);

} // namespace plimo
