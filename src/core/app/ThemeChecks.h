#pragma once

#include "core/app/Session.h"

namespace plimo {

// The user asks to change a theme item's check mark (a click on its check box or radio
// button). The change acts on the project:
// - property tree: an active rule is made first when there is none; a property checked
//   shows (or adds) its declaration, unchecked hides it; a value marked sets the value of
//   its property's declaration; a group passes its new state to its properties and groups;
// - selector tree: an active style sheet is made first when there is none; a selector
//   checked shows its hidden rules or adds a rule, unchecked hides its rules; a group passes
//   its new state to everything below it. A request for the state the item already has is
//   refused and locates the item's rules instead;
// - value sets: only values take a mark; the value goes into the value box and from there
//   into the active declaration.
// Afterwards the tree is synchronised again and the item is focused. Returns whether the
// change was taken (plain items, unmarking a radio button and requests during a
// synchronisation are refused).
bool CheckThemeNode(Session& session, ThemeKind kind, ThemeNode* node, CheckState newState);

// The double click: focuses, one after the other, the project items the focused theme item
// stands for (the active style's rules of a checked selector; the active rule's declarations
// of a property or of a value's property).
void LocateThemeItem(Session& session, ThemeKind kind);

// An in-place edit of a caption ended: the image is worked out again and the tree follows.
void ThemeNodeEdited(Session& session, ThemeKind kind, ThemeNode* node);

} // namespace plimo
