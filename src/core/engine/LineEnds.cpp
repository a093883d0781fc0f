#include "core/engine/LineEnds.h"

namespace plimo {

std::string_view LineBreakText(LineBreak lineBreak) {
    switch (lineBreak) {
    case LineBreak::CrLf:
        return "\r\n";
    case LineBreak::Cr:
        return "\r";
    case LineBreak::Lf:
        break;
    }
    return "\n";
}

LineEnds DetectLineEnds(std::string_view text) {
    LineEnds ends;
    const std::size_t at = text.find_first_of("\r\n");
    if (at == std::string_view::npos) {
        // One line: nothing to follow but the platform, and the file's own ending.
        ends.FinalBreak = false;
        return ends;
    }
    if (text[at] == '\r')
        ends.Break = at + 1 < text.size() && text[at + 1] == '\n' ? LineBreak::CrLf : LineBreak::Cr;
    ends.FinalBreak = text.back() == '\n' || text.back() == '\r';
    return ends;
}

} // namespace plimo
