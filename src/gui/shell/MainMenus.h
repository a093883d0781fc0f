#pragma once

#include <span>
#include <string_view>

class QMenuBar;
class QToolBar;

namespace plimo {

class ActionRegistry;

// The main tool bar, left to right ("-" a separator). Commands whose part of the program is
// not built yet are left out rather than shown dead.
std::span<const std::string_view> MainToolBarIds();

// The menu bar: every command of the window reachable by mouse and keyboard. Menu titles
// carry no mnemonics: Alt with a letter belongs to the commands' own shortcuts.
void BuildMainMenus(QMenuBar* bar, ActionRegistry& actions);

// The drop-down menus of the tool buttons: Reload (from the ".bak" copy), Remove (the
// trash), Find Next (the search options) and Help (contents, about). They hang on the
// buttons, not on the actions, so that the same actions stay plain entries in the menus.
void AttachToolButtonMenus(ActionRegistry& actions, QToolBar* toolBar);

} // namespace plimo
