#pragma once

class QTabWidget;

namespace plimo {

class ActionRegistry;

// "Next Page" and "Previous Page" walk the window's pages round, whichever part of the
// window has the focus.
void ConnectPageKeys(ActionRegistry& actions, QTabWidget* pages);

} // namespace plimo
