// The color reader. Properties: a color read from any text and written in hexadecimal or
// decimal form reads back as the same color; the percentage form (which rounds) reads back
// as a color that writes the same percentages; a color's text in its own form reads back
// as the same color, system colors included.

#include "FuzzSupport.h"
#include "core/engine/CSSColors.h"

namespace {

void ExpectReadsBack(const std::string& written, plimo::Color color, const std::string& input) {
    const plimo::ParsedColor back = plimo::ParseColorText(written, false, 0x12345678);
    if (back.color != color)
        plimo::fuzz::Fail("the written color reads back as another (input: " + input + ")", written,
                          plimo::ColorToHexadecimal(back.color));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace plimo;
    const std::string text = fuzz::Text(data, size);
    ParseColorText(text, true, 0);
    const ParsedColor parsed = ParseColorText(text, false, 0x12345678);
    if (parsed.form == ColorTextForm::None) {
        if (parsed.color != 0x12345678)
            fuzz::Fail("text that is no color did not give the fallback", text);
        return 0;
    }
    const Color color = parsed.color;
    // Percentages round, so that form is checked below as reading back as itself.
    if (parsed.form != ColorTextForm::Percentage)
        ExpectReadsBack(ColorToText(color, parsed.form), color, text);
    // Keywords that stand for no fixed color of their own.
    if (color == ColorInherit || color == ColorTransparent || color == ColorCurrent)
        return 0;
    const Color plain = ResolveColor(color);
    ExpectReadsBack(ColorToHexadecimal(plain), plain, text);
    ExpectReadsBack(ColorToDecimal(plain), plain, text);
    const std::string percentages = ColorToPercentage(plain);
    const Color rounded = ParseColorText(percentages, false, 0x12345678).color;
    if (ColorToPercentage(rounded) != percentages)
        fuzz::Fail("percentages do not read back as themselves", percentages,
                   ColorToPercentage(rounded));
    return 0;
}
