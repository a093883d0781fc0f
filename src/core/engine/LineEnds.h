#pragma once

#include <cstdint>
#include <string_view>

namespace plimo {

enum class LineBreak : std::uint8_t { Lf, CrLf, Cr };

// How a text file ends its lines: a file keeps the style it had when read.
struct LineEnds {
    LineBreak Break = LineBreak::Lf;
    bool FinalBreak = true;
};

std::string_view LineBreakText(LineBreak lineBreak);

// The style of the first line break of a text (the platform's for a text without one) and
// whether the text ends with a line break.
LineEnds DetectLineEnds(std::string_view text);

} // namespace plimo
