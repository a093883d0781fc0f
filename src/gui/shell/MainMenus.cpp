/*
 * Builds the main window's menu bar, its tool bar list and the drop-down menus that hang on some
 * tool buttons, all from fixed lists of action ids. Each list is handed to ActionRegistry::fill,
 * which turns the ids into the registry's shared actions, so a command shows up in the menus, the
 * tool bar and a drop-down as one action. BuildMainMenus adds the top-level menus from left to
 * right and then puts the Shorthands sub-menu into the File menu. AttachToolButtonMenus finds its
 * buttons through the tool bar, so it must run after the tool bar has been filled from
 * MainToolBarIds.
 */
#include "gui/shell/MainMenus.h"

#include "gui/common/ActionRegistry.h"

#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

namespace plimo {

namespace {

// The main tool bar from left to right, where "-" is a separator. The four owners that
// AttachToolButtonMenus gives a drop-down (CSSReloadFile, CSSRemoveFile, CSSFindItem, HelpContens)
// must stay in this list, because a command without a button here silently gets no drop-down.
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
                                         "ToolbarsAction",
                                         "ActionPreview",
                                         "-",
                                         "CSSFindFirst",
                                         "CSSFindItem",
                                         "-",
                                         "IntegrationAction",
                                         "ActionOptions",
                                         "HelpContens"};

// The File menu. The Shorthands sub-menu is placed after "ReloadFromBakCopy", so renaming or
// removing that id moves the sub-menu to the end of the menu.
constexpr std::string_view kFileMenu[] = {"OpenFile",
                                          "CSSAddFile",
                                          "CSSAddDirectory",
                                          "-",
                                          "CSSSaveFile",
                                          "SavaAllAndReloadTB",
                                          "CSSReloadFile",
                                          "ReloadFromBakCopy",
                                          "-",
                                          "FormatFile",
                                          "KeepFileLayout",
                                          "-",
                                          "CSSReplaceFile",
                                          "CSSChangeRootDirectory",
                                          "CSSRemoveFile",
                                          "OpenRecycleBin",
                                          "-",
                                          "CSSClearProject",
                                          "-",
                                          "IntegrationAction",
                                          "-",
                                          "ExitAction"};

// The Edit menu. "MatchCase" and "WholeWord" also appear in the Find Next button's drop-down, as
// the same actions.
constexpr std::string_view kEditMenu[] = {
    "CopyAction",    "CutAction",        "PasteAction",       "-", "DeleteAction",
    "CSSDeleteItem", "CSSDeleteContent", "QuickDeleteAction", "-", "CSSFindFirst",
    "CSSFindItem",   "MatchCase",        "WholeWord"};

// The Item menu: adding, editing, reordering and expanding items, as separate groups.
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

// A sub-menu of the File menu, beside the commands that read files again.
constexpr std::string_view kShorthandsMenu[] = {"ShorthandsLossless", "ShorthandsAlways",
                                                "ShorthandsKeep"};

// The View menu.
constexpr std::string_view kViewMenu[] = {
    "ToolbarsAction", "ActionPreview", "-", "NextPage", "PreviousPage", "-", "ActionOptions"};

// The Help menu. "HelpContens" is also the tool button that carries the Help drop-down.
constexpr std::string_view kHelpMenu[] = {"HelpContens", "-", "About"};

// Adds one top-level menu named after title, for example "File" gives the object name "FileMenu",
// and fills it from ids in list order. Titles are used as they are, so they carry no "&" mnemonic.
QMenu* AddMenu(QMenuBar* bar, ActionRegistry& actions, const char* title,
               std::span<const std::string_view> ids) {
    QMenu* menu = bar->addMenu(QString::fromLatin1(title));
    menu->setObjectName(QString::fromLatin1(title) + QStringLiteral("Menu"));
    actions.fill(menu, ids);
    return menu;
}

// A sub-menu put right after the action of the given id (at the end without it).
void AddSubMenu(QMenu* menu, ActionRegistry& actions, const char* title,
                std::span<const std::string_view> ids, std::string_view after) {
    // The parent menu owns the sub-menu, so it is deleted together with the menu.
    auto* sub = new QMenu(QString::fromLatin1(title), menu);
    sub->setObjectName(QString::fromLatin1(title) + QStringLiteral("Menu"));
    actions.fill(sub, ids);
    // The entries are copied before the insertion, so that at + 1 still names the entry that
    // followed `after`. QList::value returns nullptr for an index past the end, and insertMenu
    // then appends. That covers both a missing `after` (at is -1) and an `after` that is the last
    // entry.
    const QList<QAction*> items = menu->actions();
    const qsizetype at = items.indexOf(actions.action(after));
    menu->insertMenu(at >= 0 ? items.value(at + 1) : nullptr, sub);
}

void AttachMenu(ActionRegistry& actions, QToolBar* toolBar, std::string_view owner,
                std::initializer_list<std::string_view> ids) {
    // Does nothing unless the owner action exists and the tool bar shows it as a QToolButton. A
    // command left out of the tool bar therefore gets no drop-down and no error.
    QAction* action = actions.action(owner);
    auto* button = action ? qobject_cast<QToolButton*>(toolBar->widgetForAction(action)) : nullptr;
    if (!button)
        return;
    // The button owns the menu, so the menu goes with the button, and the action itself stays a
    // plain entry in the main menus.
    auto* menu = new QMenu(button);
    // The string_view is not null-terminated, so its length is passed explicitly. "CSSFindItem"
    // gives "CSSFindItemMenu".
    menu->setObjectName(QString::fromLatin1(owner.data(), int(owner.size())) +
                        QStringLiteral("Menu"));
    actions.fill(menu, ids);
    button->setMenu(menu);
    // MenuButtonPopup keeps a click on the button's face running the action and opens the menu
    // only from the arrow.
    button->setPopupMode(QToolButton::MenuButtonPopup);
}

} // namespace

void AttachToolButtonMenus(ActionRegistry& actions, QToolBar* toolBar) {
    AttachMenu(actions, toolBar, "CSSReloadFile", {"ReloadFromBakCopy"});
    AttachMenu(actions, toolBar, "CSSRemoveFile", {"OpenRecycleBin"});
    AttachMenu(actions, toolBar, "CSSFindItem",
               {"MatchCase", "WholeWord", "-", "AutoSearch", "AutoFill"});
    // The Help drop-down lists HelpContens itself, so the contents are reachable both from the
    // button's face and from its menu.
    AttachMenu(actions, toolBar, "HelpContens", {"HelpContens", "About"});
}

std::span<const std::string_view> MainToolBarIds() {
    // The array is static, so the returned span stays valid for the whole run.
    return kToolBar;
}

void BuildMainMenus(QMenuBar* bar, ActionRegistry& actions) {
    // File comes first because the Shorthands sub-menu needs the File menu already filled to find
    // "ReloadFromBakCopy".
    QMenu* file = AddMenu(bar, actions, "File", kFileMenu);
    AddSubMenu(file, actions, "Shorthands", kShorthandsMenu, "ReloadFromBakCopy");
    AddMenu(bar, actions, "Edit", kEditMenu);
    AddMenu(bar, actions, "Item", kItemMenu);
    AddMenu(bar, actions, "View", kViewMenu);
    AddMenu(bar, actions, "Help", kHelpMenu);
}

} // namespace plimo
