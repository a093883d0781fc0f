#include "core/app/ArrangeCommands.h"
#include "core/project/LoadProgress.h"
#include "support/ProjectCommandsFixture.h"

#include <gtest/gtest.h>

namespace plimo {
namespace {

using namespace project_commands_fixture;

// A sheet of many rules in reverse order, so that sorting moves every one of them.
std::string ReversedRules(int count) {
    std::string text;
    for (int i = count - 1; i >= 0; --i)
        text += ".r" + std::to_string(10000 + i) + " { color: red; margin: 0 }\n";
    return text;
}

// What the window's progress watch would see: every report, and a stop at a chosen one.
struct Listener {
    std::vector<std::pair<std::size_t, std::size_t>> reports;
    std::size_t stopAt = 0; // the report (counted from 1) answered with a stop; 0 for none

    LoadProgress Answer() {
        return [this](std::size_t done, std::size_t total) {
            reports.emplace_back(done, total);
            return stopAt == 0 || reports.size() < stopAt;
        };
    }
};

TEST_F(ProjectCommands, SortOfManyItemsReportsProgressToTheEnd) {
    dir.Write("site/s.css", ReversedRules(2000));
    ProjectItem* s = File("s.css");
    const std::string before = Names(s);
    P().Focus(s);
    Listener listener;
    {
        ReadProgressScope scope(listener.Answer());
        SortItem(session);
    }
    ASSERT_GE(listener.reports.size(), 2u);
    for (std::size_t i = 0; i < listener.reports.size(); ++i) {
        EXPECT_EQ(listener.reports[i].second, 2000u);
        EXPECT_LE(listener.reports[i].first, 2000u);
        if (i > 0) {
            EXPECT_GT(listener.reports[i].first, listener.reports[i - 1].first);
        }
    }
    EXPECT_EQ(s->Child(0)->Name(), ".r10000");
    EXPECT_EQ(s->Child(1999)->Name(), ".r11999");
    EXPECT_EQ(s->Data.State, FileState::Modified);
}

// A stop anywhere during the sort leaves the items in the order the user had, the file
// unmodified and the tree whole.
TEST_F(ProjectCommands, SortStoppedLeavesTheOrderAsItWas) {
    dir.Write("site/s.css", ReversedRules(2000) + "/* last */\n");
    for (std::size_t stopAt : {1u, 2u, 5u, 8u}) {
        SCOPED_TRACE(stopAt);
        ProjectItem* s = File("s.css");
        P().SetState(s, FileState::Saved);
        const std::string before = Names(s);
        const std::string text = Text(s);
        P().Focus(s);
        Listener listener;
        listener.stopAt = stopAt;
        {
            ReadProgressScope scope(listener.Answer());
            SortItem(session);
        }
        EXPECT_EQ(listener.reports.size(), stopAt);
        EXPECT_EQ(Names(s), before);
        EXPECT_EQ(Text(s), text);
        EXPECT_EQ(s->ChildCount(), 2001u);
        EXPECT_EQ(s->Data.State, FileState::Saved);
        EXPECT_EQ(P().Focused(), s);
        P().Tree().Delete(s);
    }
}

TEST_F(ProjectCommands, FullExpandReportsProgressAndAStopKeepsWhatIsOpen) {
    dir.Write("site/s.css", ReversedRules(2000));
    ProjectItem* s = File("s.css");
    const auto expandedRules = [&] {
        std::size_t count = 0;
        s->ForEachChild([&](const ProjectItem* c) { count += c->Expanded ? 1 : 0; });
        return count;
    };

    P().Focus(s);
    Listener stopping;
    stopping.stopAt = 3;
    {
        ReadProgressScope scope(stopping.Answer());
        FullExpandProjectItem(session);
    }
    EXPECT_EQ(stopping.reports.size(), 3u);
    const std::size_t openAfterStop = expandedRules();
    EXPECT_GT(openAfterStop, 0u);
    EXPECT_LT(openAfterStop, 2000u);
    EXPECT_EQ(s->ChildCount(), 2000u);

    Listener listener;
    {
        ReadProgressScope scope(listener.Answer());
        FullExpandProjectItem(session);
    }
    ASSERT_GE(listener.reports.size(), 2u);
    // The sheet, its rules and their two declarations each.
    for (const auto& [done, total] : listener.reports) {
        EXPECT_EQ(total, 1u + 2000u * 3u);
        EXPECT_LE(done, total);
    }
    EXPECT_TRUE(s->Expanded);
    EXPECT_EQ(expandedRules(), 2000u);
}

// A stop while a file on the way is being read leaves that file unread, as opening it would.
TEST_F(ProjectCommands, FullExpandStoppedInAFileOnTheWayLeavesItUnread) {
    dir.Write("site/big.css", ReversedRules(3000));
    ProjectItem* big =
        AddFileItem(P(), dir / "site/big.css", site, InsertMode::LastChild, ItemKind::StyleSheet);
    ASSERT_FALSE(big->ContentLoaded);
    P().Focus(site); // focusing the file itself would read it
    Listener listener;
    listener.stopAt = 2; // the first report is the walk's, the next the read's
    {
        ReadProgressScope scope(listener.Answer());
        FullExpandProjectItem(session);
    }
    EXPECT_FALSE(big->ContentLoaded);
    EXPECT_EQ(big->ChildCount(), 0u);
    EXPECT_TRUE(main->ContentLoaded);
}

} // namespace
} // namespace plimo
