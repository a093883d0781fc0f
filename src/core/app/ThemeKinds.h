#pragma once

#include "core/app/DropCommands.h"
#include "core/app/FindCommands.h"
#include "core/app/Session.h"
#include "core/themes/SpaceData.h"

#include <array>
#include <optional>

namespace plimo {

// What a theme kind is called in each of the session's enums. The focus areas, find
// targets and drag origins name other controls too; their theme-tree values are read from
// this one table rather than switched over in each command.
struct ThemeKindFacts {
    ThemeKind kind;
    FocusArea focus;
    FindTarget findTarget;
    DragOrigin dragOrigin;
    MainPage page;
};

inline constexpr std::array<ThemeKindFacts, 3> ThemeKinds{{
    {ThemeKind::Selectors, FocusArea::SelectorTree, FindTarget::SelectorTree,
     DragOrigin::SelectorTree, MainPage::Selectors},
    {ThemeKind::Properties, FocusArea::SpaceTree, FindTarget::SpaceTree, DragOrigin::SpaceTree,
     MainPage::Properties},
    {ThemeKind::Values, FocusArea::ValueTree, FindTarget::ValueTree, DragOrigin::ValueTree,
     MainPage::Values},
}};

static_assert(ThemeKinds[0].kind == ThemeKind::Selectors &&
              ThemeKinds[1].kind == ThemeKind::Properties &&
              ThemeKinds[2].kind == ThemeKind::Values);

// The row of the kind; ThemeKind's values are the rows' positions.
constexpr const ThemeKindFacts& FactsOf(ThemeKind kind) {
    return ThemeKinds[static_cast<std::size_t>(kind)];
}

// The theme kind whose tree the value names, if it names one.
template <typename Value, typename Field>
constexpr std::optional<ThemeKind> ThemeKindWhere(Field ThemeKindFacts::*field, Value value) {
    for (const ThemeKindFacts& facts : ThemeKinds)
        if (facts.*field == value)
            return facts.kind;
    return std::nullopt;
}

inline std::optional<ThemeKind> ThemeKindOf(FocusArea area) {
    return ThemeKindWhere(&ThemeKindFacts::focus, area);
}
inline std::optional<ThemeKind> ThemeKindOf(FindTarget target) {
    return ThemeKindWhere(&ThemeKindFacts::findTarget, target);
}
inline std::optional<ThemeKind> ThemeKindOf(DragOrigin origin) {
    return ThemeKindWhere(&ThemeKindFacts::dragOrigin, origin);
}

} // namespace plimo
