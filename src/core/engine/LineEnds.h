#pragma once

#include <cstdint>
#include <string_view>

namespace plimo {

enum class LineBreak : std::uint8_t { Lf, CrLf, Cr };

// How a text file ends its lines: a file keeps the style it had when read; a new one gets
// the platform's line break and, as written sheets always did, no break after its last line.
// One byte: every project item carries one.
struct LineEnds {
    constexpr LineEnds(LineBreak lineBreak = LineBreak::Lf, bool finalBreak = false)
        : Break(lineBreak), FinalBreak(finalBreak) {}
    LineBreak Break : 2;
    bool FinalBreak : 1;
};
static_assert(sizeof(LineEnds) == 1);

std::string_view LineBreakText(LineBreak lineBreak);

// The line break style of a text (CR LF when it holds any, else LF when it holds any, else
// CR; the platform's for a text without line breaks) and whether it ends with a break.
LineEnds DetectLineEnds(std::string_view text);

} // namespace plimo
