#include "core/project/KeptPageLayout.h"

#include "core/engine/StringUtils.h"
#include "core/project/CaseRules.h"
#include "core/project/HtmlHead.h"
#include "core/project/KeptLayoutWriter.h"
#include "core/project/PageStyleLayout.h"
#include "core/project/ProjectItem.h"
#include "core/project/SourceLayout.h"

#include <algorithm>
#include <span>
#include <unordered_set>
#include <vector>

namespace plimo {

namespace {

using Entry = SourceLayout::Entry;
constexpr std::uint32_t kNone = SourceLayout::kNone;

bool IsLineBreak(char c) {
    return c == '\n' || c == '\r' || c == '\f';
}

bool IsIndent(char c) {
    return c == ' ' || c == '\t';
}

// Where the blanks before at begin: what is taken out goes with them, so that no empty line
// is left where it stood.
std::size_t BlanksBefore(std::string_view text, std::size_t at) {
    while (at > 0 && IsBlank(text[at - 1]))
        --at;
    return at;
}

// The line break that ends the line before at and the indentation up to at: what goes
// between lines put in there. Where at starts no line, the page's line break alone.
std::string LineLead(std::string_view text, std::size_t at, std::string_view lineBreak) {
    std::size_t start = at;
    while (start > 0 && IsIndent(text[start - 1]))
        --start;
    if (start == 0 || !IsLineBreak(text[start - 1]))
        return std::string(lineBreak);
    std::size_t brk = start - 1;
    if (text[brk] == '\n' && brk > 0 && text[brk - 1] == '\r')
        --brk;
    return std::string(text.substr(brk, at - brk));
}

// The blanks at the start of the line that holds the byte before at.
std::string_view IndentOfLine(std::string_view text, std::size_t at) {
    std::size_t start = at;
    while (start > 0 && !IsLineBreak(text[start - 1]))
        --start;
    std::size_t end = start;
    while (end < at && IsIndent(text[end]))
        ++end;
    return text.substr(start, end - start);
}

std::string_view IndentOfLead(std::string_view lead) {
    const std::size_t nl = lead.find_last_of("\n\r\f");
    return nl == std::string_view::npos ? std::string_view() : lead.substr(nl + 1);
}

// What the page gains: a link, or a new style element for some of its items.
struct NewPiece {
    const ProjectItem* link = nullptr;
    std::span<const ProjectItem* const> rules;
};

std::string Joined(const std::vector<std::string>& pieces, std::string_view separator) {
    std::string out;
    for (const std::string& piece : pieces) {
        if (!out.empty())
            out += separator;
        out += piece;
    }
    return out;
}

bool IsLinkedSheet(const ProjectItem* child) {
    return child->Visible && child->Kind() == ItemKind::StyleSheet &&
           child->Name().find("@import ") == std::string::npos;
}

} // namespace

std::optional<std::string> KeptPageText(const ProjectItem* page, const SourceLayout& layout,
                                        const FormatSettings& format, std::string_view lineBreak) {
    const std::string& source = layout.Text();
    const std::string_view text = source;
    if (page->Data.Value.View() != text)
        return std::nullopt; // the page was read again from another text
    const HtmlHead head = ScanHtmlHead(source);
    const std::vector<HtmlHeadPart>& parts = head.parts;

    // The items read, by the part of the head they were read from.
    std::vector<std::vector<std::uint32_t>> entriesOf(parts.size());
    std::size_t p = 0;
    for (std::uint32_t c = layout.At(0).firstChild; c != kNone; c = layout.At(c).nextSibling) {
        const Entry& e = layout.At(c);
        while (p < parts.size() && parts[p].end <= e.begin)
            ++p;
        if (p == parts.size() || e.begin < parts[p].begin)
            return std::nullopt;
        entriesOf[p].push_back(c);
    }

    // An entry's item may be gone, its memory another item's: only items still on the page
    // are looked at.
    std::unordered_set<const ProjectItem*> onPage;
    page->ForEachChild([&](const ProjectItem* c) {
        if (c->Visible)
            onPage.insert(c);
    });
    std::vector<bool> linkDropped(parts.size(), false);
    std::unordered_set<const ProjectItem*> keptLinks;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (parts[i].kind != HtmlHeadPart::Kind::Link || entriesOf[i].empty())
            continue; // a link never taken in is none of the project's to drop
        if (entriesOf[i].size() != 1)
            return std::nullopt;
        const Entry& e = layout.At(entriesOf[i].front());
        const bool kept =
            onPage.contains(e.item) && IsLinkedSheet(e.item) && e.item->Name() == e.name;
        if (kept)
            keptLinks.insert(e.item);
        linkDropped[i] = !kept;
    }

    const StyleLayout style = LayOutStyle(head, page);
    const std::size_t elements = style.elements.size();
    const KeptLayoutWriter writer(layout, format, lineBreak);
    auto addElement = [&](std::vector<NewPiece>& to, std::span<const ProjectItem* const> rules) {
        if (!writer.NewContentText(page, rules, {}).empty())
            to.push_back({nullptr, rules});
    };
    // New links go where the whole-page writer puts them: one marked with a style element
    // before that element (after the last for one past it), the others before the first.
    std::vector<std::vector<NewPiece>> linksAt(elements + 2);
    std::vector<NewPiece> block;
    page->ForEachChild([&](const ProjectItem* c) {
        if (!IsLinkedSheet(c) || keptLinks.contains(c))
            return;
        const std::size_t at = c->StyleElement;
        (at != 0 && at <= elements + 1 && elements != 0 ? linksAt[at] : block).push_back({c, {}});
    });
    addElement(block, style.after[0]);
    // In the editor's form, on lines indented as the place it goes to.
    auto render = [&](const NewPiece& piece, std::string_view indent) {
        if (piece.link)
            return std::string(TrimRightView(NewLink(piece.link, format)));
        const std::string tag = SelectorCase("style", format.UppercaseSelectors);
        return "<" + tag + " " + PropertyCase("type", format.UppercaseProperties) +
               "=\"text/css\">" + std::string(lineBreak) + std::string(indent) +
               WithStyleEndTagsEscaped(writer.NewContentText(page, piece.rules, indent)) +
               std::string(lineBreak) + std::string(indent) + "</" + tag + ">";
    };

    std::string out;
    out.reserve(source.size() + 1024);
    std::size_t copied = 0;
    auto copyUpTo = [&](std::size_t at) {
        if (at > copied)
            out.append(source, copied, at - copied);
        copied = std::max(copied, at);
    };

    std::size_t k = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const HtmlHeadPart& part = parts[i];
        if (part.kind == HtmlHeadPart::Kind::Link) {
            if (linkDropped[i]) {
                copyUpTo(BlanksBefore(text, part.begin));
                copied = layout.At(entriesOf[i].front()).end;
            }
            continue;
        }
        ++k;
        const std::size_t cssBegin = source.find(part.css, part.startTagEnd);
        if (cssBegin == std::string::npos)
            return std::nullopt;
        const std::size_t cssEnd = cssBegin + part.css.size();
        const std::size_t elementEnd =
            part.endTagBegin != HtmlHeadPart::npos ? part.endTagEnd : cssEnd;
        if (elementEnd < cssEnd || cssBegin < copied)
            return std::nullopt;
        const std::string_view css = text.substr(cssBegin, part.css.size());

        // The element's rules: an element for some media holds those of its @media item.
        std::vector<std::uint32_t> orig;
        std::vector<const ProjectItem*> now;
        if (part.media.empty()) {
            orig = entriesOf[i];
            now = style.held[k];
        } else {
            if (entriesOf[i].size() != 1 || !layout.At(entriesOf[i].front()).headerless)
                return std::nullopt;
            const Entry& media = layout.At(entriesOf[i].front());
            for (std::uint32_t c = media.firstChild; c != kNone; c = layout.At(c).nextSibling)
                orig.push_back(c);
            if (!style.held[k].empty())
                style.held[k].front()->ForEachChild([&](const ProjectItem* c) {
                    if (c->Visible)
                        now.push_back(c);
                });
        }
        std::string body;
        writer.WriteItems(
            body, orig, now,
            {std::uint32_t(cssBegin), std::uint32_t(cssEnd), lineBreak, false, lineBreak});
        body = WithStyleEndTagsEscaped(std::move(body));
        const bool changed = body != css;
        // Rules put into an element that held none end their own line.
        if (changed && orig.empty() && !TrimView(body).empty() &&
            css.find_first_of("\n\r\f") == std::string_view::npos)
            body += lineBreak;
        // Emptied by the user, a plain element goes; one with an id or a title stays.
        const bool dropped = changed && TrimView(body).empty() && part.plain;

        std::vector<NewPiece> before = k == 1 ? block : std::vector<NewPiece>();
        before.insert(before.end(), linksAt[k].begin(), linksAt[k].end());
        std::vector<NewPiece> after;
        addElement(after, style.after[k]);
        if (k == elements)
            after.insert(after.end(), linksAt[k + 1].begin(), linksAt[k + 1].end());
        if (!changed && before.empty() && after.empty())
            continue;
        if (dropped && before.empty() && after.empty()) {
            copyUpTo(BlanksBefore(text, part.begin));
            copied = elementEnd;
            continue;
        }
        const std::string separator = LineLead(text, part.begin, lineBreak);
        const std::string_view indent = IndentOfLead(separator);
        std::vector<std::string> pieces;
        for (const NewPiece& piece : before)
            pieces.push_back(render(piece, indent));
        if (!dropped)
            pieces.push_back(source.substr(part.begin, cssBegin - part.begin) + body +
                             source.substr(cssEnd, elementEnd - cssEnd));
        for (const NewPiece& piece : after)
            pieces.push_back(render(piece, indent));
        copyUpTo(part.begin);
        out += Joined(pieces, separator);
        copied = elementEnd;
    }

    // A head without style elements takes the new ones and the new links at its end, after
    // the last line it holds; a page without a head gets one.
    if (elements == 0 && !block.empty()) {
        if (head.found) {
            const std::size_t end = head.endTagBegin != HtmlHead::npos ? head.endTagBegin
                                    : head.stop != HtmlHead::npos      ? head.stop
                                                                       : source.size();
            const std::size_t last = std::max(BlanksBefore(text, end), copied);
            const std::size_t brk = source.find_first_of("\n\r\f", last);
            if (brk < end) {
                const std::string_view indent = IndentOfLine(text, last);
                std::size_t brkEnd = brk + 1;
                if (source[brk] == '\r' && brkEnd < end && source[brkEnd] == '\n')
                    ++brkEnd;
                const std::string_view lineEnd = text.substr(brk, brkEnd - brk);
                copyUpTo(last);
                for (const NewPiece& piece : block) {
                    out += lineEnd;
                    out += indent;
                    out += render(piece, indent);
                }
            } else {
                copyUpTo(end);
                for (const NewPiece& piece : block)
                    out += render(piece, {}) + std::string(lineBreak);
            }
        } else {
            copyUpTo(NewHeadPlace(text));
            out += "<head>";
            out += lineBreak;
            for (const NewPiece& piece : block)
                out += render(piece, {}) + std::string(lineBreak);
            out += "</head>";
            out += lineBreak;
        }
    }
    copyUpTo(source.size());
    return out;
}

} // namespace plimo
