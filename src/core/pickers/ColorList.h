#pragma once

#include "core/engine/CSSColors.h"
#include "core/pickers/HSLColors.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The list of the Colors page: every color the program knows, in five groups and two
// special items, with its numbers, its sort and the marks that follow the value.
namespace plimo {

enum class ColorItemKind : std::uint8_t { Group, Keyword, System, Special, Verbal, Gray };

// The forms of the format box, in its order.
enum class ColorFormat { Keyword, Hexadecimal, Decimal, Percentage };
inline constexpr std::array<std::string_view, 4> ColorFormatNames = {"Keyword", "Hexadecimal",
                                                                     "Decimal", "Percentage"};

struct ColorItem {
    ColorItemKind Kind = ColorItemKind::Group;
    std::string Name;
    Color Value = 0; // a system color as resolved when the list was built
    HSLBytes Hsl{0, 0, 0};
    int Order =
        0; // from 1 in the order the list was built in; 0 for headings and the special items
    bool Checked = false;
    std::vector<ColorItem> Children; // a group heading's colors

    bool HasNumbers() const {
        return Kind != ColorItemKind::Group && Kind != ColorItemKind::Special;
    }
};

// The seven columns: Name, R, G, B, H, L, S.
inline constexpr int ColorColumnCount = 7;

class ColorList {
public:
    // Builds the list; system colors are resolved now, through the current source.
    void Build();
    bool Built() const { return !m_top.empty(); }

    const std::vector<ColorItem>& TopLevel() const { return m_top; }
    std::vector<ColorItem>& TopLevel() { return m_top; }

    // The text a column shows ("" for a heading's or a special item's numbers).
    static std::string CellText(const ColorItem& item, int column);

    // A click on a heading: ascending, then descending, then back to the order the list was built
    // in.
    void HeaderClick(int column);
    // -1 while the list is in the order it was built in.
    int SortColumn() const { return m_sortColumn; }
    bool Descending() const { return m_descending; }
    void Sort(int column, bool descending);

    // Marks every item whose color equals the value's (several at once), unmarks the rest;
    // the value read (system colors resolved), or nothing when it is no color.
    std::optional<ParsedColor> SynchroniseMarks(std::string_view valueText);
    // The first marked item in display order, as (top-level row, child row or -1).
    std::optional<std::pair<int, int>> FirstChecked() const;
    // Find First and Find Next: the first marked item from start (the focused item, the
    // first item without one) in display order; next steps one item on first.
    std::optional<std::pair<int, int>> FindMarked(std::optional<std::pair<int, int>> start,
                                                  bool next) const;

private:
    std::vector<ColorItem> m_top;
    int m_sortColumn = -1;
    bool m_descending = false;
};

// The text a checked item writes in the format chosen: a special item its name always, a
// system item its name in the Keyword format; the Keyword format names only the basic
// keywords ("Aliceblue" writes #F0F8FF, 50% writes gray).
std::string ItemText(const ColorItem& item, ColorFormat format);

// A color written in the format box's form, alpha kept. The keywords that are not colors
// (inherit, currentcolor) and transparent are written as themselves in every form: a
// digit form would turn them into black or white.
std::string ColorInFormat(Color color, std::uint8_t alpha, ColorFormat format);

// The value rewritten in the chosen form (the format box): nothing when the value is no
// color, so an empty or other value is never turned into a color.
std::optional<std::string> RewriteColorValue(std::string_view valueText, ColorFormat format);

// Does a property take colors (its name, trimmed, ends in "color" in any case)?
bool IsColorProperty(std::string_view name);

} // namespace plimo
