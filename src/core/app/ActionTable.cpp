/*
 * Holds the main window's command table as compile-time data, with small lookups over it. Each row
 * pairs a stable id with a category, a caption, a "short|long" hint, a shortcut text and a
 * checkable flag, and rows sit in one static array grouped by category. MainActions and
 * ActionCategories hand out spans over the static arrays, and FindAction scans the rows for an id.
 * SplitHint and ShortcutKeys take apart a hint or shortcut text, and their results are views into
 * the text passed in. Given a row's texts, those views point into string literals and stay valid
 * for the whole run.
 */
#include "core/app/ActionTable.h"

#include <array>

namespace plimo {
namespace {

// Each category text is defined once here and used both by the rows below and by kCategories.
constexpr std::string_view kProject = "CSSFile";
constexpr std::string_view kClipboard = "Clipboard";
constexpr std::string_view kControl = "Control";
constexpr std::string_view kSearch = "Search";
constexpr std::string_view kInitialization = "Initialization";
constexpr std::string_view kSelectorTheme = "Selector theme";
constexpr std::string_view kPropertyTheme = "Property theme";
constexpr std::string_view kSetTheme = "Set theme";
constexpr std::string_view kPreview = "Preview";
constexpr std::string_view kCode = "Code";
constexpr std::string_view kApplication = "Application";
constexpr std::string_view kHelp = "Help";

// Class template argument deduction makes this a std::array of twelve string_views. A category
// used by new rows must also be added here, or ActionCategories will not list it.
constexpr std::array kCategories{kProject,        kClipboard,     kControl,       kSearch,
                                 kInitialization, kSelectorTheme, kPropertyTheme, kSetTheme,
                                 kPreview,        kCode,          kApplication,   kHelp};

// The texts are the program's own: users and the help pages know the commands by them.
// Their slips of spelling are mended where the user reads them; the ids keep theirs, as
// stored names do. A caption equal to the id is the command's name standing in for a
// caption it never had.
constexpr ActionInfo kActions[] = {
    // The project: files, items and their editing.
    {"OpenFile", kProject, "Open...", "Open File", "Ctrl+O", false},
    {"CSSAddFile", kProject, "Add File...",
     "Add File...|Adds a new file into the active possible item", "Alt+F", false},
    {"CSSAddDirectory", kProject, "Add Directory...",
     "Add Directory|Adds a new directory into the root", "Alt+D", false},
    {"CSSChangeRootDirectory", kProject, "Replace Directory", "", "", false},
    {"CSSReplaceFile", kProject, "Replace File", "", "", false},
    {"CSSSaveFile", kProject, "Save", "Save to File", "Ctrl+S", false},
    {"SavaAllAndReloadTB", kProject, "Save All and Reload", "Save All Changes and Reload", "",
     false},
    {"CSSReloadFile", kProject, "Reload", "Reload File", "Ctrl+R", false},
    {"ReloadFromBakCopy", kProject, "Reload from \".bak\" copy", "Reloads from \".bak\" copy",
     "Ctrl+B", false},
    {"CompactModeTB", kProject, "Compact mode", "|CSS compact mode", "", true},
    // Saving keeps each file's layout, or writes it whole in the editor's; Format rewrites
    // the active file in the editor's layout.
    {"KeepFileLayout", kProject, "Keep Each File's Layout",
     "|Saving writes what was not edited as it was read; unchecked, every file is written "
     "whole in the editor's layout",
     "", true},
    {"FormatFile", kProject, "Format", "Format|Rewrites the active file in the editor's layout",
     "Ctrl+Shift+F", false},
    // What becomes of shorthand declarations read from now on; one of the three is checked.
    {"ShorthandsLossless", kProject, "Split When Nothing Is Lost",
     "|Shorthands read become their longhands only when those set all that the shorthand sets", "",
     true},
    {"ShorthandsAlways", kProject, "Always Split",
     "|Shorthands read become the longhands of their words, even where that drops what the "
     "shorthand resets",
     "", true},
    {"ShorthandsKeep", kProject, "Keep Whole", "|Shorthands read stay as they are written", "",
     true},
    {"CSSRemoveFile", kProject, "Remove File to Trash", "", "", false},
    {"OpenRecycleBin", kProject, "Open Trash", "", "", false},
    {"CSSClearProject", kProject, "Clear Project", "Clear Project|Deletes all items in the project",
     "Ctrl+N", false},
    // The "Add" tool button is this command: it drops down the add menu, so it carries the
    // button's hint.
    {"AddAction", kProject, "Add", "Add|Add a new item", "Alt+Num++", false},
    {"CSSAddMedia", kProject, "Add Media...", "Adds a new media rule into the active stylesheet",
     "Alt+M", false},
    {"CSSAddSelector", kProject, "Add Selector",
     "Add Selector|Adds a new selector into the active possible item", "Alt+S", false},
    {"CSSAddProperty", kProject, "Add Property",
     "Add Property|Adds a new property into the active selector item", "Alt+P", false},
    {"CSSAddValue", kProject, "Value", "", "Alt+V", false},
    {"CSSAddComment", kProject, "Add Comment...",
     "Add Comment...|Adds a new comment into the active item", "Alt+C", false},
    {"QuicklyAddItem", kProject, "Quickly Add Item", "", "Alt+Ins", false},
    {"CSSEdit", kProject, "Change", "Change|Changes/edits the active item", "F2", false},
    {"CSSMediaEdit", kProject, "Media Edit", "", "", false},
    {"CSSSetFocus", kProject, "CSSSetFocus", "", "Esc", false},
    {"DeleteAction", kProject, "Delete", "Delete|Delete the active item", "Ctrl+Del", false},
    {"CSSDeleteItem", kProject, "Delete Item", "Delete Item|Deletes the active item", "", false},
    {"CSSDeleteContent", kProject, "Delete Content",
     "Delete Content|Deletes the active item content", "", false},
    {"CSSMoveUp", kProject, "Move Up", "Move Up", "Alt+Up", false},
    {"CSSMoveDown", kProject, "Move Down", "Move Down", "Alt+Down", false},
    {"CSSSort", kProject, "Sort Item", "Sort Item|Sorts item content", "Alt+A", false},
    {"ImportFormatMenuItem", kProject, "@import", "The @import rule", "", true},
    {"ImportantMenuItem", kProject, "! important", "", "", true},

    // Commands that act in whichever tree has the focus.
    // The Enter key of the main keyboard and of the keypad alike.
    {"TreeEditNode", kControl, "Edit Item", "Edits the focused item", "Return; Enter", false},
    {"QuickDeleteAction", kControl, "Delete Content / Item",
     "Deletes a item content, if content is empty - deletes item", "Alt+Del; Alt+Num+-", false},
    {"FullExpand", kControl, "Expand",
     "Expand|Expands the focused item and its subitems completely", "Ctrl+Num++", false},
    {"FullCollapse", kControl, "Collapse",
     "Collapse|Collapses the focused item and its subitems completely", "Ctrl+Num+-", false},
    {"ToolbarsAction", kControl, "Toolbars", "Toolbars|Displays toolbars", "F6", true},
    // The pages from anywhere in the window, the code view included (where Tab is a tab and
    // the tree hands the focus on to it); both keys of each that desktop programs use.
    {"NextPage", kControl, "Next Page", "|Shows the next page", "Ctrl+Tab; Ctrl+PgDown", false},
    {"PreviousPage", kControl, "Previous Page", "|Shows the previous page",
     "Ctrl+Shift+Tab; Ctrl+PgUp", false},

    {"CopyAction", kClipboard, "Copy", "", "Ctrl+Ins; Ctrl+C", false},
    {"PasteAction", kClipboard, "Paste", "", "Shift+Ins; Ctrl+V", false},
    {"CutAction", kClipboard, "Cut", "", "Shift+Del; Ctrl+X", false},
    {"CSSCopyItem", kClipboard, "CSSCopyItem", "", "", false},
    {"CSSCopyContent", kClipboard, "CSSCopyContent", "", "", false},

    {"CSSFindFirst", kSearch, "Find First",
     "Find First|Finds the active project item first in the active space", "Ctrl+F", false},
    {"CSSFindItem", kSearch, "Find Next",
     "Find Next|Finds the active project item next in the active space", "F3", false},
    {"MatchCase", kSearch, "Match Case", "", "", true},
    {"WholeWord", kSearch, "Whole Word", "", "", true},
    {"AutoSearch", kSearch, "Auto Search", "", "", true},
    {"AutoFill", kSearch, "Auto Fill", "", "", true},

    {"LoadSelectorsThemes", kInitialization, "LoadSelectorsThemes", "", "", false},
    {"LoadProtertiesThemes", kInitialization, "LoadProtertiesThemes", "", "", false},
    {"LoadSetsThemes", kInitialization, "LoadSetsThemes", "", "", false},
    {"LoadIcons", kInitialization, "LoadIcons", "", "", false},

    {"AddSelectorTheme", kSelectorTheme, "Theme", "|Adds a new selector theme", "", false},
    {"AddSelectorGroup", kSelectorTheme, "Group", "Adds a new group item", "", false},
    {"AddSelector", kSelectorTheme, "Selector", "|Adds a new selector item", "", false},
    {"DeleteSelectorItem", kSelectorTheme, "Item", "|Deletes the current item", "", false},
    {"DeleteContentSelectorItem", kSelectorTheme, "Content", "|Deletes the current item content",
     "", false},
    {"SetAsSelectorGroup", kSelectorTheme, "Group", "|Sets the group item type", "", true},
    {"SetAsSelector", kSelectorTheme, "Selector", "|Sets the selector item type", "", true},
    {"ChangeSelectorTheme", kSelectorTheme, "Theme", "", "", false},
    {"SaveSelectorTheme", kSelectorTheme, "Save Theme", "|Saves the current selector theme", "",
     false},
    {"ReloadSelectorTheme", kSelectorTheme, "Reload Theme", "|Reloads the current selector theme",
     "", false},
    // The menu's text: this caption is what the selector menu shows.
    {"PasteSelectors", kSelectorTheme, "Paste Selectors from Clipboard", "", "", false},

    {"AddPropertyTheme", kPropertyTheme, "Theme", "|Adds a new property theme", "", false},
    {"AddGroup", kPropertyTheme, "Group", "Adds a new group item", "", false},
    {"AddProperty", kPropertyTheme, "Property", "|Adds a new property item", "", false},
    {"AddValue", kPropertyTheme, "Value", "|Adds a new value item", "", false},
    {"DeletePropertyItem", kPropertyTheme, "Item", "|Deletes the current item", "", false},
    // Shown in the Delete menu beside "Item", so it reads "Content" there.
    {"DeleteContentPropertyItem", kPropertyTheme, "Content", "|Deletes the current item content",
     "", false},
    {"SetAsGroup", kPropertyTheme, "Group", "|Sets group item type", "", true},
    {"SetAsProperty", kPropertyTheme, "Property", "|Sets property item type", "", true},
    {"SetAsValue", kPropertyTheme, "Value", "|Sets value item type", "", true},
    {"ChangePropertyTheme", kPropertyTheme, "Theme", "|Changes the current property theme", "",
     false},
    {"SavePropertyTheme", kPropertyTheme, "Save Theme", "Saves the current property theme", "",
     false},
    {"ReloadPropertyTheme", kPropertyTheme, "Reload Theme", "Reload the current property theme", "",
     false},
    {"LoadValues", kPropertyTheme, "Load Values", "|Loads values into the current item", "", false},
    {"SaveValues", kPropertyTheme, "Save Values", "|Saves values of the current item", "", false},
    {"ClearValues", kPropertyTheme, "Clear Values", "|Clears values of the current item", "",
     false},
    {"PasteValues", kPropertyTheme, "Paste Values From Clipboard", "", "", false},
    {"SaveAsHTMLPage", kPropertyTheme, "Save as HTML Page", "", "", false},

    {"AddSetTheme", kSetTheme, "Theme", "", "", false},
    {"SaveSetTheme", kSetTheme, "Save Theme", "|Saves the current value theme", "", false},
    {"SetsAddValue", kSetTheme, "Value", "Adds a new value item", "", false},
    {"SetsDeleteItem", kSetTheme, "Item", "Deletes the current item", "", false},
    {"SetsDeleteContent", kSetTheme, "Content", "Deletes the current item content", "", false},
    {"SetsChangeTheme", kSetTheme, "Theme", "Changes values theme", "", false},
    {"SetsReloadTheme", kSetTheme, "Reload Theme", "Reload the current value theme", "", false},

    {"ActionPreview", kPreview, "Selector preview", "", "F8", true},
    // Their tool buttons show "Inblock" and "Intext"; in a menu they would be blank.
    {"BeforeAndAfterBlock", kPreview, "", "Before and After block", "F10", true},
    {"BeforeAndAfterText", kPreview, "", "Before and After text", "F11", true},
    {"HTMLStylePreview", kPreview, "HTMLStylePreview", "|Enables HTML predefined style", "F12",
     true},
    {"ReloadPreview", kPreview, "Reload preview", "Reload preview", "", false},

    {"Clear", kCode, "Clean source code", "Clear|Clear source code", "F9", false},
    // F11 toggles "Before and After text"; one key on two commands would fire neither, so
    // Clear Options is reached through its tool button only.
    {"ShowClearOptions", kCode, "Clear Options", "", "", false},
    // The clean-up's own settings on the code tool bar.
    {"Indent", kCode, "Indent", "Indent|Indents the cleaned mark-up", "", true},
    {"AutoIndent", kCode, "Auto Indent", "|Indents only where the mark-up allows it", "", true},
    {"IndentAttrib", kCode, "Indent Attributes", "|Puts each attribute on a line of its own", "",
     true},
    {"Wrap", kCode, "Wrap", "Wrap|Wraps the cleaned mark-up at the wrap column", "", true},
    // The tool button that drops down the strip commands.
    {"DeleteButton", kCode, "Delete", "Delete|Deletes parts of the mark-up", "", false},
    {"DeleteAllScripts", kCode, "Delete all scripts", "", "", false},
    {"DeleteAllControls", kCode, "Delete all controls", "", "", false},
    {"DeleteAllObjects", kCode, "Delete all objects", "", "", false},
    {"DeleteAllComments", kCode, "Delete all comments", "", "", false},
    {"DeleteAllClasses", kCode, "Delete all classes", "", "", false},
    {"DeleteAllImages", kCode, "Delete all images", "", "", false},
    {"DeleteAllML", kCode, "Delete all ML", "", "", false},
    {"CSSExcludeStyle", kCode, "Exclude style into external CSS file",
     "Exclude inner style from HTML to CSS file", "", false},
    {"SpecialsSymbols", kCode, "Specials Symbols", "Special symbols", "", true},
    {"Gutter", kCode, "Gutter", "Gutter", "", true},
    {"WrapEditor", kCode, "Wrap Editor", "Wrap editor", "", true},
    {"SelectAll", kCode, "Select All", "", "", false},
    {"CopyAsHTML", kCode, "Copy As HTML", "|Copies the colored code as an HTML page", "", false},

    {"ActionOptions", kApplication, "Options...", "", "Ctrl+Shift+F11", false},
    {"IntegrationAction", kApplication, "Integration", "", "", false},
    {"ExitAction", kApplication, "Exit", "", "Alt+X", false},

    {"HelpContens", kHelp, "Contents", "", "F1", false},
    {"About", kHelp, "About...", "", "", false},
};

} // namespace

// The span covers every row of kActions in table order. The array has static storage, so the span
// never dangles.
std::span<const ActionInfo> MainActions() {
    return kActions;
}

// A span over kCategories in the order they are written there. Like MainActions, it views static
// storage and copies nothing.
std::span<const std::string_view> ActionCategories() {
    return kCategories;
}

// Linear scan in table order with an exact, case-sensitive compare, so "openfile" does not find
// "OpenFile". The first row with the id wins, which is why ids must stay unique: a second row with
// the same id could never be found.
const ActionInfo* FindAction(std::string_view id) {
    for (const ActionInfo& info : kActions) {
        if (info.id == id) {
            return &info;
        }
    }
    // Reached only when no row's id matches.
    return nullptr;
}

// Example: "Add File...|Adds a new file into the active possible item" gives the tool tip "Add
// File..." and the status tip after the bar. "|CSS compact mode" gives an empty tool tip and the
// status tip "CSS compact mode". "Open File" has no bar and serves as both.
HintParts SplitHint(std::string_view hint) {
    // Only the first bar splits. Any later "|" stays inside the status tip.
    std::size_t bar = hint.find('|');
    if (bar == std::string_view::npos) {
        return {hint, hint};
    }
    // bar + 1 skips the bar itself, so a hint ending in "|" gets an empty status tip.
    return {hint.substr(0, bar), hint.substr(bar + 1)};
}

// Trace of "Ctrl+Ins; Ctrl+C": the separator is found at 8, so "Ctrl+Ins" is pushed and 10
// characters are dropped. The rest, "Ctrl+C", has no separator, so it is pushed whole and the loop
// ends with two keys.
std::vector<std::string_view> ShortcutKeys(std::string_view shortcut) {
    // The separator is a semicolon followed by a space, so "Ctrl+Ins;Ctrl+C" stays one key text.
    constexpr std::string_view kSeparator = "; ";
    std::vector<std::string_view> keys;
    // An empty shortcut never enters the loop and yields no keys. A trailing "; " leaves an empty
    // rest, so it adds no empty entry at the end.
    while (!shortcut.empty()) {
        std::size_t end = shortcut.find(kSeparator);
        // With end == npos, substr takes the whole remaining text as the last key.
        keys.push_back(shortcut.substr(0, end));
        if (end == std::string_view::npos) {
            break;
        }
        // Drops the key and its separator together, so the next search starts at the following
        // key.
        shortcut.remove_prefix(end + kSeparator.size());
    }
    return keys;
}

} // namespace plimo
