#pragma once

#include "core/app/Session.h"

#include <functional>
#include <string>
#include <string_view>

namespace plimo {

// What the value picker pages do to the project, through the value bar's own path.

// A picked text goes into the value box and from there into the active declaration (made
// when there is none); an empty property box gets defaultProperty ("color" for colors).
void WritePickedValue(Session& session, const std::string& text,
                      const std::string& defaultProperty);

// Switching to a picker page: a focused declaration that fits stays; otherwise the first
// visible fitting declaration of the same rule (or of the focused rule) takes the focus,
// and without one the rule itself. Other items stay focused.
void FocusFittingDeclaration(Session& session,
                             const std::function<bool(std::string_view name)>& fits);
// The same, for pages that look at the whole declaration (its value too).
void FocusFittingItem(Session& session, const std::function<bool(const ProjectItem&)>& fits);

} // namespace plimo
