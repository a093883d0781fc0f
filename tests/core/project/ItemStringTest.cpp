/*
 * Tests ItemString, a text holder that keeps short texts inline and longer ones elsewhere. It can
 * also point into a SharedText, which stays alive while any holder refers to it. The tests run
 * copy, move, assignment and append over texts on both sides of the inline capacity, including a
 * holder assigned from a view of its own text. A fixture parses style text into one sheet of a
 * project and checks that the items keep their names and values while comments are cut out, other
 * items are deleted and values are edited.
 */
#include "core/project/ItemString.h"

#include "core/project/Project.h"
#include "core/project/StyleTextParser.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace plimo {
namespace {

// Texts on both sides of the inline limit, so that both ways of holding them are used.
TEST(ItemString, HoldsTextsOfEveryLength) {
    // The last text holds a NUL, so its size must come from the view rather than from a
    // terminator. kInlineCapacity and kInlineCapacity + 1 meet the inline limit from both sides.
    for (const std::string& text :
         std::vector<std::string>{"", "a", std::string(ItemString::kInlineCapacity, 'x'),
                                  std::string(ItemString::kInlineCapacity + 1, 'y'),
                                  std::string(100000, 'z') + '\0' + "after a NUL"}) {
        ItemString s(text);
        EXPECT_EQ(s.View(), text);
        ItemString copy = s;
        ItemString moved = std::move(s);
        EXPECT_EQ(copy.View(), text);
        EXPECT_EQ(moved.View(), text);
        // A moved-from holder must read as empty rather than keep its text.
        EXPECT_TRUE(s.empty());
        copy = moved;
        EXPECT_EQ(copy.View(), text);
    }
}

// Appending and assigning a part of the text itself must not read bytes already let go.
TEST(ItemString, AssignsFromItsOwnText) {
    ItemString s("a text well beyond the inline limit");
    // The view points into the holder's own out-of-line storage, so its bytes must be taken before
    // that storage is let go.
    s = s.View().substr(2, 20);
    EXPECT_EQ(s.View(), "text well beyond the");
    // Appends a view of itself: the source bytes sit in the very buffer that is being grown.
    s += s.View();
    EXPECT_EQ(s.View(), "text well beyond thetext well beyond the");
    s = s.View().substr(0, 4);
    EXPECT_EQ(s.View(), "text");
    s += " and more than fourteen";
    EXPECT_EQ(s.View(), "text and more than fourteen");
}

TEST(ItemString, PointsIntoASharedTextUntilTheLastHolderGoes) {
    SharedText* text = SharedText::Adopt("prefix: a view of more than fourteen bytes");
    std::string_view whole(text->Bytes(), text->Size());
    ItemString view(text, whole.substr(8));
    ItemString inlined(text, whole.substr(0, 6));
    ItemString outside(text, std::string_view("not from the shared text at all"));
    text->Unref(); // the holders keep it
    // Same address: the long piece of the shared text is held in place rather than copied.
    EXPECT_EQ(view.View().data(), whole.data() + 8);
    EXPECT_EQ(view.View(), "a view of more than fourteen bytes");
    EXPECT_EQ(inlined.View(), "prefix");
    EXPECT_EQ(outside.View(), "not from the shared text at all");
    // The copy must keep reading the shared text after the original is reassigned to a short text
    // of its own.
    ItemString copy = view;
    view = "edited";
    EXPECT_EQ(copy.View(), "a view of more than fourteen bytes");
}

// Items read from a sheet point into its text: the tokenizer cuts comments out of that text
// while reading, and items outlive the reading and each other.
class SharedSheetText : public ::testing::Test {
protected:
    void SetUp() override {
        CSSData dir;
        dir.Kind = ItemKind::Directory;
        dir.Name = "/tmp/";
        CSSData file;
        file.Kind = ItemKind::StyleSheet;
        file.Name = "style.css";
        sheet = project.Tree().AddChild(project.Tree().AddChild(nullptr, dir), file);
    }

    // Lists name|value for every item that is not a file or a directory, in the order Walk visits
    // them.
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        project.Tree().Walk([&](const ProjectItem* item) {
            if (item->IsKind(FileKinds + DirectoryKind))
                return true;
            out.push_back(item->Name().str() + "|" + item->Data.Value.str());
            return true;
        });
        return out;
    }

    Project project;
    ProjectItem* sheet = nullptr;
};

TEST_F(SharedSheetText, CommentsCutFromTheTextLeaveEarlierItemsWhole) {
    ParseStyleText(project, sheet,
                   ".navigation-bar > .item { background-image : url(\"a;b.png\") /* the icon */ ;"
                   " border-top-left-radius: 0.375rem } /* a comment longer than fourteen */"
                   " .footer-links  a:hover{text-decoration-line:underline}");
    // Comments become items with an empty value, and the comment inside the first rule is listed
    // before that rule's declarations. The url keeps the ';' inside its quotes, and the double
    // blank in the last selector becomes one.
    EXPECT_EQ(Texts(), (std::vector<std::string>{
                           ".navigation-bar > .item|", "/* the icon */|",
                           "background-image|url(\"a;b.png\")", "border-top-left-radius|0.375rem",
                           "/* a comment longer than fourteen */|", ".footer-links a:hover|",
                           "text-decoration-line|underline"}));
}

TEST_F(SharedSheetText, ItemsKeepTheirTextWhenOthersGoOrChange) {
    ParseStyleText(project, sheet,
                   ".first-rule-of-the-sheet{grid-template-columns:repeat(12, minmax(0, 1fr))}"
                   ".second-rule-of-the-sheet{transition-timing-function:ease-in-out}");
    ProjectItem* first = sheet->Child(0);
    ProjectItem* declaration = sheet->Child(1)->Child(0);
    // Copied before the edit and the deletions; at the end the copy must still read both of its
    // texts.
    CSSData copied = declaration->Data;
    declaration->Data.Value = "cubic-bezier(0.4, 0, 0.2, 1)";
    project.Tree().Delete(first);
    // After the first deletion the second rule is child 0, so this call leaves the sheet empty.
    project.Tree().Delete(sheet->Child(0));
    EXPECT_TRUE(Texts().empty());
    EXPECT_EQ(copied.Name.View(), "transition-timing-function");
    EXPECT_EQ(copied.Value.View(), "ease-in-out");
}

} // namespace
} // namespace plimo
