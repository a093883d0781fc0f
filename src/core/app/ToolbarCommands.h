#pragma once

#include "core/app/Session.h"

#include <string>
#include <string_view>

namespace plimo {

// What the buttons of the theme tool bars do. Each click gets the state the button has
// toggled to; the theme item the click acted on is focused in its tree and returned
// (nullptr when none was found), so that the widget can show it.

// The first selector or group of the selector tree, in tree order, captioned selector
// (any case).
ThemeNode* FindSelectorButtonNode(const ThemeTree& selectors, std::string_view selector);
// The first group or property of the property tree captioned name, or value whose caption
// is value below a property or group captioned name (any case).
ThemeNode* FindDeclarationButtonNode(const ThemeTree& space, std::string_view name,
                                     std::string_view value);

// Down: the rule is shown again or added to the active style (a style sheet and a rule are
// made when there is none). Up: the style's rules with the selector are hidden. The
// selector preview follows and the active file is marked modified.
ThemeNode* SelectorButtonClick(Session& session, const std::string& selector, bool down);

// The left mouse button went down on a declaration button: there is an active rule from
// now on.
void DeclarationButtonPressed(Session& session);

// Down: the active rule gets the declaration name: value (the value set in its first
// declaration of that name, or a new one); without a value the property is checked, which
// shows or adds it. Up: the property is unchecked, which hides its declarations. The
// selector preview follows.
ThemeNode* DeclarationButtonClick(Session& session, const std::string& name,
                                  const std::string& value, bool down);

} // namespace plimo
