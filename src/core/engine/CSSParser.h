#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace plimo {

enum class CSSTokenKind {
    BlockStart = 0,
    Statement = 1,
    LastStatement = 2,
    BlockEnd = 3,
    Comment = 4,
    Marker = 5
};

// Cuts CSS text at "{", ";" and "}", reports comments (cut out of the text, so the
// statement around a comment is read as one piece) and steps over the HTML comment
// markers that often wrap a style block. Quoted strings, parenthesised arguments and
// backslash escapes stay in one piece, so that a ";" inside url(data:...) or a "}" in a
// content string never ends a token. It never rejects input.
class CSSParser {
public:
    explicit CSSParser(std::string text) : m_own(std::move(text)), m_text(m_own) {}
    // Works on the caller's text, which it changes (comments are cut out) and which must
    // outlive it; tokens already reported stay where they are, so items may point into it.
    struct InPlace {};
    CSSParser(InPlace, std::span<char> text) : m_text(text) {}
    CSSParser(const CSSParser&) = delete;
    CSSParser& operator=(const CSSParser&) = delete;

    bool Next();
    CSSTokenKind Kind() const { return m_kind; }
    // The trimmed text of the last token; valid until the next call of Next.
    std::string_view Token() const { return m_token; }
    // Whether a "(" read so far has no match (outside strings and comments): it runs to the
    // end of the text, taking in whatever is written after it.
    bool LeftParenthesisOpen() const { return !m_unclosedParens.empty(); }
    // Where the last token stood in the text as it was before any comment was cut out: its
    // first byte, the byte after it, and the byte after the "{", ";" or "}" that ended it
    // (for a comment, its end). An empty token begins where its terminator stands.
    std::size_t SourceBegin() const { return m_sourceBegin; }
    std::size_t SourceEnd() const { return m_sourceEnd; }
    // Whether the last token ran to the end of the text (no "{", ";" or "}" ended it).
    bool AtEnd() const { return m_finished; }
    std::size_t TerminatorEnd() const {
        return m_kind == CSSTokenKind::Comment ? m_cutTo : m_cursor;
    }
    // Broken pieces met so far (a string without its closing quote, a "(" without its ")", a
    // comment without its end): where the first of them begins (npos: none), and whether one
    // ran to the end of the text, so that text written after it would read it otherwise.
    // Positions are those of the text as cut; a cut moves bytes only within one token.
    std::size_t FirstBrokenPiece() const { return m_firstBroken; }
    bool BrokenPieceAtEnd() const { return m_brokenAtEnd; }

private:
    bool Finish();
    bool StartsToken(std::size_t at) const;
    void Report(CSSTokenKind kind, std::size_t from, std::size_t to, std::size_t resume);
    void ReportComment(std::size_t at);
    std::size_t CommentEnd(std::size_t at) const;
    bool StartsComment(std::size_t at) const;
    void CutPendingComment();
    std::size_t SkipQuoted(std::size_t at) const;
    std::size_t SkipParenthesised(std::size_t at);
    bool KnownUnclosed(std::size_t at) const;
    void RememberUnclosed(std::size_t at);
    void NoteBroken(std::size_t at, bool atEnd) const;

    std::string_view View() const { return {m_text.data(), m_text.size()}; }

    std::string m_own;
    std::span<char> m_text;
    std::size_t m_cursor = 0;
    std::size_t m_tokenStart = 0;
    bool m_finished = false;
    CSSTokenKind m_kind = CSSTokenKind::BlockEnd;
    std::string_view m_token;
    // A comment just reported is cut out on the next call, so its text stays readable.
    std::size_t m_cutFrom = 0;
    std::size_t m_cutTo = 0;
    // Opening parentheses known to have no match, so broken input is scanned once only.
    std::vector<std::size_t> m_unclosedParens;
    // The first byte of the open token where it stood before a cut moved it (npos: unmoved).
    std::size_t m_movedFrom = std::string_view::npos;
    std::size_t m_sourceBegin = 0;
    std::size_t m_sourceEnd = 0;
    // Noted by the scans, which only look at the text.
    mutable std::size_t m_firstBroken = std::string_view::npos;
    mutable bool m_brokenAtEnd = false;
};

} // namespace plimo
