#include "core/project/SheetPartReparse.h"

#include "core/engine/CSSParser.h"
#include "core/project/OpenItems.h"
#include "core/project/Project.h"
#include "core/project/ProjectTree.h"
#include "core/project/SourceLayout.h"
#include "core/project/StyleTextReader.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

namespace plimo {

namespace {

constexpr std::uint32_t kNone = SourceLayout::kNone;

// The sheet's top-level items that stand together in the text: one item, or a comment and the
// rule whose selector was written around it.
struct Unit {
    std::uint32_t first = kNone; // entries of the layout's root chain
    std::uint32_t last = kNone;
    std::size_t begin = 0;
    std::size_t end = 0;
    std::size_t row = 0; // rows of the sheet's children
    std::size_t rows = 0;
    bool implicit = false;
};

// Blocks nest no deeper than this when a piece is read alone: deeper ones are read beside
// their parent, which the piece cannot see.
constexpr int kMaxPieceDepth = 40;
// A part this large is read with the rest: removing and adding thousands of items one by
// one costs more than reading the sheet anew.
constexpr std::size_t kMaxPartItems = 256;

std::size_t CommonPrefix(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    constexpr std::size_t kBlock = 4096;
    std::size_t i = 0;
    while (i + kBlock <= n && std::memcmp(a.data() + i, b.data() + i, kBlock) == 0)
        i += kBlock;
    while (i < n && a[i] == b[i])
        ++i;
    return i;
}

std::size_t CommonSuffix(std::string_view a, std::string_view b, std::size_t limit) {
    const std::size_t n = std::min({a.size(), b.size(), limit});
    constexpr std::size_t kBlock = 4096;
    std::size_t i = 0;
    while (i + kBlock <= n && std::memcmp(a.data() + a.size() - i - kBlock,
                                          b.data() + b.size() - i - kBlock, kBlock) == 0)
        i += kBlock;
    while (i < n && a[a.size() - 1 - i] == b[b.size() - 1 - i])
        ++i;
    return i;
}

// The item still holds what it was read as, and so does everything below it (a file item's
// content is another file's).
bool AsRead(const ProjectItem* item, const SourceLayout& layout, std::uint32_t e) {
    const SourceLayout::Entry& entry = layout.At(e);
    const CSSData& d = item->Data;
    if (!item->Visible || entry.item != item || d.Kind != entry.kind ||
        d.Important != entry.important || d.Name != entry.name)
        return false;
    if (item->IsKind(FileKinds))
        return true;
    if (d.Value != entry.value)
        return false;
    std::uint32_t c = entry.firstChild;
    for (std::size_t i = 0; i < item->ChildCount(); ++i) {
        if (c == kNone || !AsRead(item->Child(i), layout, c))
            return false;
        c = layout.At(c).nextSibling;
    }
    return c == kNone;
}

// Whether the piece, read alone, ends where the whole text would go on reading afresh: every
// block it opens closed, no stray declaration waiting for more, nothing after its last "}",
// ";" or comment but blanks, and nothing left open that text after it could close.
bool SettlesAtTopLevel(std::string_view piece) {
    CSSParser parser{std::string(piece)};
    int depth = 0;
    bool strayRule = false; // declarations outside any rule wait for more of their kind
    const auto close = [&] {
        if (depth == 0)
            strayRule = false;
        else
            --depth;
    };
    const auto statement = [&](std::string_view token) {
        if (depth == 0 && !token.empty())
            strayRule = token.front() != '@';
    };
    while (parser.Next()) {
        if (parser.AtEnd())
            return depth == 0 && !strayRule && parser.Token().empty() && !parser.BrokenPieceAtEnd();
        switch (parser.Kind()) {
        case CSSTokenKind::BlockStart:
            strayRule = false;
            if (++depth > kMaxPieceDepth)
                return false;
            break;
        case CSSTokenKind::Statement:
            statement(parser.Token());
            break;
        case CSSTokenKind::LastStatement:
            statement(parser.Token());
            close();
            break;
        case CSSTokenKind::BlockEnd:
            close();
            break;
        case CSSTokenKind::Comment:
        case CSSTokenKind::Marker:
            break;
        }
    }
    return false;
}

// The root chain of the layout beside the sheet's children; empty when they differ.
std::vector<Unit> UnitsOf(const ProjectItem* sheet, const SourceLayout& layout) {
    std::vector<Unit> units;
    std::size_t row = 0;
    for (std::uint32_t e = layout.At(0).firstChild; e != kNone; e = layout.At(e).nextSibling) {
        const SourceLayout::Entry& entry = layout.At(e);
        if (row >= sheet->ChildCount() || sheet->Child(row) != entry.item)
            return {};
        if (!units.empty() && entry.begin < units.back().end) {
            Unit& u = units.back();
            u.last = e;
            u.begin = std::min<std::size_t>(u.begin, entry.begin);
            u.end = std::max<std::size_t>(u.end, entry.end);
            ++u.rows;
            u.implicit = u.implicit || entry.implicit;
        } else {
            units.push_back({e, e, entry.begin, entry.end, row, 1, entry.implicit});
        }
        ++row;
    }
    if (row != sheet->ChildCount())
        return {};
    return units;
}

} // namespace

PartReparse ReparseChangedPart(Project& project, ProjectItem* sheet, const std::string& text) {
    SourceLayout* layout = project.Layouts().Of(sheet);
    if (!layout || layout->At(0).item != sheet)
        return PartReparse::Refused;
    const std::string_view old = layout->Text();
    const std::size_t prefix = CommonPrefix(old, text);
    if (prefix == old.size() && prefix == text.size()) {
        // As a text read again would: the same items, and the file modified.
        project.SetState(sheet, FileState::Modified);
        return PartReparse::Unchanged;
    }
    const std::size_t suffix = CommonSuffix(old, text, std::min(old.size(), text.size()) - prefix);
    const std::size_t oldChangeEnd = old.size() - suffix;

    const std::vector<Unit> units = UnitsOf(sheet, *layout);
    if (units.empty() && sheet->ChildCount() > 0)
        return PartReparse::Refused;
    // Units before first end before the change; those after last begin after it. A unit
    // that only touches the change may read otherwise (a selector typed on).
    const auto firstIt = std::partition_point(units.begin(), units.end(),
                                              [&](const Unit& u) { return u.end < prefix; });
    const std::size_t first = std::size_t(firstIt - units.begin());
    std::size_t last =
        std::size_t(std::partition_point(units.begin(), units.end(),
                                         [&](const Unit& u) { return u.begin <= oldChangeEnd; }) -
                    units.begin()); // one past the last
    const std::size_t begin = first > 0 ? units[first - 1].end : 0;
    // A broken piece before the part may read differently now; a nameless rule of stray
    // declarations beside it may take in what the part holds.
    if (layout->FirstBrokenPiece() < begin)
        return PartReparse::Refused;
    if (first > 0 && units[first - 1].implicit)
        return PartReparse::Refused;

    // The part grows over the units after it until it reads alone as in the whole text.
    const std::ptrdiff_t delta = std::ptrdiff_t(text.size()) - std::ptrdiff_t(old.size());
    for (std::size_t grow = 1;; grow *= 4) {
        if (last >= units.size())
            break;
        if (units[last].implicit)
            return PartReparse::Refused;
        const std::size_t pieceEnd = std::size_t(std::ptrdiff_t(units[last].begin) + delta);
        if (SettlesAtTopLevel(std::string_view(text).substr(begin, pieceEnd - begin)))
            break;
        if (grow > kMaxPartItems)
            return PartReparse::Refused;
        last = std::min(units.size(), last + grow);
    }
    for (std::size_t u = first; u < last; ++u)
        if (units[u].implicit)
            return PartReparse::Refused;
    const std::size_t firstRow = first < units.size() ? units[first].row : sheet->ChildCount();
    const std::size_t endRow = last < units.size() ? units[last].row : sheet->ChildCount();
    if (endRow - firstRow > kMaxPartItems)
        return PartReparse::Refused;
    // The items outside the part must be what the text says they are: an item changed in
    // the tree since is read from the text as a whole.
    for (std::size_t u = 0; u < units.size(); ++u) {
        if (u == first)
            u = last;
        if (u >= units.size())
            break;
        for (std::uint32_t e = units[u].first, n = 0; n < units[u].rows;
             e = layout->At(e).nextSibling, ++n)
            if (!AsRead(sheet->Child(units[u].row + n), *layout, e))
                return PartReparse::Refused;
    }

    const std::size_t oldPartEnd = last < units.size() ? units[last].begin : old.size();
    const std::size_t newPartEnd = std::size_t(std::ptrdiff_t(oldPartEnd) + delta);
    ProjectTree& tree = project.Tree();
    BatchUpdate batch(tree);
    const std::vector<OpenItem> open = OpenItemsBelow(sheet, firstRow, endRow);
    ProjectItem* following = endRow < sheet->ChildCount() ? sheet->Child(endRow) : nullptr;
    // Taken from the end, so that no child after them moves for each.
    for (std::size_t row = endRow; row-- > firstRow;)
        tree.Delete(sheet->Child(row));
    const SourceLayout::Cut cut =
        layout->CutOut(first > 0 ? units[first - 1].last : kNone,
                       last < units.size() ? units[last].first : kNone, std::string(text));
    const std::size_t oldBroken = layout->FirstBrokenPiece();
    StyleTextReader reader(project, sheet, ParseMode::Normal, layout, begin, 0);
    reader.InsertBefore(following);
    reader.Run(SharedText::Adopt(text.substr(begin, newPartEnd - begin)));
    layout->Splice(cut);
    // A broken piece of the old part went with it; what lay after it moved. One further on is
    // not known, so the part's end stands for it.
    std::size_t broken = std::string::npos;
    if (oldBroken != std::string::npos)
        broken =
            oldBroken >= oldPartEnd ? std::size_t(std::ptrdiff_t(oldBroken) + delta) : newPartEnd;
    if (reader.FirstBrokenPiece() != std::string::npos)
        broken = std::min(broken, begin + reader.FirstBrokenPiece());
    layout->SetFirstBrokenPiece(broken);
    const std::size_t rowsNow = following ? std::size_t(following->Row()) : sheet->ChildCount();
    ReopenBelow(sheet, open, firstRow, rowsNow);
    return PartReparse::Part;
}

} // namespace plimo
