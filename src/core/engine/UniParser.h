#pragma once

#include "core/engine/StringUtils.h"

#include <string>
#include <string_view>

namespace plimo {

// A forward-only delimiter scanner over text it does not own. Each search starts where
// the previous delimiter ended; a failed search still yields the rest of the text as its
// token, and every search after that fails at once with an empty token.
class UniParser {
public:
    explicit UniParser(std::string_view text = {}) : m_text(text) {}

    void Reset() { m_tokenStart = m_cursor = m_tokenEnd = 0; }

    bool SkipToChar(char ch);
    bool SkipToChars(const CharSet& set);
    bool SkipToText(std::string_view s);

    std::string Token() const { return std::string(TokenView()); }
    std::string_view TokenView() const { return Span(m_tokenStart, m_cursor); }
    std::string TokenWithDelimiter() const { return std::string(Span(m_tokenStart, m_tokenEnd)); }
    std::string TrimmedToken() const { return std::string(TrimView(TokenView())); }
    std::string Delimiter() const { return std::string(Span(m_cursor, m_tokenEnd)); }
    std::string Rest() const { return std::string(Span(m_tokenEnd, m_text.size())); }

private:
    template <typename Match> bool SkipTo(Match match, std::size_t delimiterLength);
    std::string_view Span(std::size_t from, std::size_t to) const {
        return m_text.substr(from, to - from);
    }

    std::string_view m_text;
    std::size_t m_tokenStart = 0;
    std::size_t m_cursor = 0;
    std::size_t m_tokenEnd = 0;
};

} // namespace plimo
