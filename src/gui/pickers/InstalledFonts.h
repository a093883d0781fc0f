#pragma once

#include "core/pickers/FontTree.h"

#include <QString>
#include <vector>

namespace plimo {

// The font families installed on this desktop as the Fonts page lists them, one face per
// family, read from fontconfig: kind by file format, generic family by spacing and by
// fontconfig's own filing of the family, character sets by the languages covered.
std::vector<FontFace> InstalledFonts();

// The face the desktop draws a generic family with (fontconfig's match for "serif",
// "sans-serif", ...); the generic name itself when nothing matches.
QString GenericSampleFace(GenericFamily family);

} // namespace plimo
