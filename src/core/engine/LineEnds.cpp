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

// CR LF wins over LF and LF over CR, whatever comes first: a line break held inside a
// comment or value must not decide, or a file written in one style would read as another.
LineEnds DetectLineEnds(std::string_view text) {
    LineEnds ends;
    const std::size_t cr = text.find('\r');
    const bool hasLf = text.find('\n') != std::string_view::npos;
    if (cr == std::string_view::npos && !hasLf)
        return ends;
    if (text.find("\r\n", cr) != std::string_view::npos)
        ends.Break = LineBreak::CrLf;
    else if (!hasLf)
        ends.Break = LineBreak::Cr;
    ends.FinalBreak = text.back() == '\n' || text.back() == '\r';
    return ends;
}

} // namespace plimo
