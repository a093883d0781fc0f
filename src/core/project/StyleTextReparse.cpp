// Reading one item's text again (a declaration, a rule, an @media block, a comment typed in
// the code view): the token handlers that put the first token into the item itself.
#include "core/engine/Declarations.h"
#include "core/engine/StringUtils.h"
#include "core/project/StyleTextReader.h"

namespace plimo {

void StyleTextReader::ReparseDeclaration(CSSTokenKind kind, std::string_view token) {
    if (kind == CSSTokenKind::Comment) {
        Add(m_target, ItemKind::Comment, std::string(token));
    } else if (!m_firstTokenTaken && kind != CSSTokenKind::Marker) {
        m_firstTokenTaken = true;
        Declaration(token);
    }
}

void StyleTextReader::ReparseRule(CSSTokenKind kind, std::string_view token) {
    if (kind == CSSTokenKind::Comment) {
        Add(CommentHolder(m_current), ItemKind::Comment, std::string(token));
        return;
    }
    if (kind == CSSTokenKind::Marker)
        return;
    if (!m_firstTokenTaken) {
        m_firstTokenTaken = true;
        m_target->Data.Name = kind == CSSTokenKind::BlockEnd ? std::string() : std::string(token);
        return;
    }
    switch (kind) {
    case CSSTokenKind::BlockStart:
        // A rule written inside the rule's braces is nested in it.
        m_current =
            IsBlockAtRule(token)
                ? Add(Nestable(m_current), ItemKind::Media, std::string(token))
                : Add(Nestable(m_current), ItemKind::Selector, CollapseSelectorBlanks(token));
        break;
    case CSSTokenKind::Statement:
        Statement(token);
        break;
    case CSSTokenKind::LastStatement:
        Statement(token);
        [[fallthrough]];
    case CSSTokenKind::BlockEnd:
        if (m_current == m_target)
            m_ended = true;
        else
            CloseBlock();
        break;
    default:
        break;
    }
}

void StyleTextReader::ReparseMedia(CSSTokenKind kind, std::string_view token) {
    if (kind != CSSTokenKind::Comment && kind != CSSTokenKind::Marker && !m_firstTokenTaken) {
        m_firstTokenTaken = true;
        if (kind == CSSTokenKind::BlockStart && m_current == m_target && IsBlockAtRule(token)) {
            m_target->Data.Name = std::string(token);
            return;
        }
    }
    Normal(kind, token);
}

// A comment written as «<!-- ... -->» is its own name: the tokenizer would read its
// markers as nothing and lose the text.
void StyleTextReader::TakeMarkupComment(std::string& text) {
    std::string_view t = TrimLeftView(text);
    if (!t.starts_with("<!--"))
        return;
    auto close = t.find("-->", 4);
    std::size_t end = close == std::string_view::npos ? t.size() : close + 3;
    m_target->Data.Name = MakeComment(t.substr(0, end));
    m_firstTokenTaken = true;
    text = std::string(t.substr(end));
}

void StyleTextReader::ReparseComment(CSSTokenKind kind, std::string_view token) {
    if (!m_firstTokenTaken) {
        m_firstTokenTaken = true;
        m_target->Data.Name =
            kind == CSSTokenKind::Comment ? std::string(token) : MakeComment(token);
    } else if (kind == CSSTokenKind::Comment) {
        Add(m_target, ItemKind::Comment, std::string(token));
    }
}

} // namespace plimo
