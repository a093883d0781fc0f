#include "core/engine/CSSParser.h"

#include "core/engine/ByteScan.h"
#include "core/engine/StringUtils.h"

#include <algorithm>
#include <cstring>

namespace plimo {

namespace {

bool IsLineBreak(char c) {
    return c == '\n' || c == '\r' || c == '\f';
}

// Trimmed, but for a last blank that a backslash escapes: "\ " is a character of the text,
// and cut off it would leave the backslash to escape whatever is written next (a line
// break that was to end an open string). A line break is never escaped outside a string.
std::string_view TrimToken(std::string_view text) {
    const std::string_view trimmed = TrimView(text);
    const std::size_t end = std::size_t(trimmed.data() - text.data()) + trimmed.size();
    std::size_t backslashes = 0;
    while (backslashes < trimmed.size() && trimmed[trimmed.size() - 1 - backslashes] == '\\')
        ++backslashes;
    if (backslashes % 2 == 1 && end < text.size() && !IsLineBreak(text[end]))
        return text.substr(end - trimmed.size(), trimmed.size() + 1);
    return trimmed;
}

} // namespace

bool CSSParser::Next() {
    if (m_cutTo == m_cutFrom)
        m_movedFrom = std::string_view::npos; // a new token begins
    CutPendingComment();
    if (m_cursor > m_text.size())
        return false;
    m_tokenStart = m_cursor;
    const std::size_t end = m_text.size();
    const char* s = m_text.data();
    std::size_t i = m_cursor;
    while (true) {
        // The bytes that may start something to look at; "-->" is found at its ">", since
        // a "-" is too common in CSS to stop at.
        i = FindAnyOf<'{', '}', ';', '/', '<', '>', '\\', '"', '\'', '('>(View(), i);
        if (i >= end)
            return Finish();
        switch (s[i]) {
        case ';':
            Report(CSSTokenKind::Statement, m_tokenStart, i, i + 1);
            return true;
        case '{':
            Report(CSSTokenKind::BlockStart, m_tokenStart, i, i + 1);
            return true;
        case '}': {
            Report(CSSTokenKind::LastStatement, m_tokenStart, i, i + 1);
            if (m_token.empty())
                m_kind = CSSTokenKind::BlockEnd;
            return true;
        }
        case '/':
            if (i + 1 < end && s[i + 1] == '*') {
                ReportComment(i);
                return true;
            }
            ++i;
            break;
        case '>':
            if (i >= m_tokenStart + 2 && s[i - 1] == '-' && s[i - 2] == '-' && StartsToken(i - 2)) {
                Report(CSSTokenKind::Marker, m_tokenStart, i - 2, i + 1);
                return true;
            }
            ++i;
            break;
        case '<':
            if (i + 3 < end && s[i + 1] == '!' && s[i + 2] == '-' && s[i + 3] == '-' &&
                StartsToken(i)) {
                Report(CSSTokenKind::Marker, m_tokenStart, i, i + 4);
                return true;
            }
            ++i;
            break;
        case '\\':
            i = std::min(i + 2, end);
            break;
        case '"':
        case '\'':
            i = SkipQuoted(i);
            break;
        case '(':
            i = SkipParenthesised(i);
            break;
        default:
            ++i;
        }
    }
}

// The markers that wrap a style block stand between statements; inside a selector, name or
// value ("a-->b", "color-->") they are ordinary text, which dropping would lose.
bool CSSParser::StartsToken(std::size_t at) const {
    for (std::size_t j = m_tokenStart; j < at; ++j)
        if (!IsBlank(m_text[j]))
            return false;
    return true;
}

bool CSSParser::Finish() {
    if (m_finished)
        return false;
    Report(CSSTokenKind::LastStatement, m_tokenStart, m_text.size(), m_text.size());
    if (m_token.empty())
        m_kind = CSSTokenKind::BlockEnd;
    m_finished = true;
    return true;
}

void CSSParser::Report(CSSTokenKind kind, std::size_t from, std::size_t to, std::size_t resume) {
    m_kind = kind;
    m_token = TrimToken(View().substr(from, to - from));
    m_cursor = resume;
    if (m_token.empty()) {
        m_sourceBegin = m_sourceEnd = to;
    } else {
        m_sourceEnd = std::size_t(m_token.data() - m_text.data()) + m_token.size();
        m_sourceBegin = m_movedFrom != std::string_view::npos
                            ? m_movedFrom
                            : std::size_t(m_token.data() - m_text.data());
    }
}

// The comment ends at the first "/" preceded by "*", which may be the opening "*"; an
// unclosed one runs to the end of the text.
std::size_t CSSParser::CommentEnd(std::size_t at) const {
    const std::size_t end = m_text.size();
    for (std::size_t j = at + 2; j < end; ++j) {
        const void* slash = std::memchr(m_text.data() + j, '/', end - j);
        if (!slash)
            break;
        j = static_cast<const char*>(slash) - m_text.data();
        if (m_text[j - 1] == '*')
            return j + 1;
    }
    NoteBroken(at, true);
    return end;
}

void CSSParser::NoteBroken(std::size_t at, bool atEnd) const {
    m_firstBroken = std::min(m_firstBroken, at);
    m_brokenAtEnd = m_brokenAtEnd || atEnd;
}

bool CSSParser::StartsComment(std::size_t at) const {
    return m_text[at] == '/' && at + 1 < m_text.size() && m_text[at + 1] == '*';
}

void CSSParser::ReportComment(std::size_t at) {
    const std::size_t close = CommentEnd(at);
    m_kind = CSSTokenKind::Comment;
    m_token = TrimView(View().substr(at, close - at));
    m_sourceBegin = at;
    m_sourceEnd = close;
    m_cutFrom = at;
    m_cutTo = close;
    m_cursor = m_tokenStart;
}

// Cutting a comment moves the text of the open token (not the rest of the sheet) up to the
// comment's end, so many comments in a large sheet cost no more than one pass.
void CSSParser::CutPendingComment() {
    if (m_cutTo == m_cutFrom)
        return;
    // Blanks before the comment are no part of the token, so a comment between statements
    // moves nothing: the text is not written to (a file's mapping copies each page written).
    while (m_tokenStart < m_cutFrom && IsBlank(m_text[m_tokenStart]))
        ++m_tokenStart;
    std::size_t length = m_cutTo - m_cutFrom;
    const std::size_t prefix = m_cutFrom - m_tokenStart;
    // A comment between a CR and an LF leaves a blank that keeps them apart: joined, they
    // would be one CR LF line break the text never had, and a file of LF breaks written
    // with one reads back as a file of CR LF breaks.
    if (prefix > 0 && m_text[m_cutFrom - 1] == '\r' && m_cutTo < m_text.size() &&
        m_text[m_cutTo] == '\n') {
        --length;
        m_text[m_cutTo - 1] = ' ';
    }
    // The first cut that moves the token's start finds it where the text had it.
    if (prefix > 0 && m_movedFrom == std::string_view::npos)
        m_movedFrom = m_tokenStart;
    if (prefix > 0)
        std::memmove(m_text.data() + m_tokenStart + length, m_text.data() + m_tokenStart, prefix);
    auto first = std::lower_bound(m_unclosedParens.begin(), m_unclosedParens.end(), m_tokenStart);
    auto cut = std::lower_bound(first, m_unclosedParens.end(), m_cutFrom);
    auto last = std::lower_bound(cut, m_unclosedParens.end(), m_cutTo);
    for (auto it = first; it != cut; ++it)
        *it += length;
    m_unclosedParens.erase(cut, last);
    m_tokenStart += length;
    m_cursor = m_tokenStart;
    m_cutFrom = m_cutTo = 0;
}

// A string ends at its closing quote; a line break or the end of the text first leaves
// the quote an ordinary character, as browsers read a broken string.
std::size_t CSSParser::SkipQuoted(std::size_t at) const {
    const char quote = m_text[at];
    for (std::size_t j = at + 1; j < m_text.size(); ++j) {
        char c = m_text[j];
        if (c == quote)
            return j + 1;
        if (c == '\\')
            ++j;
        else if (IsLineBreak(c)) {
            NoteBroken(at, false);
            return at + 1;
        }
    }
    NoteBroken(at, true);
    return at + 1;
}

bool CSSParser::KnownUnclosed(std::size_t at) const {
    return std::binary_search(m_unclosedParens.begin(), m_unclosedParens.end(), at);
}

// Skips a balanced parenthesised argument; an opening parenthesis without a match is left
// an ordinary character, and every unmatched one found on the way is remembered. A
// parenthesis inside a comment counts for nothing, as browsers read it.
std::size_t CSSParser::SkipParenthesised(std::size_t at) {
    if (KnownUnclosed(at))
        return at + 1;
    const std::size_t end = m_text.size();
    std::size_t depth = 0;
    for (std::size_t j = at; j < end; ++j) {
        j = FindAnyOf<'(', ')', '\\', '"', '\'', '/'>(View(), j);
        if (j >= end)
            break;
        switch (m_text[j]) {
        case '(':
            ++depth;
            break;
        case ')':
            if (--depth == 0)
                return j + 1;
            break;
        case '\\':
            ++j;
            break;
        case '"':
        case '\'':
            j = SkipQuoted(j) - 1;
            break;
        case '/':
            if (StartsComment(j))
                j = CommentEnd(j) - 1;
            break;
        default:
            break;
        }
    }
    NoteBroken(at, true);
    RememberUnclosed(at);
    return at + 1;
}

// Broken input only: finds every parenthesis from at on that has no match.
void CSSParser::RememberUnclosed(std::size_t at) {
    std::vector<std::size_t> open;
    for (std::size_t j = at; j < m_text.size(); ++j) {
        char c = m_text[j];
        if (c == '(')
            open.push_back(j);
        else if (c == ')' && !open.empty())
            open.pop_back();
        else if (c == '\\')
            ++j;
        else if (c == '"' || c == '\'')
            j = SkipQuoted(j) - 1;
        else if (StartsComment(j))
            j = CommentEnd(j) - 1;
    }
    m_unclosedParens.insert(m_unclosedParens.end(), open.begin(), open.end());
    std::sort(m_unclosedParens.begin(), m_unclosedParens.end());
    m_unclosedParens.erase(std::unique(m_unclosedParens.begin(), m_unclosedParens.end()),
                           m_unclosedParens.end());
}

} // namespace plimo
