/*
 * Maps action identifiers to picture numbers in the tool image strip through one constant table.
 * ActionImages hands out the whole table, and ToolImageOf searches it one entry at a time. Several
 * identifiers share a number when they do the same thing in different trees. The numbers that
 * dialogs also use come from the ToolImage constants, so the table and the dialogs cannot disagree
 * on those.
 */
#include "core/app/ActionImages.h"

namespace plimo {
namespace {

// Commands that do the same thing in different trees share one picture.
constexpr ActionImage kImages[] = {
    {"OpenFile", 0},
    {"CSSSaveFile", 1},
    {"DeleteAction", ToolImage::Delete},
    {"DeleteButton", ToolImage::Delete},
    {"CSSReloadFile", 3},
    {"CutAction", ToolImage::Cut},
    {"CopyAction", ToolImage::Copy},
    {"CSSCopyItem", ToolImage::Copy},
    {"CSSCopyContent", ToolImage::Copy},
    {"PasteAction", ToolImage::Paste},
    {"CSSAddFile", 7},
    {"CSSAddDirectory", 8},
    {"CSSRemoveFile", 9},
    {"AddAction", 10},
    {"CSSClearProject", ToolImage::Clear},
    {"CSSEdit", 12},
    {"CSSMoveUp", 13},
    {"CSSMoveDown", 14},
    {"CSSSort", 15},
    {"FullCollapse", 16},
    {"About", ToolImage::About},
    {"FullExpand", 18},
    {"ToolbarsAction", 19},
    {"ActionPreview", 20},
    {"CSSFindFirst", 21},
    {"CSSFindItem", 22},
    {"CSSAddMedia", 23},
    {"CSSAddSelector", 24},
    {"CSSAddProperty", 25},
    {"CSSAddValue", 26},
    {"CSSAddComment", 27},
    {"QuicklyAddItem", 28},
    {"SavaAllAndReloadTB", 29},
    {"ReloadFromBakCopy", 30},
    {"CompactModeTB", 31},
    {"OpenRecycleBin", 32},
    {"CSSDeleteItem", 33},
    {"CSSDeleteContent", 34},
    {"QuickDeleteAction", 35},
    {"HelpContens", 36},
    {"ExitAction", 37},
    {"TreeEditNode", 38},
    {"ImportFormatMenuItem", 39},
    {"ImportantMenuItem", 40},
    {"CSSReplaceFile", 41},
    {"Clear", 42},
    {"ShowClearOptions", ToolImage::ClearOptions},
    {"MatchCase", 44},
    {"WholeWord", 45},
    {"ActionOptions", ToolImage::Options},
    {"AutoSearch", 47},
    {"AutoFill", 48},
    {"AddSelectorTheme", 49},
    {"AddPropertyTheme", 49},
    {"AddSetTheme", 49},
    {"AddSelectorGroup", 50},
    {"AddGroup", 50},
    {"AddSelector", 51},
    {"AddProperty", 52},
    {"AddValue", 53},
    {"SetsAddValue", 53},
    {"DeleteSelectorItem", 54},
    {"DeletePropertyItem", 54},
    {"SetsDeleteItem", 54},
    {"SaveSelectorTheme", 55},
    {"SavePropertyTheme", 55},
    {"SaveSetTheme", 55},
    {"ReloadSelectorTheme", 56},
    {"ReloadPropertyTheme", 56},
    {"SetsReloadTheme", 56},
    {"PasteSelectors", 57},
    {"PasteValues", 57},
    {"SaveAsHTMLPage", 58},
    {"LoadValues", 59},
    {"SaveValues", 60},
    {"ClearValues", 61},
    {"BeforeAndAfterBlock", 62},
    {"BeforeAndAfterText", 63},
    {"IntegrationAction", ToolImage::Integration},
    {"HTMLStylePreview", 65},
    {"CSSChangeRootDirectory", 66},
    {"CSSMediaEdit", 67},
    {"ChangeSelectorTheme", 68},
    {"ChangePropertyTheme", 68},
    {"SetsChangeTheme", 68},
    {"SetAsSelectorGroup", 69},
    {"SetAsGroup", 69},
    {"SetAsSelector", 70},
    {"SetAsProperty", 71},
    {"SetAsValue", 72},
    {"DeleteContentSelectorItem", 73},
    {"DeleteContentPropertyItem", 73},
    {"SetsDeleteContent", 73},
};

} // namespace

// The span views the static array directly, so it stays valid for the whole program and lists the
// entries in table order. The same number can appear in more than one entry.
std::span<const ActionImage> ActionImages() {
    return kImages;
}

// Compares identifiers exactly and case-sensitively, and returns the first match. An identifier
// absent from the table gives -1, so callers must check for it before indexing the strip.
int ToolImageOf(std::string_view actionId) {
    for (const ActionImage& entry : kImages)
        if (entry.id == actionId)
            return entry.image;
    return -1;
}

} // namespace plimo
