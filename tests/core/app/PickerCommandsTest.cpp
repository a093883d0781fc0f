#include "core/app/PickerCommands.h"

#include "core/app/Session.h"
#include "core/pickers/ColorList.h"
#include "core/project/DocumentLoader.h"
#include "core/project/FileAdder.h"
#include "core/project/Project.h"
#include "support/ScriptedUi.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace plimo {
namespace {

// One sheet: a rule with a color among others, one with no color, one with a hidden color.
class PickerCommands : public ::testing::Test {
protected:
    void SetUp() override {
        dir.Write("site/main.css", "h1 { margin: 0; border-top-COLOR: red; color: blue }\n"
                                   "p { margin: 0 }\n"
                                   "a { margin: 0; color: red }\n");
        ProjectItem* site = AddRootDirectory(P(), dir / "site");
        sheet = AddFileItem(P(), dir / "site/main.css", site, InsertMode::LastChild,
                            ItemKind::StyleSheet);
        LoadFileItem(P(), sheet);
        h1 = sheet->Child(0);
        p = sheet->Child(1);
        a = sheet->Child(2);
        a->Child(1)->Visible = false;
    }
    Project& P() { return session.GetProject(); }
    void SwitchToColors() { FocusFittingDeclaration(session, IsColorProperty); }

    TempDir dir;
    ScriptedUi ui;
    Session session{ui};
    ProjectItem* sheet = nullptr;
    ProjectItem* h1 = nullptr;
    ProjectItem* p = nullptr;
    ProjectItem* a = nullptr;
};

TEST_F(PickerCommands, SwitchingToTheColorsPageFocusesAFittingDeclaration) {
    struct Case {
        ProjectItem* focused;
        ProjectItem* after;
    };
    const std::vector<Case> cases = {
        {h1->Child(0), h1->Child(1)}, // margin: the first color declaration of its rule
        {h1->Child(2), h1->Child(2)}, // a color declaration stays
        {h1, h1->Child(1)},           // a rule: its first color declaration
        {p->Child(0), p},             // no color declaration: the rule itself
        {a->Child(0), a},             // a hidden one does not count
        {sheet, sheet},               // other items stay
    };
    session.SetFocusArea(FocusArea::Other); // the tab was clicked, not the project
    for (const Case& c : cases) {
        P().Focus(c.focused);
        SwitchToColors();
        EXPECT_EQ(P().Focused(), c.after) << c.focused->Name().str();
        // The value bar shows the declaration focused now (nothing for a rule).
        const bool declaration = c.after->Kind() == ItemKind::Property;
        if (c.after != c.focused && c.after->Kind() != ItemKind::StyleSheet)
            EXPECT_EQ(session.Bar().ValueEdit, declaration ? c.after->Data.Value.str() : "");
    }
}

TEST_F(PickerCommands, APickedColorGoesIntoTheActiveDeclaration) {
    P().Focus(h1->Child(2));
    WritePickedValue(session, "#F0F8FF", "color");
    EXPECT_EQ(h1->Child(2)->Data.Value.str(), "#F0F8FF");
    EXPECT_EQ(h1->Child(2)->Name().str(), "color");
    EXPECT_EQ(session.Bar().ValueEdit, "#F0F8FF");
    EXPECT_EQ(sheet->Data.State, FileState::Modified);
}

TEST_F(PickerCommands, APickedColorWithoutDeclarationMakesAColorOne) {
    P().Focus(p);
    session.Bar().PropertyEdit.clear();
    WritePickedValue(session, "red", "color");
    ASSERT_EQ(p->ChildCount(), 2u);
    EXPECT_EQ(p->Child(1)->Name().str(), "color");
    EXPECT_EQ(p->Child(1)->Data.Value.str(), "red");
    EXPECT_EQ(session.Bar().PropertyEdit, "color");
}

} // namespace
} // namespace plimo
