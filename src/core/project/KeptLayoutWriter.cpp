#include "core/project/KeptLayoutWriter.h"

#include "core/engine/Declarations.h"
#include "core/engine/StringUtils.h"
#include "core/project/CaseRules.h"
#include "core/project/ProjectItem.h"

#include <algorithm>
#include <unordered_map>

namespace plimo {

namespace {

using Entry = SourceLayout::Entry;
constexpr std::uint32_t kNone = SourceLayout::kNone;

bool IsLineBreak(char c) {
    return c == '\n' || c == '\r' || c == '\f';
}

bool HasLineBreak(std::string_view text) {
    return std::any_of(text.begin(), text.end(), IsLineBreak);
}

// The blanks that open the line a lead ends on: the indentation of what follows it.
std::string_view IndentOf(std::string_view lead) {
    const std::size_t nl = lead.find_last_of("\n\r\f");
    if (nl == std::string_view::npos)
        return {};
    const std::string_view rest = lead.substr(nl + 1);
    if (rest.find_first_not_of(" \t") != std::string_view::npos)
        return {};
    return rest;
}

bool IsUnclosedComment(std::string_view text) {
    return text.starts_with("/*") && text.find("*/", 2) == std::string_view::npos;
}

// A file item's own text is its name; what it holds (a linked or imported sheet read) is
// another file's.
bool SameRecord(const ProjectItem* item, const Entry& e) {
    const CSSData& d = item->Data;
    return e.item == item && d.Kind == e.kind && d.Important == e.important && d.Name == e.name &&
           (item->IsKind(FileKinds) || d.Value == e.value);
}

// A rule or block at-rule without its "}": it runs to the end of the text.
bool LeftOpen(const Entry& e) {
    return (e.kind == ItemKind::Selector || e.kind == ItemKind::Media) && !e.implicit &&
           !e.headerless && e.bodyBegin != kNone && e.bodyEnd == e.end;
}

bool HasVisibleChild(const ProjectItem* item) {
    for (std::size_t i = 0; i < item->ChildCount(); ++i)
        if (item->Child(i)->Visible)
            return true;
    return false;
}

// The longest run of the sequence that keeps its order (entries of -1 take no part): the
// children that stayed in place; the others were moved or are new.
std::vector<bool> InOrder(const std::vector<long>& seq) {
    std::vector<std::size_t> tails;           // positions ending the best run of each length
    std::vector<long> before(seq.size(), -1); // the position before each in its run
    for (std::size_t j = 0; j < seq.size(); ++j) {
        if (seq[j] < 0)
            continue;
        auto at = std::lower_bound(tails.begin(), tails.end(), seq[j],
                                   [&](std::size_t t, long v) { return seq[t] < v; });
        if (at != tails.begin())
            before[j] = long(*(at - 1));
        if (at == tails.end())
            tails.push_back(j);
        else
            *at = j;
    }
    std::vector<bool> kept(seq.size(), false);
    for (long j = tails.empty() ? -1 : long(tails.back()); j >= 0; j = before[std::size_t(j)])
        kept[std::size_t(j)] = true;
    return kept;
}

} // namespace

KeptLayoutWriter::KeptLayoutWriter(const SourceLayout& layout, const FormatSettings& format,
                                   std::string_view lineBreak)
    : m_layout(layout), m_text(layout.Text()), m_format(format), m_editor(format, lineBreak),
      m_marked(format, kBreakMark), m_lineBreak(lineBreak) {
    for (std::uint32_t i = 1; i < layout.Size(); ++i) {
        const Entry& e = layout.At(i);
        if (e.kind == ItemKind::Comment && e.end == m_text.size() &&
            IsUnclosedComment(Slice(e.begin, e.end)))
            m_openComment = e.begin;
    }
}

std::string KeptLayoutWriter::Write(const ProjectItem* file) const {
    if (ChildrenUnchanged(file, 0))
        return m_text;
    std::string out;
    out.reserve(m_text.size() + 4096);
    WriteBody(out, file, 0);
    return out;
}

// Text copied as read; a comment left open at the end is closed once anything of the file
// changed, so that nothing written after it is read as comment text next time.
void KeptLayoutWriter::Copy(std::string& out, std::size_t from, std::size_t to) const {
    out += Slice(from, to);
    if (m_openComment != std::string::npos && to == m_text.size() && from <= m_openComment)
        out += "*/";
}

std::string_view KeptLayoutWriter::Slice(std::size_t from, std::size_t to) const {
    return std::string_view(m_text).substr(from, to > from ? to - from : 0);
}

bool KeptLayoutWriter::Unchanged(const ProjectItem* item, std::uint32_t e) const {
    return item->Visible && SameRecord(item, At(e)) &&
           (item->IsKind(FileKinds) || ChildrenUnchanged(item, e));
}

bool KeptLayoutWriter::ChildrenUnchanged(const ProjectItem* item, std::uint32_t e) const {
    std::uint32_t c = At(e).firstChild;
    for (std::size_t i = 0; i < item->ChildCount(); ++i) {
        if (c == kNone || !Unchanged(item->Child(i), c))
            return false;
        c = At(c).nextSibling;
    }
    return c == kNone;
}

// Pieces of text read as one (a comment inside a declaration or a selector) stay together:
// they are written as read only when all of them are unchanged.
struct KeptLayoutWriter::Group {
    std::uint32_t begin;
    std::uint32_t end;
    std::size_t first;
    std::size_t count;
};

void KeptLayoutWriter::WriteBody(std::string& out, const ProjectItem* item, std::uint32_t e) const {
    const Entry& block = At(e);
    std::vector<std::uint32_t> orig;
    for (std::uint32_t c = block.firstChild; c != kNone; c = At(c).nextSibling)
        orig.push_back(c);
    std::vector<const ProjectItem*> now;
    for (std::size_t i = 0; i < item->ChildCount(); ++i)
        if (item->Child(i)->Visible)
            now.push_back(item->Child(i));
    // Rules at the top of a sheet stand apart by a blank line in the editor's layout.
    std::string between = m_lineBreak;
    if (e == 0 && !m_format.CompactMode)
        between += m_lineBreak;
    WriteItems(out, orig, now, {block.bodyBegin, block.bodyEnd, between, e != 0, {}});
}

void KeptLayoutWriter::WriteItems(std::string& out, const std::vector<std::uint32_t>& orig,
                                  const std::vector<const ProjectItem*>& now,
                                  const Stretch& stretch) const {
    std::vector<Group> groups;
    std::vector<std::size_t> groupOf(orig.size());
    for (std::size_t i = 0; i < orig.size(); ++i) {
        const Entry& o = At(orig[i]);
        if (!groups.empty() && o.begin < groups.back().end) {
            groups.back().begin = std::min(groups.back().begin, o.begin);
            groups.back().end = std::max(groups.back().end, o.end);
            ++groups.back().count;
        } else {
            groups.push_back({o.begin, o.end, i, 1});
        }
        groupOf[i] = groups.size() - 1;
    }

    // Each item now to the entry it was read as. Most stand where they were read (a large
    // sheet's rules after one edit): those at both ends are paired in order, and only the
    // items between, moved, added or deleted, are looked up.
    std::vector<long> seq(now.size(), -1);
    auto same = [&](std::size_t i, std::size_t j) {
        return At(orig[i]).item == now[j] && At(orig[i]).kind == now[j]->Kind();
    };
    std::size_t head = 0;
    for (; head < now.size() && head < orig.size() && same(head, head); ++head)
        seq[head] = long(head);
    std::size_t tail = 0;
    for (; tail < now.size() - head && tail < orig.size() - head &&
           same(orig.size() - 1 - tail, now.size() - 1 - tail);
         ++tail)
        seq[now.size() - 1 - tail] = long(orig.size() - 1 - tail);
    if (head + tail < now.size()) {
        std::unordered_map<const ProjectItem*, std::size_t> index;
        index.reserve(orig.size() - head - tail);
        for (std::size_t i = head; i < orig.size() - tail; ++i)
            index.emplace(At(orig[i]).item, i);
        for (std::size_t j = head; j < now.size() - tail; ++j)
            if (auto it = index.find(now[j]); it != index.end())
                if (At(orig[it->second]).kind == now[j]->Kind())
                    seq[j] = long(it->second);
    }
    std::vector<bool> keep =
        head + tail == now.size() ? std::vector<bool>(now.size(), true) : InOrder(seq);
    std::vector<long> placeOf(orig.size(), -1);
    for (std::size_t j = 0; j < now.size(); ++j)
        if (keep[j])
            placeOf[std::size_t(seq[j])] = long(j);
    for (const Group& g : groups) {
        if (g.count == 1)
            continue;
        bool whole = placeOf[g.first] >= 0;
        for (std::size_t k = 0; whole && k < g.count; ++k) {
            const long at = placeOf[g.first + k];
            whole = at == placeOf[g.first] + long(k) &&
                    Unchanged(now[std::size_t(at)], orig[g.first + k]);
        }
        if (!whole)
            for (std::size_t k = 0; k < g.count; ++k)
                if (placeOf[g.first + k] >= 0)
                    keep[std::size_t(placeOf[g.first + k])] = false;
    }

    // A block left open at the end of the text would take in whatever is written after it:
    // it is then written anew, closed.
    if (!groups.empty() && LeftOpen(At(orig[groups.back().first + groups.back().count - 1]))) {
        const Group& g = groups.back();
        long last = -1;
        for (std::size_t k = 0; k < g.count; ++k)
            if (placeOf[g.first + k] >= 0 && keep[std::size_t(placeOf[g.first + k])])
                last = std::max(last, placeOf[g.first + k]);
        bool followed = false;
        for (long j = last + 1; last >= 0 && std::size_t(j) < now.size() && !followed; ++j)
            followed = !NewText(now[std::size_t(j)], {}).empty();
        for (std::size_t k = 0; followed && k < g.count; ++k)
            if (placeOf[g.first + k] >= 0)
                keep[std::size_t(placeOf[g.first + k])] = false;
    }

    auto lead = [&](std::size_t g) {
        return Slice(g == 0 ? stretch.begin : groups[g - 1].end, groups[g].begin);
    };
    // Between two items: the blanks the text puts between its items, then those before
    // the neighbour last written.
    std::string_view between = stretch.between;
    if (groups.size() >= 2)
        between = lead(1);
    else if (groups.size() == 1 && (stretch.nested || HasLineBreak(lead(0))))
        between = lead(0);
    const std::string_view first = groups.empty() ? stretch.empty : lead(0);

    bool written = false;
    bool needsSemicolon = false;
    std::size_t nextGroup = 0;
    // A group dropped (deleted, hidden or moved) goes with the blanks before it; what
    // else stands there (a stray ";") stays.
    auto dropUpTo = [&](std::size_t g) {
        for (; nextGroup < g; ++nextGroup) {
            const std::string_view kept = TrimRightView(lead(nextGroup));
            if (!kept.empty()) {
                out += kept;
                written = true;
            }
        }
    };
    for (std::size_t j = 0; j < now.size(); ++j) {
        ItemKind lastKind = now[j]->Kind();
        if (keep[j]) {
            const std::size_t i = std::size_t(seq[j]);
            const std::size_t g = groupOf[i];
            if (groups[g].first != i)
                continue; // written with its group
            dropUpTo(g);
            nextGroup = g + 1;
            if (needsSemicolon)
                out += ';';
            const std::string_view before = !written ? first : g == 0 ? between : lead(g);
            out += before;
            if (groups[g].count > 1) {
                Copy(out, groups[g].begin, groups[g].end);
                lastKind = At(orig[groups[g].first + groups[g].count - 1]).kind;
            } else {
                WriteKept(out, now[j], orig[i], before);
            }
            if (g > 0)
                between = lead(g);
        } else {
            const std::string_view before = written ? between : first;
            const std::string text = NewText(now[j], before);
            if (text.empty())
                continue; // a page's body file, a link: no style text of its own
            if (needsSemicolon)
                out += ';';
            out += before;
            out += text;
        }
        written = true;
        // A declaration or a statement read last in its block may lack its ";", which what
        // follows needs.
        needsSemicolon = (lastKind == ItemKind::Property || lastKind == ItemKind::AtRule ||
                          lastKind == ItemKind::StyleSheet) &&
                         !out.empty() && out.back() != ';';
    }
    dropUpTo(groups.size());
    out += Slice(groups.empty() ? stretch.begin : groups.back().end, stretch.end);
}

void KeptLayoutWriter::WriteKept(std::string& out, const ProjectItem* item, std::uint32_t e,
                                 std::string_view lead) const {
    const Entry& en = At(e);
    if (Unchanged(item, e)) {
        Copy(out, en.begin, en.end);
        return;
    }
    switch (item->Kind()) {
    case ItemKind::Property:
        if (!RewriteDeclaration(out, item, en))
            out += NewText(item, lead);
        return;
    case ItemKind::Selector:
    case ItemKind::Media:
        if (en.implicit || en.bodyBegin == kNone ||
            (!en.headerless && (en.bodyBegin <= en.begin || m_text[en.bodyBegin - 1] != '{')) ||
            (en.headerless && item->Data.Name != en.name) ||
            (en.firstChild == kNone && HasVisibleChild(item)) || !WriteHeader(out, item, en)) {
            out += NewText(item, lead);
            return;
        }
        WriteBody(out, item, e);
        out += Slice(en.bodyEnd, en.end);
        return;
    default:
        out += NewText(item, lead);
        return;
    }
}

// The selector or prelude as read, or the new one followed by the blanks read before "{".
bool KeptLayoutWriter::WriteHeader(std::string& out, const ProjectItem* item,
                                   const Entry& en) const {
    if (item->Data.Name == en.name) {
        out += Slice(en.begin, en.bodyBegin);
        return true;
    }
    const std::string_view name = item->Data.Name;
    if (name.find_first_of("\"'\\{}/;") != std::string_view::npos)
        return false;
    const std::string_view head = Slice(en.begin, en.bodyBegin - 1);
    const std::string_view blanks = head.substr(TrimRightView(head).size());
    if (item->Kind() == ItemKind::Selector)
        AppendSelectorCase(out, name, m_format.UppercaseSelectors);
    else
        out += name;
    out += blanks;
    out += '{';
    return true;
}

// A changed declaration keeps the author's name, colon and "!important" as they were
// written; false when its text cannot be taken apart so (a comment inside it).
bool KeptLayoutWriter::RewriteDeclaration(std::string& out, const ProjectItem* item,
                                          const Entry& en) const {
    const std::string_view read = Slice(en.begin, en.end);
    const bool semicolon = read.ends_with(';');
    const std::string_view body = semicolon ? read.substr(0, read.size() - 1) : read;
    if (body.find("/*") != std::string_view::npos)
        return false;
    // The editor's text breaks the line after a value that leaves a string open.
    if (HasLineBreak(m_editor.ItemText(item)))
        return false;
    const std::size_t colon = body.find(':');
    if (colon == std::string_view::npos)
        return false;
    const std::string_view name = TrimRightView(body.substr(0, colon));
    if (name.empty() || name != en.name)
        return false;
    std::size_t valueBegin = colon + 1;
    while (valueBegin < body.size() && IsBlank(body[valueBegin]))
        ++valueBegin;
    auto [value, important] = SplitImportantView(body.substr(valueBegin));
    if (important != en.important || value != en.value)
        return false;
    const std::size_t valueEnd =
        value.empty() ? valueBegin : std::size_t(value.data() - body.data()) + value.size();

    const CSSData& d = item->Data;
    if (d.Name == en.name)
        out += name;
    else
        AppendPropertyCase(out, d.Name, m_format.UppercaseProperties);
    out += body.substr(name.size(), valueBegin - name.size());
    const std::string_view newValue = TrimView(d.Value);
    out += newValue;
    const std::string_view rest = body.substr(valueEnd);
    if (d.Important == en.important) {
        out += rest;
    } else {
        if (d.Important)
            out += newValue.empty() ? "!important" : " !important";
        out += rest.substr(TrimRightView(rest).size()); // the blanks before ";"
    }
    if (semicolon)
        out += ';';
    return true;
}

// An item written in the editor's layout, its lines indented as the line it starts on.
std::string KeptLayoutWriter::NewText(const ProjectItem* item, std::string_view lead) const {
    const ProjectItem* one[] = {item};
    return Indented(item, one, IndentOf(lead), false);
}

std::string KeptLayoutWriter::NewContentText(const ProjectItem* parent,
                                             std::span<const ProjectItem* const> items,
                                             std::string_view indent) const {
    return Indented(parent, items, indent, true);
}

// The editor's own line breaks are written as a mark, so that only they take the
// indentation: a comment or a value keeps the line breaks it holds as they are. Where the
// items' text holds the mark itself, nothing is indented.
std::string KeptLayoutWriter::Indented(const ProjectItem* parent,
                                       std::span<const ProjectItem* const> items,
                                       std::string_view indent, bool content) const {
    const std::string_view mark = kBreakMark;
    bool markInText = false;
    auto look = [&](auto& self, const ProjectItem* item) -> void {
        markInText = markInText || item->Name().View().find(mark.substr(1)) != std::string::npos ||
                     item->Data.Value.View().find(mark.substr(1)) != std::string::npos;
        if (!markInText)
            item->ForEachChild([&](const ProjectItem* c) { self(self, c); });
    };
    for (const ProjectItem* item : items)
        look(look, item);
    const StyleWriter& writer = markInText || indent.empty() ? m_editor : m_marked;
    std::string text;
    if (content)
        text = writer.ContentTextOf(parent, items);
    else
        writer.AppendItemText(text, items.front(), 0);
    if (&writer == &m_editor)
        return std::string(TrimView(text));
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0;;) {
        const std::size_t next = text.find(mark, at);
        out.append(text, at, next == std::string::npos ? std::string::npos : next - at);
        if (next == std::string::npos)
            break;
        out += m_lineBreak;
        out += indent;
        at = next + mark.size();
    }
    return std::string(TrimView(out));
}

} // namespace plimo
