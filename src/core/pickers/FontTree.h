#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The font tree of the Fonts page: the installed fonts under the five generic families,
// sorted, grouped by stem, filtered by kind; its check marks follow the value's names.
namespace plimo {

enum class FontType : std::uint8_t {
    Raster = 0,
    Vector = 1,
    TrueType = 3,
    OpenType = 4,
    Nothing = 5
};
enum class GenericFamily : std::uint8_t { Serif, SansSerif, Cursive, Fantasy, Monospace };
inline constexpr std::array<std::string_view, 5> GenericFamilyNames = {
    "serif", "sans-serif", "cursive", "fantasy", "monospace"};

// One installed font as the desktop reports it.
struct FontFace {
    std::string Name;
    FontType Type = FontType::TrueType;
    GenericFamily Family = GenericFamily::SansSerif;
    std::vector<int> Charsets; // the character set numbers it is offered in
};

struct FontNode {
    FontFace Face;
    bool Checked = false;
    bool Visible = true;
    std::vector<FontNode> Members; // a head's family, one level only
};

struct FontHeading {
    GenericFamily Family;
    bool Checked = false;
    std::vector<FontNode> Heads;
};

// Where a node stands: a heading, a head under it, or a member of that head's family.
struct FontPath {
    int heading = 0;
    int head = -1;
    int member = -1;
    bool operator==(const FontPath&) const = default;
};

// Which fonts the tool bar's filter buttons let through.
struct FontFilter {
    bool defaultOnly = false; // "Default Fonts" down: only the known fonts
    bool raster = true, vector = true, trueType = true, openType = true;
};

// The fonts a desktop has without anything installed: the old list of known fonts and
// the families Linux desktops ship (all in lower case).
const std::vector<std::string_view>& DefaultFontNames();
bool IsDefaultFont(std::string_view name);

class FontTree {
public:
    // Sorts the faces under their headings (a name seen twice only adds its character
    // sets; names that are empty or begin with "@" are skipped) and groups them by stem.
    void Build(const std::vector<FontFace>& faces);
    const std::array<FontHeading, 5>& Headings() const { return m_headings; }

    // Shows and hides fonts by the filter; a hidden head gives its place to its first
    // visible member, and a visible member whose name is lower takes its head's place.
    void Filter(const FontFilter& filter);
    // Checks every heading and font whose name is one of names (ignoring case).
    void SetMarks(const std::vector<std::string>& names);

    // Every node in the order the tree shows them: each heading, then its heads, each
    // followed by its members.
    std::vector<FontPath> Walk() const;
    // The name shown at path (a heading's keyword), whether it is checked and shown.
    std::string_view NameAt(const FontPath& path) const;
    bool CheckedAt(const FontPath& path) const;
    bool VisibleAt(const FontPath& path) const;
    const FontNode* NodeAt(const FontPath& path) const;

    // The first checked, shown node from start (from the top without one); with next a
    // start node is stepped over first.
    std::optional<FontPath> FindChecked(std::optional<FontPath> start, bool next) const;
    // The first shown node named name (ignoring case) after `after` (from the top without
    // one).
    std::optional<FontPath> FindNamed(std::optional<FontPath> after, std::string_view name) const;

private:
    std::array<FontHeading, 5> m_headings{{{GenericFamily::Serif, false, {}},
                                           {GenericFamily::SansSerif, false, {}},
                                           {GenericFamily::Cursive, false, {}},
                                           {GenericFamily::Fantasy, false, {}},
                                           {GenericFamily::Monospace, false, {}}}};
};

} // namespace plimo
