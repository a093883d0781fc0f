/*
 * Turns a drop-menu caption's bracketed pattern into the combined text: PatternOf cuts out the
 * pattern and CombineTexts spells it out with the two texts.
 */
#include "core/themes/Combine.h"

namespace plimo {

std::string PatternOf(std::string_view caption) {
    auto open = caption.find('(');
    if (open == std::string_view::npos)
        return {};
    auto close = caption.find(')', open + 1);
    if (close == std::string_view::npos)
        return {};
    return std::string(caption.substr(open + 1, close - open - 1));
}

std::string CombineTexts(std::string_view caption, std::string_view a, std::string_view b) {
    if (a.empty())
        return std::string(b);
    if (b.empty())
        return std::string(a);
    std::string result;
    // For example, "Union (A, B)" with a "h1" and b "p" gives "h1, p". A caption with no brackets
    // gives an empty result once both texts are non-empty.
    for (char c : PatternOf(caption)) {
        if (c == 'A')
            result += a;
        else if (c == 'B')
            result += b;
        else
            result += c;
    }
    return result;
}

} // namespace plimo
