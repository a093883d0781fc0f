/*
 * Checks the table of main window commands: ids are unique single words, each key belongs to one
 * command, and categories are known and used. The captions, hints, keys and switch marks of many
 * commands are pinned to the texts the program shows. It also checks the helpers that split a hint
 * at its first bar and a shortcut text at its "; " separators.
 */
#include "core/app/ActionTable.h"

#include "support/Misspellings.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace plimo {
namespace {

// FindAction looks commands up by id, and the traces below name them by it. So an id must be a
// non-empty single word, and each may appear only once.
TEST(ActionTable, IdsAreUniqueNamesWithoutBlanks) {
    std::set<std::string_view> seen;
    for (const ActionInfo& info : MainActions()) {
        SCOPED_TRACE(std::string(info.id));
        EXPECT_FALSE(info.id.empty());
        EXPECT_EQ(info.id.find_first_of(" \t|-"), std::string_view::npos);
        // set::insert gives false for an id seen before, and the failure names that id through the
        // trace.
        EXPECT_TRUE(seen.insert(info.id).second) << "id given twice";
    }
}

// Every command lives in the main window, so a key may serve one command only: Qt fires
// neither of two actions that share a key.
TEST(ActionTable, EveryKeyBelongsToOneCommand) {
    // Maps each key text to the first command that claimed it. emplace keeps the first owner on a
    // clash, so it->second names the earlier command in the message.
    std::map<std::string_view, std::string_view> owner;
    for (const ActionInfo& info : MainActions()) {
        for (std::string_view key : ShortcutKeys(info.shortcut)) {
            SCOPED_TRACE(std::string(info.id) + " " + std::string(key));
            EXPECT_FALSE(key.empty());
            EXPECT_EQ(key.find(' '), std::string_view::npos) << "blank inside a key text";
            auto [it, added] = owner.emplace(key, info.id);
            EXPECT_TRUE(added) << "also the key of " << it->second;
        }
    }
}

TEST(ActionTable, EveryCategoryIsKnownAndUsed) {
    // Two passes. The first finds each command's category in the list of categories. The second
    // needs every listed category to hold at least one command, so neither an unlisted nor an
    // empty category passes.
    auto categories = ActionCategories();
    std::set<std::string_view> used;
    for (const ActionInfo& info : MainActions()) {
        SCOPED_TRACE(std::string(info.id));
        EXPECT_NE(std::find(categories.begin(), categories.end(), info.category), categories.end())
            << "unknown category \"" << info.category << "\"";
        used.insert(info.category);
    }
    for (std::string_view category : categories) {
        EXPECT_TRUE(used.count(category)) << "no command in \"" << category << "\"";
    }
}

TEST(ActionTable, SplitHintGivesToolTipAndStatusText) {
    struct Case {
        std::string_view hint, toolTip, statusTip;
    };
    // Text before the first bar is the tool tip and text after it is the status text. A hint
    // without a bar serves as both, and an empty side stays empty: "|Project Area" gives no tool
    // tip.
    const std::vector<Case> cases = {
        {"Save to File", "Save to File", "Save to File"},
        {"|Project Area", "", "Project Area"},
        {"Add Selector|Adds a new selector into the active possible item", "Add Selector",
         "Adds a new selector into the active possible item"},
        {"Toolbars|", "Toolbars", ""},
        {"", "", ""},
        // Only the first bar splits; the status text keeps any later one.
        {"a|b|c", "a", "b|c"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.hint));
        HintParts parts = SplitHint(c.hint);
        EXPECT_EQ(parts.toolTip, c.toolTip);
        EXPECT_EQ(parts.statusTip, c.statusTip);
    }
}

TEST(ActionTable, ShortcutKeysSplitsAlternatives) {
    using Keys = std::vector<std::string_view>;
    // An empty shortcut gives no keys at all, not one empty key.
    EXPECT_EQ(ShortcutKeys(""), Keys{});
    EXPECT_EQ(ShortcutKeys("F2"), Keys{"F2"});
    // Alternatives are parted by "; ", and neither key keeps the blank.
    EXPECT_EQ(ShortcutKeys("Ctrl+Ins; Ctrl+C"), (Keys{"Ctrl+Ins", "Ctrl+C"}));
    // "," and "+" belong to key texts: "Ctrl+Num++" is one key, not two.
    EXPECT_EQ(ShortcutKeys("Alt+Del; Alt+Num+-"), (Keys{"Alt+Del", "Alt+Num+-"}));
    // This text is Ctrl, the keypad mark "Num+" and the plus key itself, and it stays one key.
    EXPECT_EQ(ShortcutKeys("Ctrl+Num++"), Keys{"Ctrl+Num++"});
}

// The keyboard of the main window, in Qt's portable key texts. Keypad keys carry "Num+";
// the plain Enter key is "Return" ("Enter" is the keypad's).
TEST(ActionTable, MainWindowKeyboard) {
    struct Case {
        std::string_view id, shortcut;
    };
    const std::vector<Case> cases = {
        {"CSSClearProject", "Ctrl+N"},
        {"OpenFile", "Ctrl+O"},
        {"CSSSaveFile", "Ctrl+S"},
        {"CSSReloadFile", "Ctrl+R"},
        {"ReloadFromBakCopy", "Ctrl+B"},
        {"CopyAction", "Ctrl+Ins; Ctrl+C"},
        {"PasteAction", "Shift+Ins; Ctrl+V"},
        {"CutAction", "Shift+Del; Ctrl+X"},
        {"DeleteAction", "Ctrl+Del"},
        {"QuickDeleteAction", "Alt+Del; Alt+Num+-"},
        {"CSSAddDirectory", "Alt+D"},
        {"CSSAddFile", "Alt+F"},
        {"CSSAddMedia", "Alt+M"},
        {"CSSAddSelector", "Alt+S"},
        {"CSSAddProperty", "Alt+P"},
        {"CSSAddValue", "Alt+V"},
        {"CSSAddComment", "Alt+C"},
        {"QuicklyAddItem", "Alt+Ins"},
        {"AddAction", "Alt+Num++"},
        {"CSSEdit", "F2"},
        {"TreeEditNode", "Return; Enter"},
        {"CSSSetFocus", "Esc"},
        {"CSSSort", "Alt+A"},
        {"CSSMoveUp", "Alt+Up"},
        {"CSSMoveDown", "Alt+Down"},
        {"FullExpand", "Ctrl+Num++"},
        {"FullCollapse", "Ctrl+Num+-"},
        {"CSSFindFirst", "Ctrl+F"},
        {"CSSFindItem", "F3"},
        {"HelpContens", "F1"},
        {"ToolbarsAction", "F6"},
        {"ActionPreview", "F8"},
        {"Clear", "F9"},
        {"BeforeAndAfterBlock", "F10"},
        // F11 goes to the first command that has it; Clear Options keeps no key.
        {"BeforeAndAfterText", "F11"},
        {"ShowClearOptions", ""},
        {"HTMLStylePreview", "F12"},
        {"ActionOptions", "Ctrl+Shift+F11"},
        {"ExitAction", "Alt+X"},
        {"NextPage", "Ctrl+Tab; Ctrl+PgDown"},
        {"PreviousPage", "Ctrl+Shift+Tab; Ctrl+PgUp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id));
        const ActionInfo* info = FindAction(c.id);
        // ASSERT ends a case on a missing id before the null pointer is read, and SCOPED_TRACE
        // names that id.
        ASSERT_NE(info, nullptr);
        // The whole shortcut text is compared, so the order of alternatives counts: "Ctrl+C;
        // Ctrl+Ins" would fail.
        EXPECT_EQ(info->shortcut, c.shortcut);
    }
}

// Users, the help pages and the status bar know the commands by these texts, so they stay
// as the program has always written them; only slips of spelling are mended, and the ids
// keep theirs.
TEST(ActionTable, TextsAreThoseTheProgramShows) {
    struct Case {
        std::string_view id, caption, hint;
    };
    // A caption may be empty or equal to the id, as for "CSSSetFocus". A hint may start with a
    // bar, which leaves it no tool tip.
    const std::vector<Case> cases = {
        {"CSSAddFile", "Add File...", "Add File...|Adds a new file into the active possible item"},
        {"SavaAllAndReloadTB", "Save All and Reload", "Save All Changes and Reload"},
        {"ReloadFromBakCopy", "Reload from \".bak\" copy", "Reloads from \".bak\" copy"},
        {"DeletePropertyItem", "Item", "|Deletes the current item"},
        {"SaveSetTheme", "Save Theme", "|Saves the current value theme"},
        {"QuickDeleteAction", "Delete Content / Item",
         "Deletes a item content, if content is empty - deletes item"},
        {"HelpContens", "Contents", ""},
        {"LoadProtertiesThemes", "LoadProtertiesThemes", ""},
        {"CompactModeTB", "Compact mode", "|CSS compact mode"},
        {"CSSAddValue", "Value", ""},
        {"CSSSetFocus", "CSSSetFocus", ""},
        {"FullExpand", "Expand", "Expand|Expands the focused item and its subitems completely"},
        {"BeforeAndAfterBlock", "", "Before and After block"},
        // In a menu the command reads as its menu item does.
        {"DeleteContentPropertyItem", "Content", "|Deletes the current item content"},
        {"PasteSelectors", "Paste Selectors from Clipboard", ""},
        {"ImportFormatMenuItem", "@import", "The @import rule"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id));
        const ActionInfo* info = FindAction(c.id);
        ASSERT_NE(info, nullptr);
        // Caption and hint are compared whole, so a changed status text after the bar also fails.
        EXPECT_EQ(info->caption, c.caption);
        EXPECT_EQ(info->hint, c.hint);
    }
}

// Captions and hints are what the user reads: no known slip of spelling is left in them,
// while the ids keep theirs ("HelpContens", "LoadProtertiesThemes").
TEST(ActionTable, CaptionsAndHintsAreSpelledRight) {
    for (const ActionInfo& info : MainActions()) {
        SCOPED_TRACE(std::string(info.id));
        EXPECT_EQ(MisspellingsIn(info.caption), std::vector<std::string>{}) << info.caption;
        EXPECT_EQ(MisspellingsIn(info.hint), std::vector<std::string>{}) << info.hint;
    }
    // The id "HelpContens" must still be found. The checker itself must also catch both slips in a
    // sample text, so a checker that reports nothing cannot let the loop above pass.
    EXPECT_NE(FindAction("HelpContens"), nullptr);
    EXPECT_EQ(MisspellingsIn("Contens|the currnet Item"),
              (std::vector<std::string>{"Contens", "currnet"}));
}

TEST(ActionTable, SwitchesAreCheckable) {
    // Comparing whole sets fails both for a switch that lost its check mark and for a command that
    // gained one.
    const std::set<std::string_view> expected = {
        "CompactModeTB",
        "ImportFormatMenuItem",
        "ImportantMenuItem",
        "ToolbarsAction",
        "MatchCase",
        "WholeWord",
        "AutoSearch",
        "AutoFill",
        "SetAsSelectorGroup",
        "SetAsSelector",
        "SetAsGroup",
        "SetAsProperty",
        "SetAsValue",
        "ActionPreview",
        "BeforeAndAfterBlock",
        "BeforeAndAfterText",
        "HTMLStylePreview",
        "ShorthandsLossless",
        "ShorthandsAlways",
        "ShorthandsKeep",
        "Indent",
        "AutoIndent",
        "IndentAttrib",
        "Wrap",
        "SpecialsSymbols",
        "Gutter",
        "WrapEditor",
        "KeepFileLayout",
    };
    std::set<std::string_view> checkable;
    for (const ActionInfo& info : MainActions()) {
        // Only commands marked checkable are gathered; the order of MainActions does not matter to
        // a set.
        if (info.checkable) {
            checkable.insert(info.id);
        }
    }
    EXPECT_EQ(checkable, expected);
}

// Everything the main tool bar and its drop-down menus hold.
TEST(ActionTable, MainToolBarCommandsExist) {
    // The list holds drop-down members such as "MatchCase" and "AutoSearch", not only the buttons.
    for (std::string_view id :
         {"CSSClearProject",   "OpenFile",      "CSSSaveFile",    "CSSReloadFile",
          "ReloadFromBakCopy", "CSSRemoveFile", "OpenRecycleBin", "AddAction",
          "CSSAddDirectory",   "CSSAddFile",    "CSSAddMedia",    "CSSAddSelector",
          "CSSAddProperty",    "CSSAddComment", "DeleteAction",   "CSSEdit",
          "CSSMoveUp",         "CSSMoveDown",   "CSSSort",        "FullCollapse",
          "FullExpand",        "CopyAction",    "PasteAction",    "CutAction",
          "ToolbarsAction",    "ActionPreview", "CSSFindFirst",   "CSSFindItem",
          "MatchCase",         "WholeWord",     "AutoSearch",     "AutoFill",
          "IntegrationAction", "ActionOptions", "HelpContens",    "About"}) {
        EXPECT_NE(FindAction(id), nullptr) << id;
    }
    // An unknown id and the empty id give null rather than some entry.
    EXPECT_EQ(FindAction("NoSuchAction"), nullptr);
    EXPECT_EQ(FindAction(""), nullptr);
}

} // namespace
} // namespace plimo
