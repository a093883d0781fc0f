/*
 * Runs all three searches through SkipTo: the token starts where the last delimiter ended, and the
 * first position the match accepts becomes the delimiter's start, its length given by the caller.
 */
#include "core/engine/UniParser.h"

namespace plimo {

template <typename Match> bool UniParser::SkipTo(Match match, std::size_t delimiterLength) {
    m_tokenStart = m_cursor = m_tokenEnd;
    for (; m_cursor < m_text.size(); ++m_cursor) {
        if (match(m_cursor)) {
            m_tokenEnd = m_cursor + delimiterLength;
            return true;
        }
    }
    m_tokenEnd = m_cursor = m_text.size();
    return false;
}

bool UniParser::SkipToChar(char ch) {
    return SkipTo([&](std::size_t i) { return m_text[i] == ch; }, 1);
}

bool UniParser::SkipToChars(const CharSet& set) {
    return SkipTo([&](std::size_t i) { return set.has(static_cast<unsigned char>(m_text[i])); }, 1);
}

bool UniParser::SkipToText(std::string_view s) {
    // Empty search text matches at once: the token is empty and the next single character becomes
    // the delimiter.
    if (s.empty())
        return SkipTo([](std::size_t) { return true; }, 1);
    return SkipTo([&](std::size_t i) { return m_text.compare(i, s.size(), s) == 0; }, s.size());
}

} // namespace plimo
