#pragma once

#include <span>
#include <string_view>

class QMenuBar;

namespace plimo {

class ActionRegistry;

// The main tool bar, left to right ("-" a separator). Commands whose part of the program is
// not built yet are left out rather than shown dead.
std::span<const std::string_view> MainToolBarIds();

// The menu bar: every command of the window reachable by mouse and keyboard. Menu titles
// carry no mnemonics: Alt with a letter belongs to the commands' own shortcuts.
void BuildMainMenus(QMenuBar* bar, ActionRegistry& actions);

} // namespace plimo
