/*
 * Builds and queries the Fonts page's tree: five headings, one per generic family, each holding
 * heads sorted by name with their same-stem fonts as members. Build replaces the heads from a face
 * list and leaves every node unchecked and shown, so Filter and SetMarks must run again after it.
 * Filter may swap faces between a head and its members. Walk lists paths in display order, and the
 * lookup and Find methods read nodes through those paths.
 */
#include "core/pickers/FontTree.h"

#include "core/engine/StringUtils.h"
#include "core/pickers/FontFamilies.h"

#include <algorithm>

namespace plimo {

namespace {

bool Passes(const FontFace& face, const FontFilter& filter) {
    // The default-font test comes before the kind test, so both must pass; a type with no case
    // below, such as Nothing, always passes.
    if (filter.defaultOnly && !IsDefaultFont(face.Name))
        return false;
    switch (face.Type) {
    case FontType::Raster:
        return filter.raster;
    case FontType::Vector:
        return filter.vector;
    case FontType::TrueType:
        return filter.trueType;
    case FontType::OpenType:
        return filter.openType;
    default:
        return true;
    }
}

// Exchanges what two nodes show, leaving the family structure where it is.
void Exchange(FontNode& a, FontNode& b) {
    // Members stay with the node, so the head keeps its family list while the faces trade places.
    std::swap(a.Face, b.Face);
    std::swap(a.Checked, b.Checked);
    std::swap(a.Visible, b.Visible);
}

} // namespace

const std::vector<std::string_view>& DefaultFontNames() {
    // Built once, on the first call; the entries are lower case and matched with SameText.
    static const std::vector<std::string_view> names = {
        // The fonts every old desktop had.
        "arial", "courier", "courier new", "lucida console", "modern", "ms sans serif", "ms serif",
        "comic sans ms", "roman", "script", "small", "symbol", "system", "terminal",
        "times new roman", "webdings", "wingdings",
        // What Linux desktops ship by default.
        "dejavu sans", "dejavu sans mono", "dejavu serif", "liberation sans",
        "liberation sans narrow", "liberation mono", "liberation serif", "noto sans",
        "noto sans mono", "noto serif", "noto color emoji", "cantarell", "ubuntu", "ubuntu mono",
        "freesans", "freeserif", "freemono", "droid sans", "droid sans mono", "droid serif",
        "open sans", "source code pro", "carlito", "caladea"};
    return names;
}

bool IsDefaultFont(std::string_view name) {
    const auto& names = DefaultFontNames();
    return std::any_of(names.begin(), names.end(),
                       [&](std::string_view known) { return SameText(known, name); });
}

void FontTree::Build(const std::vector<FontFace>& faces) {
    // Heads are cleared, so a second Build replaces the tree instead of adding to it.
    for (FontHeading& heading : m_headings)
        heading.Heads.clear();
    std::array<std::vector<FontFace>, 5> sorted;
    FontFace* last = nullptr;
    for (const FontFace& face : faces) {
        if (face.Name.empty() || face.Name.front() == '@')
            continue;
        // Only the face kept just before is compared, so repeats of a name merge only when they
        // come one after another in faces; new sets are appended in the order met.
        if (last && SameText(last->Name, face.Name)) {
            for (int charset : face.Charsets)
                if (std::find(last->Charsets.begin(), last->Charsets.end(), charset) ==
                    last->Charsets.end())
                    last->Charsets.push_back(charset);
            continue;
        }
        auto& group = sorted[std::size_t(face.Family)];
        group.push_back(face);
        // Taken again after every push: the vector may have moved.
        last = &group.back();
    }
    for (std::size_t h = 0; h < m_headings.size(); ++h) {
        auto& group = sorted[h];
        // Stable, so names that compare equal (Font01 and Font1) keep their listed order.
        std::stable_sort(group.begin(), group.end(), [](const FontFace& a, const FontFace& b) {
            return CompareFontNames(a.Name, b.Name) < 0;
        });
        std::vector<FontNode>& heads = m_headings[h].Heads;
        for (FontFace& face : group) {
            if (!heads.empty()) {
                const std::string stem = FontStem(heads.back().Face.Name);
                // A face joins the last head when its name begins with that head's stem, compared
                // case-sensitively: after Arial, "Arial Black" becomes a member. Members never
                // start families of their own.
                if (face.Name.compare(0, stem.size(), stem) == 0) {
                    heads.back().Members.push_back(FontNode{std::move(face), false, true, {}});
                    continue;
                }
            }
            heads.push_back(FontNode{std::move(face), false, true, {}});
        }
    }
}

void FontTree::Filter(const FontFilter& filter) {
    for (FontHeading& heading : m_headings)
        for (FontNode& head : heading.Heads) {
            // Each node's visibility is worked out from its own font, whatever place an
            // earlier filter gave it; "lower" is the tree's own order (Font9 heads Font10).
            head.Visible = Passes(head.Face, filter);
            for (FontNode& member : head.Members)
                member.Visible = Passes(member.Face, filter);
            // Each swap leaves the head with the lower name, so after this loop the head holds the
            // lowest of its original name and the visible members' names.
            for (FontNode& member : head.Members)
                if (member.Visible && CompareFontNames(head.Face.Name, member.Face.Name) > 0)
                    Exchange(head, member);
            // A head still hidden here had the lowest name itself. The first visible member takes
            // its place, for example when Font9 is hidden and Font10 is shown.
            if (!head.Visible)
                for (FontNode& member : head.Members)
                    if (member.Visible) {
                        Exchange(head, member);
                        break;
                    }
        }
}

void FontTree::SetMarks(const std::vector<std::string>& names) {
    auto named = [&](std::string_view name) {
        return std::any_of(names.begin(), names.end(),
                           [&](const std::string& n) { return SameText(n, name); });
    };
    for (FontHeading& heading : m_headings) {
        // A heading is checked by its generic keyword, so "serif" in names checks the Serif
        // heading.
        heading.Checked = named(GenericFamilyNames[std::size_t(heading.Family)]);
        for (FontNode& head : heading.Heads) {
            head.Checked = named(head.Face.Name);
            for (FontNode& member : head.Members)
                member.Checked = named(member.Face.Name);
        }
    }
}

std::vector<FontPath> FontTree::Walk() const {
    std::vector<FontPath> order;
    for (std::size_t h = 0; h < m_headings.size(); ++h) {
        order.push_back({int(h), -1, -1});
        const auto& heads = m_headings[h].Heads;
        for (std::size_t i = 0; i < heads.size(); ++i) {
            order.push_back({int(h), int(i), -1});
            for (std::size_t m = 0; m < heads[i].Members.size(); ++m)
                order.push_back({int(h), int(i), int(m)});
        }
    }
    return order;
}

const FontNode* FontTree::NodeAt(const FontPath& path) const {
    if (path.heading < 0 || path.heading >= int(m_headings.size()) || path.head < 0)
        return nullptr;
    const auto& heads = m_headings[std::size_t(path.heading)].Heads;
    if (path.head >= int(heads.size()))
        return nullptr;
    const FontNode& head = heads[std::size_t(path.head)];
    if (path.member < 0)
        return &head;
    return path.member < int(head.Members.size()) ? &head.Members[std::size_t(path.member)]
                                                  : nullptr;
}

std::string_view FontTree::NameAt(const FontPath& path) const {
    if (const FontNode* node = NodeAt(path))
        return node->Face.Name;
    if (path.heading >= 0 && path.heading < int(m_headings.size()) && path.head < 0)
        return GenericFamilyNames[std::size_t(m_headings[std::size_t(path.heading)].Family)];
    return {};
}

bool FontTree::CheckedAt(const FontPath& path) const {
    if (const FontNode* node = NodeAt(path))
        return node->Checked;
    return path.heading >= 0 && path.heading < int(m_headings.size()) && path.head < 0 &&
           m_headings[std::size_t(path.heading)].Checked;
}

bool FontTree::VisibleAt(const FontPath& path) const {
    if (const FontNode* node = NodeAt(path))
        return node->Visible;
    // Headings always show.
    return path.heading >= 0 && path.heading < int(m_headings.size()) && path.head < 0;
}

namespace {

// Where a walk starts: at start, one node on with next; from the top without a start or
// when start is not in the tree.
std::size_t StartIndex(const std::vector<FontPath>& order, std::optional<FontPath> start,
                       bool next) {
    if (!start)
        return 0;
    const auto at = std::find(order.begin(), order.end(), *start);
    if (at == order.end())
        return 0;
    // With next, the index can equal order.size(), and the search then finds nothing; there is no
    // wrap to the top.
    return std::size_t(at - order.begin()) + (next ? 1 : 0);
}

} // namespace

std::optional<FontPath> FontTree::FindChecked(std::optional<FontPath> start, bool next) const {
    // Walk is rebuilt on every call, so each search is linear in the tree's size, and checked
    // nodes that Filter hid are skipped.
    const std::vector<FontPath> order = Walk();
    for (std::size_t i = StartIndex(order, start, next); i < order.size(); ++i)
        if (CheckedAt(order[i]) && VisibleAt(order[i]))
            return order[i];
    return std::nullopt;
}

std::optional<FontPath> FontTree::FindNamed(std::optional<FontPath> after,
                                            std::string_view name) const {
    const std::vector<FontPath> order = Walk();
    // Trimmed and unquoted, so " 'Arial' " finds Arial, and a keyword such as "serif" finds its
    // heading.
    const std::string wanted = UnquoteFontName(TrimView(name));
    // Always steps over `after`, so the node given is never returned again.
    for (std::size_t i = StartIndex(order, after, true); i < order.size(); ++i)
        if (VisibleAt(order[i]) && SameText(NameAt(order[i]), wanted))
            return order[i];
    return std::nullopt;
}

} // namespace plimo
