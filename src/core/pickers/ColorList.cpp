/*
 * Builds and drives the Colors page tree: a Keyword heading, the transparent and inherit items,
 * then System, Verbal and Grayscale headings, each heading holding its colors. Build numbers every
 * color in build order, and Sort uses that number both to break ties and to return to that order.
 * SynchroniseMarks sets the Checked flags that FirstChecked and FindMarked then search in display
 * order. The free functions turn a color or a value into text in the format box's form.
 */
#include "core/pickers/ColorList.h"

#include "core/engine/StringUtils.h"

#include <algorithm>
#include <cmath>

namespace plimo {

namespace {

// order is shared across all groups and incremented first, so the first keyword gets 1; headings
// and special items keep 0.
ColorItem MakeColor(ColorItemKind kind, std::string name, Color value, int& order) {
    ColorItem item;
    item.Kind = kind;
    item.Name = std::move(name);
    item.Value = value;
    item.Hsl = RGBToHSLRange(value);
    item.Order = ++order;
    return item;
}

ColorItem MakeHeading(std::string name) {
    ColorItem item;
    item.Name = std::move(name);
    return item;
}

// Maps a column to its number: 1 to 3 are R, G, B and 4 to 6 are H, L, S in the columns' order;
// any other column gives 0.
int Number(const ColorItem& item, int column) {
    switch (column) {
    case 1:
        return RedOf(item.Value);
    case 2:
        return GreenOf(item.Value);
    case 3:
        return BlueOf(item.Value);
    case 4:
        return item.Hsl.hue;
    case 5:
        return item.Hsl.lightness;
    case 6:
        return item.Hsl.saturation;
    default:
        return 0;
    }
}

} // namespace

void ColorList::Build() {
    m_top.clear();
    // A rebuilt list is in build order, so the sort state is reset to match.
    m_sortColumn = -1;
    m_descending = false;
    int order = 0;

    ColorItem keywords = MakeHeading("Keyword");
    for (const ColorName& row : KeywordColors())
        keywords.Children.push_back(
            MakeColor(ColorItemKind::Keyword, std::string(row.Name), row.Value, order));
    m_top.push_back(std::move(keywords));

    // The two special items sit at top level between Keyword and System, with no Hsl and Order 0;
    // CellText shows no numbers for them.
    for (const auto& [name, value] :
         {std::pair{"transparent", ColorTransparent}, std::pair{"inherit", ColorInherit}}) {
        ColorItem special;
        special.Kind = ColorItemKind::Special;
        special.Name = name;
        special.Value = value;
        m_top.push_back(std::move(special));
    }

    ColorItem system = MakeHeading("System");
    for (const ColorName& row : SystemColors())
        system.Children.push_back(MakeColor(ColorItemKind::System, std::string(row.Name),
                                            ResolveColor(row.Value), order));
    m_top.push_back(std::move(system));

    ColorItem verbal = MakeHeading("Verbal");
    for (const ColorName& row : VerbalColors())
        verbal.Children.push_back(
            MakeColor(ColorItemKind::Verbal, std::string(row.Name), row.Value, order));
    m_top.push_back(std::move(verbal));

    ColorItem grays = MakeHeading("Grayscale");
    // n runs from 100 down, so "100%" (white, level 255) comes first and "0%" (level 0) last.
    for (int n = 100; n >= 0; --n) {
        // N / 100 * 255 to the nearest integer, ties to even: 50% is 128, the value of gray.
        const int level = int(std::nearbyint(n * 255 / 100.0));
        grays.Children.push_back(MakeColor(ColorItemKind::Gray, std::to_string(n) + "%",
                                           RGB(level, level, level), order));
    }
    m_top.push_back(std::move(grays));
}

std::string ColorList::CellText(const ColorItem& item, int column) {
    if (column == 0)
        return item.Name;
    // Column 0 always shows the name, even for headings; headings, special items and out-of-range
    // columns give empty text.
    if (!item.HasNumbers() || column < 0 || column >= ColorColumnCount)
        return {};
    return std::to_string(Number(item, column));
}

// The click cycle works like this: a new column sorts ascending, the same column ascending turns
// descending, and descending returns to build order (-1).
void ColorList::HeaderClick(int column) {
    if (column != m_sortColumn)
        Sort(column, false);
    else if (!m_descending)
        Sort(column, true);
    else
        Sort(-1, false);
}

void ColorList::Sort(int column, bool descending) {
    m_sortColumn = column;
    // Column -1 is never descending, so the Order tie-break alone decides.
    m_descending = column >= 0 && descending;
    // Only each heading's children are sorted; the top-level rows keep their place.
    for (ColorItem& group : m_top) {
        const bool grays = group.Name == "Grayscale";
        // Less by the column; ties and "no column" by the order the list was built in, so a stable
        // result that comes back to that order.
        auto less = [&](const ColorItem& a, const ColorItem& b) {
            int c = 0;
            // In Grayscale the Name column sorts by lightness rather than by the "N%" text.
            if (column == 0)
                c = grays ? CompareInt(a.Hsl.lightness, b.Hsl.lightness)
                          : CompareTextSign(a.Name, b.Name);
            else if (column > 0)
                c = CompareInt(Number(a, column), Number(b, column));
            // Only the column comparison is reversed. The Order tie-break stays ascending, so
            // equal values keep build order both ways.
            if (m_descending)
                c = -c;
            // With column -1, c stays 0 for every pair, so the sort falls back to Order and
            // restores build order.
            return c != 0 ? c < 0 : a.Order < b.Order;
        };
        std::sort(group.Children.begin(), group.Children.end(), less);
    }
}

std::optional<ParsedColor> ColorList::SynchroniseMarks(std::string_view valueText) {
    const ParsedColor read = ParseColorText(valueText, true, 0);
    const bool isColor = read.form != ColorTextForm::None;
    auto mark = [&](ColorItem& item) {
        // Headings have Value 0 but are excluded by kind, so they never match. A value with alpha
        // below Opaque marks only the transparent item, and only when its color equals
        // ColorTransparent.
        item.Checked = isColor && item.Kind != ColorItemKind::Group && item.Value == read.color &&
                       (read.alpha == Opaque || item.Value == ColorTransparent);
    };
    // Every item is visited so that marks from a previous value are cleared.
    for (ColorItem& top : m_top) {
        mark(top);
        for (ColorItem& child : top.Children)
            mark(child);
    }
    if (!isColor)
        return std::nullopt;
    return read;
}

std::optional<std::pair<int, int>> ColorList::FirstChecked() const {
    // Display order means each top-level row comes before its children, with the rows in m_top
    // order.
    for (std::size_t i = 0; i < m_top.size(); ++i) {
        if (m_top[i].Checked)
            return std::pair{int(i), -1};
        for (std::size_t j = 0; j < m_top[i].Children.size(); ++j)
            if (m_top[i].Children[j].Checked)
                return std::pair{int(i), int(j)};
    }
    return std::nullopt;
}

std::optional<std::pair<int, int>> ColorList::FindMarked(std::optional<std::pair<int, int>> start,
                                                         bool next) const {
    // The tree is flattened into display order, with a top-level row as (i, -1), so start can be
    // looked up and the search can walk forward.
    std::vector<std::pair<int, int>> order;
    for (std::size_t i = 0; i < m_top.size(); ++i) {
        order.emplace_back(int(i), -1);
        for (std::size_t j = 0; j < m_top[i].Children.size(); ++j)
            order.emplace_back(int(i), int(j));
    }
    std::size_t at = 0;
    // A start not in the list falls back to the first item.
    if (start)
        if (auto found = std::find(order.begin(), order.end(), *start); found != order.end())
            at = std::size_t(found - order.begin());
    // With next, the start itself is skipped; e.g. from (0, 2) the search begins at (0, 3).
    if (next)
        ++at;
    for (; at < order.size(); ++at) {
        const auto [i, j] = order[at];
        const ColorItem& item =
            j < 0 ? m_top[std::size_t(i)] : m_top[std::size_t(i)].Children[std::size_t(j)];
        if (item.Checked)
            return order[at];
    }
    return std::nullopt;
}

std::string ColorInFormat(Color color, std::uint8_t alpha, ColorFormat format) {
    // inherit, currentcolor and transparent are written as keywords in every format.
    if (color == ColorInherit || color == ColorCurrent || color == ColorTransparent)
        return ColorToText(color, ColorTextForm::Keyword);
    switch (format) {
    case ColorFormat::Hexadecimal:
        return ColorToHexadecimal(color, alpha);
    case ColorFormat::Decimal:
        return ColorToDecimal(color, alpha);
    case ColorFormat::Percentage:
        return ColorToPercentage(color, alpha);
    default:
        return ColorToText(color, ColorTextForm::Hexadecimal, false, alpha);
    }
}

std::string ItemText(const ColorItem& item, ColorFormat format) {
    // List items have no alpha of their own, so they are written as Opaque.
    if (item.Kind == ColorItemKind::Special)
        return item.Name;
    if (item.Kind == ColorItemKind::System && format == ColorFormat::Keyword)
        return item.Name;
    return ColorInFormat(item.Value, Opaque, format);
}

std::optional<std::string> RewriteColorValue(std::string_view valueText, ColorFormat format) {
    const ParsedColor read = ParseColorText(valueText, true, 0);
    if (read.form == ColorTextForm::None)
        return std::nullopt;
    return ColorInFormat(read.color, read.alpha, format);
}

bool IsColorProperty(std::string_view name) {
    // "background-color" and " Color " match after trimming; "colors" does not.
    name = TrimView(name);
    return name.size() >= 5 && SameText(name.substr(name.size() - 5), "color");
}

} // namespace plimo
