#include "core/app/ThemeWiring.h"

#include "core/themes/ThemeSync.h"
#include "support/ScriptedUi.h"

#include <gtest/gtest.h>
#include <memory>

namespace plimo {
namespace {

// The index lives with its session: no table shared between sessions, and wiring a
// session again keeps the index it has.
TEST(ThemeWiring, EachSessionKeepsItsOwnThemeIndex) {
    ScriptedUi uiA, uiB;
    Session a(uiA);
    auto b = std::make_unique<Session>(uiB);
    ThemeIndex* index = a.Themes();
    ASSERT_NE(index, nullptr);
    EXPECT_NE(b->Themes(), nullptr);
    EXPECT_NE(b->Themes(), index);
    ConnectThemes(a);
    EXPECT_EQ(a.Themes(), index);
    b.reset();
    EXPECT_EQ(a.Themes(), index);
}

} // namespace
} // namespace plimo
