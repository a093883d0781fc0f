/*
 * Checks how image indexes are chosen for theme nodes, using a fake icon lookup whose names and
 * swatch numbers each test sets. The first test runs a table of nodes from selector, property and
 * value trees through ThemeImageIndexOf. It then checks which color keys asked for swatches. The
 * second test checks that ThemeImageOf stores its result in the node's ImageIndex and works it out
 * again only when that field is set back to -2.
 */
#include "support/ThemeSyncFixture.h"

#include <gtest/gtest.h>

namespace plimo {
namespace {

using namespace theme_sync_fixture;

// --- images

// An icon list with a few names; swatches get numbers from 100 on, noted by their key.
class FakeIcons : public IconLookup {
public:
    std::map<std::string, int> names;
    std::vector<std::string> swatches;

    int IconIndexOf(std::string_view name) override {
        // The asked name is lowercased before the lookup, so keys in names must be lower case;
        // "Background colors" is found under "background colors".
        auto it = names.find(AsciiLower(name));
        return it == names.end() ? -1 : it->second;
    }
    int SystemIconOf(const std::string&) override { return -1; }
    int ColorSwatchOf(Color, const std::string& key) override {
        swatches.push_back(key);
        // Swatch numbers follow call order: the first call gets 100, the second 101, so the swatch
        // values expected in the table depend on the order of the cases.
        return 100 + int(swatches.size()) - 1;
    }
};

TEST(ThemeImages, EachTreeHasItsRules) {
    FakeIcons icons;
    icons.names = {{".html", 1},
                   {"classes", 2},
                   {"div", 3},
                   {"selector", 4},
                   {"color", 5},
                   {"color.red", 6},
                   {"thin", 7},
                   {"widths", 8},
                   {"colors", 9},
                   {"note", 10},
                   {"background colors", 11}};
    ThemeTree selectors(ThemeKind::Selectors);
    ThemeNode* page = Theme(selectors, "page.html");
    ThemeNode* classes = Group(selectors, page, "Classes");
    ThemeTree space(ThemeKind::Properties);
    ThemeNode* basic = Theme(space, "Basic");
    ThemeNode* color = Item(space, basic, "color");
    ThemeNode* named = Value(space, color, "Named");
    ThemeTree values(ThemeKind::Values);
    ThemeNode* backgrounds = Theme(values, "Background colors");
    ThemeNode* capital = Theme(values, "Colors");

    struct Case {
        const char* what;
        ThemeKind kind;
        ThemeNode* node;
        int expected;
    };
    // Nodes are built while the table is filled. Selector items look up the part after the dot
    // first ("div.note" gives note, 10), then the part before it ("div.big" gives div, 3), then
    // fall back to the selector icon (".x" gives 4).
    const std::vector<Case> cases = {
        {"theme: its extension", ThemeKind::Selectors, page, 1},
        {"theme without extension", ThemeKind::Properties, basic, -1},
        {"group below a theme: its caption", ThemeKind::Selectors, classes, 2},
        {"selector: the part after its \".\"", ThemeKind::Selectors,
         Item(selectors, classes, "div.note"), 10},
        {"selector: the part before it", ThemeKind::Selectors, Item(selectors, classes, "div.big"),
         3},
        {"selector without an icon", ThemeKind::Selectors, Item(selectors, classes, ".x"), 4},
        {"plain item of selectors", ThemeKind::Selectors,
         Add(selectors, page, "note", CheckType::None), -1},
        {"property", ThemeKind::Properties, color, 5},
        {"plain item of properties", ThemeKind::Properties,
         Add(space, basic, "note", CheckType::None), 10},
        {"value: property.value", ThemeKind::Properties, Value(space, color, "red"), 6},
        {"value: its own icon", ThemeKind::Properties,
         Value(space, Item(space, basic, "border-width"), "thin"), 7},
        {"value: a color's swatch", ThemeKind::Properties, Value(space, color, "#00f"), 100},
        {"value inside a value: the property above", ThemeKind::Properties,
         Value(space, named, "red"), 6},
        {"value that is no color", ThemeKind::Properties, Value(space, color, "wavy"), -1},
        {"set named ...color...: swatch", ThemeKind::Values, Value(values, backgrounds, "blue"),
         101},
        {"set named Colors (case counts): icon", ThemeKind::Values, Value(values, capital, "thin"),
         7},
        {"set named Colors: no swatch", ThemeKind::Values, Value(values, capital, "red"), -1},
        {"item of another set", ThemeKind::Values, Value(values, Theme(values, "Widths"), "thin"),
         7},
        {"the color set itself: its icon", ThemeKind::Values, backgrounds, 11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ThemeImageIndexOf(c.kind, c.node, icons), c.expected);
    }
    // Exactly two swatch calls were made, for "#00f" in the properties tree and "blue" in the
    // background color set, and both passed the key "#00F"; the "red" values found an icon or
    // nothing and asked for no swatch.
    EXPECT_EQ(icons.swatches, (std::vector<std::string>{"#00F", "#00F"}));
}

TEST(ThemeImages, WorkedOutOnceAndKept) {
    FakeIcons icons;
    icons.names = {{"color", 5}};
    ThemeTree space(ThemeKind::Properties);
    ThemeNode* color = Item(space, Theme(space, "Basic"), "color");
    EXPECT_EQ(ThemeImageOf(space, color, icons), 5);
    // With the names gone, a second call still gives 5, so the index comes from the node and not
    // from a new lookup.
    icons.names.clear();
    EXPECT_EQ(ThemeImageOf(space, color, icons), 5);
    color->Data.ImageIndex = -2; // an edit asks for it again
    // After the recompute finds no "color" icon, the node keeps -1 rather than the -2 that asked
    // for it.
    EXPECT_EQ(ThemeImageOf(space, color, icons), -1);
    EXPECT_EQ(color->Data.ImageIndex, -1);
}

} // namespace
} // namespace plimo
