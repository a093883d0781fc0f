#include "core/pickers/FontTree.h"

#include "core/engine/StringUtils.h"
#include "core/pickers/FontFamilies.h"

#include <algorithm>

namespace plimo {

namespace {

bool Passes(const FontFace& face, const FontFilter& filter) {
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
    std::swap(a.Face, b.Face);
    std::swap(a.Checked, b.Checked);
    std::swap(a.Visible, b.Visible);
}

} // namespace

const std::vector<std::string_view>& DefaultFontNames() {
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
    for (FontHeading& heading : m_headings)
        heading.Heads.clear();
    std::array<std::vector<FontFace>, 5> sorted;
    FontFace* last = nullptr;
    for (const FontFace& face : faces) {
        if (face.Name.empty() || face.Name.front() == '@')
            continue;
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
        std::stable_sort(group.begin(), group.end(), [](const FontFace& a, const FontFace& b) {
            return CompareFontNames(a.Name, b.Name) < 0;
        });
        std::vector<FontNode>& heads = m_headings[h].Heads;
        for (FontFace& face : group) {
            if (!heads.empty()) {
                const std::string stem = FontStem(heads.back().Face.Name);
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
            for (FontNode& member : head.Members)
                if (member.Visible && CompareFontNames(head.Face.Name, member.Face.Name) > 0)
                    Exchange(head, member);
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
        heading.Checked = named(GenericFamilyNames[std::size_t(heading.Family)]);
        for (FontNode& head : heading.Heads) {
            head.Checked = named(head.Face.Name);
            for (FontNode& member : head.Members)
                member.Checked = named(member.Face.Name);
        }
    }
}

} // namespace plimo
