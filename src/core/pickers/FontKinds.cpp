/*
 * Sorts an installed font onto the Fonts page. FontTypeOf gives its kind from its format,
 * GenericFamilyOf gives the heading it is listed under, and NextSampleGlyph steps the sample
 * character.
 */
#include "core/pickers/FontKinds.h"

#include "core/engine/StringUtils.h"

namespace plimo {

FontType FontTypeOf(std::string_view format, bool outline) {
    // Checked first, so a bitmap face is raster whatever its format name.
    if (!outline)
        return FontType::Raster;
    if (SameText(format, "TrueType"))
        return FontType::TrueType;
    if (SameText(format, "CFF"))
        return FontType::OpenType;
    if (SameText(format, "Type 1") || SameText(format, "CID Type 1"))
        return FontType::Vector;
    // Other outline formats (PFR, Windows FNT with outlines) are drawn as scalable fonts.
    return FontType::OpenType;
}

std::optional<GenericFamily> GenericFamilyNamed(std::string_view name) {
    // The index into GenericFamilyNames is the enum value, so the two must stay in the same order.
    for (std::size_t i = 0; i < GenericFamilyNames.size(); ++i)
        if (SameText(TrimView(name), GenericFamilyNames[i]))
            return GenericFamily(i);
    return std::nullopt;
}

GenericFamily GenericFamilyOf(bool symbol, bool fixedPitch,
                              const std::vector<std::string>& generics) {
    // Symbol is tested before fixed pitch, so a fixed-pitch symbol font is fantasy.
    if (symbol)
        return GenericFamily::Fantasy;
    if (fixedPitch)
        return GenericFamily::Monospace;
    for (const std::string& name : generics)
        if (auto family = GenericFamilyNamed(name))
            return *family;
    return GenericFamily::Fantasy;
}

std::string NextSampleGlyph(std::string_view glyph) {
    const int code = glyph.empty() ? 'A' : static_cast<unsigned char>(glyph.front());
    // Only the first byte counts: "Z" gives "[", and code 255 gives "A".
    return std::string(1, code >= 255 ? 'A' : static_cast<char>(code + 1));
}

} // namespace plimo
