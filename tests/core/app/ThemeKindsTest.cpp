#include "core/app/ThemeKinds.h"

#include <gtest/gtest.h>

namespace plimo {
namespace {

// Every kind is found again from each of its names, so the enums cannot drift apart.
TEST(ThemeKinds, EachNameLeadsBackToItsKind) {
    for (ThemeKind kind : {ThemeKind::Selectors, ThemeKind::Properties, ThemeKind::Values}) {
        const ThemeKindFacts& facts = FactsOf(kind);
        EXPECT_EQ(facts.kind, kind);
        EXPECT_EQ(ThemeKindOf(facts.focus), kind);
        EXPECT_EQ(ThemeKindOf(facts.findTarget), kind);
        EXPECT_EQ(ThemeKindOf(facts.dragOrigin), kind);
    }
}

TEST(ThemeKinds, OtherControlsHaveNoKind) {
    for (FocusArea area : {FocusArea::Project, FocusArea::CodeView, FocusArea::Other})
        EXPECT_EQ(ThemeKindOf(area), std::nullopt);
    for (FindTarget target : {FindTarget::None, FindTarget::ColorTree, FindTarget::FontTree,
                              FindTarget::FileTree, FindTarget::CodeView})
        EXPECT_EQ(ThemeKindOf(target), std::nullopt);
    for (DragOrigin origin : {DragOrigin::Project, DragOrigin::FileTree, DragOrigin::Other})
        EXPECT_EQ(ThemeKindOf(origin), std::nullopt);
}

} // namespace
} // namespace plimo
