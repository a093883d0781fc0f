#pragma once

#include "core/app/Session.h"

namespace plimo {

// The value bar of the Values page: what is typed into its boxes edits the project live,
// making the rule or the declaration first when there is none.

// SelectorEdit changed: the active rule takes the text as its selector.
void SelectorEditChange(Session& session);
// PropertyEdit changed: the active declaration takes the text as its name.
void PropertyEditChange(Session& session);
// ValueEdit changed: the active declaration takes the text as its value.
void ValueEditChange(Session& session);

// The buttons before the boxes switch to the Selectors or the Properties page.
void SelectorToolButtonClick(Session& session);
void PropertyToolButtonClick(Session& session);

// The Selectors or the Properties page becomes visible: its tree follows the project.
void ShowSelectorsPage(Session& session);
void ShowPropertiesPage(Session& session);

} // namespace plimo
