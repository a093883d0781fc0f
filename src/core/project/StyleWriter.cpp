#include "core/project/StyleWriter.h"

#include "core/engine/ByteScan.h"
#include "core/engine/CSSParser.h"
#include "core/engine/Declarations.h"
#include "core/engine/HugePages.h"
#include "core/engine/StringUtils.h"
#include "core/project/CaseRules.h"
#include "core/project/ProjectItem.h"
#include "core/project/ProjectPaths.h"

#include <algorithm>

namespace plimo {

namespace {

constexpr std::string_view kImport = "@import ";

// «@import "path"» with nothing else: the form the writer may normalise.
bool IsSimpleImport(std::string_view name) {
    std::string_view t = TrimView(name);
    if (!t.starts_with(kImport))
        return false;
    std::string_view rest = TrimView(t.substr(kImport.size()));
    return rest.size() >= 2 && rest.front() == '"' && rest.back() == '"' &&
           rest.substr(1, rest.size() - 2).find('"') == std::string_view::npos;
}

void TrimEndFrom(std::string& out, std::size_t from) {
    while (out.size() > from && IsBlank(out.back()))
        out.pop_back();
}

void TrimFrom(std::string& out, std::size_t from) {
    std::size_t lead = from;
    while (lead < out.size() && IsBlank(out[lead]))
        ++lead;
    out.erase(from, lead - from);
    while (out.size() > from && IsBlank(out.back()))
        out.pop_back();
}

bool IsNested(const ProjectItem* parent, const ProjectItem* child) {
    if (child->Kind() != ItemKind::Selector && child->Kind() != ItemKind::Media)
        return false;
    for (const ProjectItem* p = parent; p; p = p->Parent())
        if (p->Kind() == ItemKind::Selector)
            return true;
    return false;
}

// Whether a text read as one piece leaves a string open at its end (a quote closes only on
// its own line) or ends in a backslash that would escape what is written after it.
bool EndsInOpenString(std::string_view text) {
    // Asked of every declaration written, and almost always answered by this first look.
    if (FindAnyOf<'"', '\'', '\\'>(text, 0) == text.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\') {
            if (++i >= text.size())
                return true;
        } else if (c == '"' || c == '\'') {
            std::size_t j = i + 1;
            while (j < text.size() && text[j] != c && text[j] != '\n' && text[j] != '\r' &&
                   text[j] != '\f')
                j += text[j] == '\\' ? 2 : 1;
            if (j >= text.size())
                return true;
            if (text[j] == c)
                i = j;
        }
    }
    return false;
}

// A declaration read without a value whose name holds a colon (": x" or "a:b" with nothing
// after the colon split off) is written as it was read; a colon after it would move into
// its name on every save.
bool IsNameOnly(const CSSData& d) {
    return d.Value.empty() && !d.Important && d.Name.find(':') != std::string::npos;
}

// Whether a text ends in a backslash that escapes whatever is written next: a blank written
// there would be read back as an escaped blank, a character of the text.
bool EndsInEscape(std::string_view text) {
    std::size_t backslashes = 0;
    while (backslashes < text.size() && text[text.size() - 1 - backslashes] == '\\')
        ++backslashes;
    return backslashes % 2 == 1;
}

// Whether a declaration's text is read back as one statement, whatever strings it holds.
bool ReadsAsOnePiece(std::string text) {
    const std::size_t size = TrimView(text).size();
    CSSParser parser(std::move(text));
    return parser.Next() && parser.Kind() == CSSTokenKind::LastStatement &&
           parser.Token().size() == size && !parser.Next();
}

} // namespace

StyleWriter::StyleWriter(const FormatSettings& format, std::string_view lineBreak)
    : m_format(format), m_lineBreak(lineBreak), m_gap(format.CompactMode ? "" : " "),
      m_break(format.CompactMode ? std::string_view() : lineBreak) {}

void StyleWriter::AppendPad(std::string& out, int depth) const {
    if (!m_format.CompactMode)
        out.append(std::size_t(std::max(0, m_format.IndentWidth)) * std::size_t(depth), ' ');
}

void StyleWriter::AppendIndentedBreak(std::string& out, int depth) const {
    out += m_break;
    AppendPad(out, depth);
}

std::string StyleWriter::ItemText(const ProjectItem* item) const {
    std::string out;
    AppendItemText(out, item);
    return out;
}

std::string StyleWriter::ContentText(const ProjectItem* item) const {
    std::string out;
    // Growing a large sheet's text step by step would copy it several times over.
    out.reserve(EstimatedSize(item));
    AppendContentText(out, item);
    return out;
}

std::string StyleWriter::ContentTextOf(const ProjectItem* item,
                                       std::span<const ProjectItem* const> children) const {
    std::string out;
    for (const ProjectItem* child : children)
        AppendChild(out, item, child, 0);
    TrimFrom(out, 0);
    return out;
}

void StyleWriter::AppendItemText(std::string& out, const ProjectItem* item, int depth) const {
    if (!item->Visible)
        return;
    const CSSData& d = item->Data;
    switch (d.Kind) {
    case ItemKind::Property:
        AppendDeclaration(out, item);
        break;
    case ItemKind::Selector:
        AppendRule(out, item, depth);
        break;
    case ItemKind::Media:
        AppendBlockAtRule(out, item, depth);
        break;
    case ItemKind::StyleSheet:
        AppendImport(out, item);
        break;
    case ItemKind::Comment:
        // Closed (one that ran to the end of the text it was read from) and with no "*/"
        // inside, so that the next read does not take what follows it for comment text.
        out += SealedComment(d.Name);
        out += m_gap;
        AppendContentText(out, item, depth);
        break;
    case ItemKind::AtRule: {
        // Written back as it was read.
        const std::size_t from = out.size();
        out += d.Name;
        EndOpenText(out, from);
        out += ';';
        break;
    }
    default:
        break;
    }
}

void StyleWriter::AppendDeclaration(std::string& out, const ProjectItem* item) const {
    const std::size_t from = out.size();
    AppendPropertyCase(out, item->Data.Name, m_format.UppercaseProperties);
    if (!IsNameOnly(item->Data)) {
        out += ':';
        // A name that leaves a string open runs it on into a value on the same line; where a
        // quote there would close it and bring out a "{" or ";" the value held, the value
        // starts a line of its own, as it must have been read.
        if (EndsInOpenString(item->Data.Name) &&
            !ReadsAsOnePiece(std::string(std::string_view(out).substr(from)) + m_gap +
                             std::string(TrimLeftView(item->Data.Value))))
            out += m_lineBreak;
        else
            out += m_gap;
    }
    AppendContent(out, item, 0, from);
}

// A text that leaves a string open (or ends in a backslash) must end its line: read again,
// a quote on the same line would close the string and change what follows.
void StyleWriter::EndOpenText(std::string& out, std::size_t from) const {
    const std::string_view text = std::string_view(out).substr(from);
    if (!EndsInOpenString(text))
        return;
    // A string's last backslash escapes the line break, and the string goes on to the next
    // line; only a second break ends it there.
    const bool escapedBreak =
        EndsInEscape(text) && EndsInOpenString(text.substr(0, text.size() - 1));
    out += m_lineBreak;
    if (escapedBreak)
        out += m_lineBreak;
}

// A rule's braces stand at its own indentation, its content one step further in.
void StyleWriter::AppendRule(std::string& out, const ProjectItem* item, int depth) const {
    const std::size_t from = out.size();
    AppendSelectorCase(out, item->Data.Name, m_format.UppercaseSelectors);
    if (m_break.empty())
        EndOpenText(out, from);
    if (!EndsInEscape(std::string_view(out).substr(from)))
        out += m_gap;
    AppendIndentedBreak(out, depth);
    out += '{';
    AppendIndentedBreak(out, depth + 1);
    AppendContentText(out, item, depth + 1);
    AppendIndentedBreak(out, depth);
    out += '}';
    out += m_break;
}

// Block at-rules keep their braces on lines of their own, compact or not; at the top level
// their rules are not indented.
void StyleWriter::AppendBlockAtRule(std::string& out, const ProjectItem* item, int depth) const {
    out += item->Data.Name;
    if (!EndsInEscape(item->Data.Name))
        out += m_gap;
    out += m_lineBreak;
    AppendPad(out, depth);
    out += '{';
    out += m_lineBreak;
    const int inner = depth == 0 ? 0 : depth + 1;
    AppendPad(out, inner);
    AppendContentText(out, item, inner);
    out += m_lineBreak;
    AppendPad(out, depth);
    out += '}';
    out += m_break;
}

void StyleWriter::AppendImport(std::string& out, const ProjectItem* item) const {
    const std::string& name = item->Name();
    bool isImportText = TrimView(name).starts_with(kImport);
    const ProjectItem* parent = item->Parent();
    // Below a document only @import rules belong in the style block; links are written apart.
    if (parent && parent->IsKind(DocumentKinds) && !isImportText)
        return;
    if (isImportText) {
        // Kept as read (url(...), media queries, layers, the blanks); only a plain quoted
        // path has its backslashes turned into slashes.
        const std::size_t from = out.size();
        if (IsSimpleImport(name))
            out += NativeToSlashes(TrimView(name));
        else
            out += TrimView(name);
        EndOpenText(out, from);
        out += ';';
        return;
    }
    // A file added by its path.
    out += "@import \"";
    out += NativeToSlashes(TrimView(name));
    out += "\";";
}

std::size_t StyleWriter::EstimatedSize(const ProjectItem* item) const {
    std::size_t size = item->Data.Name.size() + item->Data.Value.size() + 12 +
                       std::size_t(std::max(0, m_format.IndentWidth)) + m_break.size() * 3;
    item->ForEachChild([&](const ProjectItem* child) { size += EstimatedSize(child); });
    return size;
}

void StyleWriter::WriteContentText(const ProjectItem* item,
                                   const std::function<void(std::string_view)>& sink) const {
    constexpr std::size_t kPiece = 1 << 18;
    // Room for a piece and a large block after it, its pages made ready in one call: a
    // buffer grown midway was copied into fresh memory, and each fresh page cost a fault.
    std::string out;
    out.reserve(2 * kPiece);
    PopulateForWriting(out.data(), out.capacity());
    if (item->Kind() == ItemKind::Property) {
        sink(ContentText(item));
        return;
    }
    bool started = false;
    item->ForEachChild([&](const ProjectItem* child) {
        AppendChild(out, item, child, 0);
        if (!started) {
            std::size_t lead = 0;
            while (lead < out.size() && IsBlank(out[lead]))
                ++lead;
            out.erase(0, lead);
            started = !out.empty();
        }
        // Hand over all but trailing blanks: the text as a whole ends without them.
        if (out.size() >= kPiece) {
            std::size_t keep = out.size();
            while (keep > 0 && IsBlank(out[keep - 1]))
                --keep;
            sink(std::string_view(out).substr(0, keep));
            out.erase(0, keep);
        }
    });
    while (!out.empty() && IsBlank(out.back()))
        out.pop_back();
    sink(out);
}

void StyleWriter::AppendContentText(std::string& out, const ProjectItem* item, int depth) const {
    AppendContent(out, item, depth, out.size());
}

// textFrom: where the declaration's text began, when the content is a declaration's value.
void StyleWriter::AppendContent(std::string& out, const ProjectItem* item, int depth,
                                std::size_t textFrom) const {
    const std::size_t from = out.size();
    const bool declaration = item->Kind() == ItemKind::Property;
    if (declaration) {
        // Trimmed before the line end that an open string needs, which must stay.
        const std::string_view value = TrimLeftView(item->Data.Value);
        out += value;
        if (item->Data.Important)
            out += value.empty() ? "! important" : " ! important";
        EndOpenText(out, textFrom);
        out += ';';
    }
    item->ForEachChild([&](const ProjectItem* child) { AppendChild(out, item, child, depth); });
    if (declaration)
        TrimEndFrom(out, from);
    else
        TrimFrom(out, from);
}

// depth: how far the parent's children are indented.
void StyleWriter::AppendChild(std::string& out, const ProjectItem* parent, const ProjectItem* child,
                              int depth) const {
    if (!child->Visible)
        return;
    if (child->Kind() == ItemKind::Property) {
        AppendIndentedBreak(out, std::max(depth, 1));
        AppendItemText(out, child, depth);
    } else if (IsNested(parent, child)) {
        // A rule nested in a rule sits on its own indented line inside the braces.
        AppendIndentedBreak(out, depth);
        std::size_t from = out.size();
        AppendItemText(out, child, depth);
        TrimFrom(out, from);
    } else if (child->Kind() == ItemKind::Comment) {
        std::size_t from = out.size();
        AppendItemText(out, child, depth);
        TrimFrom(out, from);
        out += m_lineBreak;
    } else {
        // A link below a document writes nothing here, and leaves no blank line either.
        const std::size_t from = out.size();
        AppendItemText(out, child, depth);
        if (out.size() > from)
            out += m_lineBreak;
    }
}

} // namespace plimo
