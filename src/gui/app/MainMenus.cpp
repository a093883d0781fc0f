/*
 * Holds the command ids of the main tool bar and of the four menus as fixed lists, where "-"
 * stands for a separator. BuildMainMenus adds File, Edit, Item and Help to the menu bar in that
 * order and hands each list to ActionRegistry::fill, which turns the ids into the menu's entries.
 * MainToolBarIds only exposes the tool bar list, for its caller to fill.
 */
#include "gui/app/MainMenus.h"

#include "gui/app/ActionRegistry.h"

#include <QMenu>
#include <QMenuBar>

namespace plimo {

namespace {

// Read top to bottom here, shown left to right; the entries between two "-" form one group of
// buttons.
constexpr std::string_view kToolBar[] = {"CSSClearProject",
                                         "-",
                                         "OpenFile",
                                         "CSSSaveFile",
                                         "CSSReloadFile",
                                         "CSSRemoveFile",
                                         "-",
                                         "AddAction",
                                         "DeleteAction",
                                         "CSSEdit",
                                         "-",
                                         "CSSMoveUp",
                                         "CSSMoveDown",
                                         "-",
                                         "CSSSort",
                                         "-",
                                         "FullCollapse",
                                         "FullExpand",
                                         "-",
                                         "CopyAction",
                                         "PasteAction",
                                         "CutAction",
                                         "-",
                                         "CSSFindFirst",
                                         "CSSFindItem",
                                         "-",
                                         "HelpContens"};

constexpr std::string_view kFileMenu[] = {"OpenFile",
                                          "CSSAddFile",
                                          "CSSAddDirectory",
                                          "-",
                                          "CSSSaveFile",
                                          "SavaAllAndReloadTB",
                                          "CSSReloadFile",
                                          "ReloadFromBakCopy",
                                          "-",
                                          "CSSReplaceFile",
                                          "CSSChangeRootDirectory",
                                          "CSSRemoveFile",
                                          "OpenRecycleBin",
                                          "-",
                                          "CSSClearProject",
                                          "-",
                                          "ExitAction"};

// Same kind of list as the others, only wrapped several ids to a line; read it row by row, left to
// right, with each "-" a separator at that point.
constexpr std::string_view kEditMenu[] = {
    "CopyAction",    "CutAction",        "PasteAction",       "-", "DeleteAction",
    "CSSDeleteItem", "CSSDeleteContent", "QuickDeleteAction", "-", "CSSFindFirst",
    "CSSFindItem",   "MatchCase",        "WholeWord"};

constexpr std::string_view kItemMenu[] = {"CSSAddMedia",
                                          "CSSAddSelector",
                                          "CSSAddProperty",
                                          "CSSAddValue",
                                          "CSSAddComment",
                                          "QuicklyAddItem",
                                          "-",
                                          "CSSEdit",
                                          "CSSMediaEdit",
                                          "ImportFormatMenuItem",
                                          "ImportantMenuItem",
                                          "-",
                                          "CSSMoveUp",
                                          "CSSMoveDown",
                                          "CSSSort",
                                          "-",
                                          "FullExpand",
                                          "FullCollapse"};

constexpr std::string_view kHelpMenu[] = {"HelpContens", "-", "About"};

// Adds one titled menu and fills it from the list; the object name is the title plus "Menu", so
// "File" gives "FileMenu".
void AddMenu(QMenuBar* bar, ActionRegistry& actions, const char* title,
             std::span<const std::string_view> ids) {
    QMenu* menu = bar->addMenu(QString::fromLatin1(title));
    menu->setObjectName(QString::fromLatin1(title) + QStringLiteral("Menu"));
    actions.fill(menu, ids);
}

} // namespace

// Returns a view of a namespace-scope constexpr array, so the span stays valid for the whole run
// of the program.
std::span<const std::string_view> MainToolBarIds() {
    return kToolBar;
}

// The order of these calls is the order of the menus on the bar, left to right.
void BuildMainMenus(QMenuBar* bar, ActionRegistry& actions) {
    AddMenu(bar, actions, "File", kFileMenu);
    AddMenu(bar, actions, "Edit", kEditMenu);
    AddMenu(bar, actions, "Item", kItemMenu);
    AddMenu(bar, actions, "Help", kHelpMenu);
}

} // namespace plimo
