/*
 * Tests how ImageIndexOf picks an icon index for project items through an IconLookup.
 * ScriptedIcons answers from fixed tables: named icons looked up by lowercased name, swatches
 * looked up by color key, and system icons numbered from 900 in the order their paths are asked
 * for, with each path recorded. The ItemImages fixture adds a throwaway item under a parent, asks
 * for its index and deletes the item again. The tests cover declarations, url values, selectors
 * and media, files and folders, and what RefreshImage stores and reports to observers.
 */
#include "support/ProjectModelFixture.h"

#include <gtest/gtest.h>

namespace plimo {
namespace {

using namespace project_model_fixture;

// ---------------------------------------------------------------- images

// An icon list with a few named icons, swatches for some colors and system icons by path.
class ScriptedIcons : public IconLookup {
public:
    std::map<std::string, int> named;
    std::map<std::string, int> colors;
    std::vector<std::string> systemPaths;

    // The asked name is lowered before the search, so every key in named must be lower case to be
    // found; a miss gives -1.
    int IconIndexOf(std::string_view name) override {
        auto it = named.find(AsciiLower(name));
        return it == named.end() ? -1 : it->second;
    }
    // Each call records the path and returns 900 plus its position in systemPaths, so the first
    // call gives 900 and the second 901; tests check both the index and the paths asked for.
    int SystemIconOf(const std::string& path) override {
        systemPaths.push_back(path);
        return 900 + int(systemPaths.size()) - 1;
    }
    // The color argument is ignored and only the key is looked up, so a case gets a swatch only
    // when its key is in colors.
    int ColorSwatchOf(Color, const std::string& key) override {
        auto it = colors.find(key);
        return it == colors.end() ? -1 : it->second;
    }
};

class ItemImages : public ProjectModel {
protected:
    void SetUp() override {
        ProjectModel::SetUp();
        folder.Write("style.css", "");
        folder.Write("img/a.png", "png");
        icons.named = {{"display.none", 1}, {"none", 2},
                       {"display", 3},      {"color", 4},
                       {"background", 5},   {"h1", 20},
                       {"note", 21},        {"p", 22},
                       {"hover", 23},       {"a", 24},
                       {"selector", 25},    {"ul li", 26},
                       {"print", 30},       {"@media screen", 31},
                       {"media", 32},       {"comment", 40},
                       {"atrule", 41},      {"@supports", 33}};
        // Swatches are kept under the color's hexadecimal text.
        icons.colors = {{"#F00", 50}, {"#FF0303", 51}};
    }

    // The item exists only for this one lookup and is deleted before returning, so the fixture's
    // tree is the same for every case.
    int ImageOf(ProjectItem* parent, ItemKind kind, std::string name, std::string value = {}) {
        ProjectItem* item = Add(parent, kind, std::move(name), std::move(value));
        int index = ImageIndexOf(item, icons);
        project.Tree().Delete(item);
        return index;
    }

    ScriptedIcons icons;
};

TEST_F(ItemImages, DeclarationImages) {
    struct Case {
        std::string name, value;
        int image;
    };
    const std::vector<Case> cases = {
        {"display", "none", 1},    // name.value
        {"visibility", "none", 2}, // the value
        {"color", "red", 50},      // a swatch of the color
        {"border-color", "#f00", 50}, {"color", "rgb(255,3,3)", 51},
        {"color", "inherit", 4}, // no swatch kept for its key: the property
        {"display", "block", 3},      {"unknown", "thing", -1},
        {"unknown", "", -1},          {"background", "url(img/missing.png)", 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name + ": " + c.value);
        EXPECT_EQ(ImageOf(rule, ItemKind::Property, c.name, c.value), c.image);
    }
    // No value here named an existing file, so no system icon was asked for, not even for the url
    // of the missing image.
    EXPECT_TRUE(icons.systemPaths.empty());
}

TEST_F(ItemImages, UrlValueShowsTheFileItNames) {
    ProjectItem* inFolder = Add(other, ItemKind::Selector, "b");
    struct Case {
        ProjectItem* rule;
        std::string value;
    };
    const std::vector<Case> cases = {
        {rule, "url(img/a.png)"},
        {rule, "url(\"img/a.png\")"},
        {rule, "url('img/a.png')"},
        {rule, "url(img\\a.png)"},
        {rule, "url(" + (folder / "img/a.png") + ")"},
        {inFolder, "url(../img/a.png)"}, // relative to the sheet's own folder
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // Cleared for each case, so the check below sees only this case's single request.
        icons.systemPaths.clear();
        EXPECT_EQ(ImageOf(c.rule, ItemKind::Property, "background", c.value), 900);
        // Every spelling (unquoted, in either quote, with a backslash, absolute, or relative to
        // the sheet's folder) must come down to the same absolute path.
        EXPECT_EQ(icons.systemPaths, std::vector<std::string>{folder / "img/a.png"});
    }
}

TEST_F(ItemImages, SelectorAndMediaImages) {
    struct Case {
        ItemKind kind;
        std::string name;
        int image;
    };
    const std::vector<Case> cases = {
        {ItemKind::Selector, "h1", 20},
        {ItemKind::Selector, "ul li", 26},
        {ItemKind::Selector, "h1, em", 20},    // the first of a list
        {ItemKind::Selector, "p.note", 21},    // after the "."
        {ItemKind::Selector, "p.unknown", 22}, // before it
        {ItemKind::Selector, "a:hover", 23},   // after the ":"
        {ItemKind::Selector, "a:visited", 24},
        {ItemKind::Selector, "em", 25},
        {ItemKind::Selector, "", 25},
        {ItemKind::Media, "@media screen", 31},
        {ItemKind::Media, "@media print", 30},
        {ItemKind::Media, "@media  print ", 30},
        {ItemKind::Media, "@media tv", 32},
        {ItemKind::Media, "@media screen and (min-width: 40em)", 31}, // its first type
        {ItemKind::Media, "@supports (display: grid)", 33},           // its keyword
        {ItemKind::Media, "@supports(display: grid)", 33},
        {ItemKind::Media, "@layer base", 32},
        {ItemKind::Comment, "/* c */", 40},
        {ItemKind::AtRule, "@charset \"x\"", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ImageOf(sheet, c.kind, c.name), c.image);
    }
}

TEST_F(ItemImages, FilesAndDirectoriesShowTheirSystemIconWhenTheyExist) {
    // sheet is asked first and site second, so they get 900 and 901; site's path is the folder
    // itself, written as folder / "".
    EXPECT_EQ(ImageIndexOf(sheet, icons), 900);
    EXPECT_EQ(ImageIndexOf(site, icons), 901);
    EXPECT_EQ(icons.systemPaths, (std::vector<std::string>{folder / "style.css", folder / ""}));

    icons.systemPaths.clear();
    // other and the two gone entries all give -1, and the empty systemPaths below shows none of
    // them asked for a system icon.
    EXPECT_EQ(ImageIndexOf(other, icons), -1);
    EXPECT_EQ(ImageOf(site, ItemKind::Directory, "gone/"), -1);
    EXPECT_EQ(ImageOf(site, ItemKind::HTMLDocument, "gone.html"), -1);
    EXPECT_TRUE(icons.systemPaths.empty());
}

TEST_F(ItemImages, RefreshImageWorksTheImageOutAndTellsTheViews) {
    RecordingObserver o;
    project.Tree().AddObserver(&o);
    decl->Data.ImageIndex = 7;
    project.RefreshImage(decl);
    EXPECT_EQ(decl->Data.ImageIndex, -2) << "no icon list yet: worked out when shown";

    // With a lookup set, RefreshImage stores the real index, 50 for the red swatch; the observer
    // then holds two change events for decl.
    project.SetIconLookup(&icons);
    project.RefreshImage(decl);
    EXPECT_EQ(decl->Data.ImageIndex, 50);
    EXPECT_EQ(o.Take(), (Events{"changed color", "changed color"}));
    // Removing the observer and the lookup leaves the project without them, as it was before this
    // test.
    project.Tree().RemoveObserver(&o);
    project.SetIconLookup(nullptr);
}

} // namespace
} // namespace plimo
