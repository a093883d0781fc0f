#pragma once

#include <cstdint>
#include <string_view>

namespace plimo {

enum class LineBreak : std::uint8_t { Lf, CrLf, Cr };

// How a text file ends its lines: a file keeps the style it had when read; a new one gets
// the platform's line break and, as written sheets always did, no break after its last line.
struct LineEnds {
    LineBreak Break = LineBreak::Lf;
    bool FinalBreak = false;
};

std::string_view LineBreakText(LineBreak lineBreak);

// The line break style of a text (CR LF when it holds any, else LF when it holds any, else
// CR; the platform's for a text without line breaks) and whether it ends with a break.
LineEnds DetectLineEnds(std::string_view text);

} // namespace plimo
