/*
 * Tests FileSortState, which orders listing rows for the file picker. Folders come before files in
 * every case shown, the chosen column decides next, and the row id breaks remaining ties, so the
 * order never depends on input position. HeaderClick cycles a column through ascending, descending
 * and off. Sorted applies Less through std::stable_sort and joins the names so a whole order
 * compares as one string.
 */
#include "core/pickers/FileSort.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace plimo {
namespace {

FileSortKey File(const std::string& name, std::uint64_t size, std::int64_t stamp,
                 std::int64_t timeOfDay, std::int64_t id) {
    FileSortKey key;
    key.name = name;
    key.size = size;
    key.stamp = stamp;
    key.timeOfDay = timeOfDay;
    key.id = id;
    return key;
}

FileSortKey Folder(const std::string& name, std::int64_t id) {
    FileSortKey key = File(name, 0, 0, 0, id);
    key.folder = true;
    return key;
}

std::string Sorted(std::vector<FileSortKey> rows, const FileSortState& state) {
    std::stable_sort(rows.begin(), rows.end(),
                     [&](const FileSortKey& a, const FileSortKey& b) { return state.Less(a, b); });
    std::string out;
    for (const FileSortKey& row : rows)
        out += (out.empty() ? "" : " ") + row.name;
    return out;
}

// Listed in this order (the ids); times: b.css is the newest, a.htm the latest in the day.
const std::vector<FileSortKey> kRows = {
    File("b.css", 300, 3000, 500, 1),  File("a.htm", 20, 1000, 900, 2), Folder("zeta", 3),
    File("a.css", 1000, 2000, 100, 4), File("README", 5, 1500, 300, 5), Folder("Alpha", 6),
};

TEST(FileSort, FoldersFirstInEveryColumnAndDirection) {
    struct Case {
        int column;
        bool descending;
        bool byExtension;
        const char* order;
    };
    // Column -1 keeps id order, 0 compares names ignoring case (a.htm before b.css before README),
    // 1 is size, 2 the stamp and 3 the time of day. Folders have zero sizes and times, so in those
    // columns they fall back to id order: zeta before Alpha.
    const std::vector<Case> cases = {
        {-1, false, false, "zeta Alpha b.css a.htm a.css README"},
        {0, false, false, "Alpha zeta a.css a.htm b.css README"},
        {0, true, false, "zeta Alpha README b.css a.htm a.css"},
        // By extension: "" first, then css before htm, names breaking the tie.
        {0, false, true, "Alpha zeta README a.css b.css a.htm"},
        {1, false, false, "zeta Alpha README a.htm b.css a.css"},
        {1, true, false, "zeta Alpha a.css b.css a.htm README"},
        {2, false, false, "zeta Alpha a.htm README a.css b.css"},
        {3, false, false, "zeta Alpha a.css README b.css a.htm"},
        {3, true, false, "zeta Alpha a.htm b.css README a.css"},
    };
    for (const Case& c : cases) {
        FileSortState state;
        state.column = c.column;
        state.descending = c.descending;
        state.byExtension = c.byExtension;
        EXPECT_EQ(Sorted(kRows, state), c.order) << c.column << c.descending << c.byExtension;
    }
}

TEST(FileSort, SortByExtensionOrdersCssBeforeHtm) {
    FileSortState state;
    state.column = 0;
    state.byExtension = true;
    EXPECT_EQ(
        Sorted({File("a.htm", 0, 0, 0, 1), File("b.css", 0, 0, 0, 2), File("a.css", 0, 0, 0, 3)},
               state),
        "a.css b.css a.htm");
}

// Clicking one column three times goes ascending, descending, then off at -1; any other column
// starts ascending.
TEST(FileSort, HeaderClicksCycleAscendingDescendingNone) {
    FileSortState state;
    struct Step {
        int click;
        int column;
        bool descending;
    };
    for (const Step& s :
         {Step{2, 2, false}, Step{2, 2, true}, Step{2, -1, false}, Step{0, 0, false},
          Step{1, 1, false}, Step{1, 1, true}, Step{0, 0, false}}) {
        state.HeaderClick(s.click);
        EXPECT_EQ(state.column, s.column);
        EXPECT_EQ(state.descending, s.descending);
    }
}

// All sizes tie, so ids decide: the input c a b comes out a b c, and descending does not reverse
// that tie.
TEST(FileSort, EqualKeysKeepTheListingOrder) {
    FileSortState state;
    state.column = 1;
    EXPECT_EQ(Sorted({File("c", 7, 0, 0, 3), File("a", 7, 0, 0, 1), File("b", 7, 0, 0, 2)}, state),
              "a b c");
    state.descending = true;
    EXPECT_EQ(Sorted({File("c", 7, 0, 0, 3), File("a", 7, 0, 0, 1), File("b", 7, 0, 0, 2)}, state),
              "a b c");
}

} // namespace
} // namespace plimo
