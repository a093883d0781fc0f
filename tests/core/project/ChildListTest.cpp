/*
 * Checks that a child's row, its index among its siblings, stays right through inserts, erases and
 * moves at the front, middle and end and across parents. Lists are below, at and above the short
 * arrays' 256-child limit. A vector of item pointers is kept in step with each tree change and
 * compared with every way of reading positions. Rows can go stale after changes and be set again
 * when asked, so changes pile up before questions, and questions are mixed between random changes.
 * A second fixture drives ChildList and ChildArrays directly to check growth by doubling, halving
 * at a quarter full, and no array moves when alternating at a limit.
 */
#include "core/project/ChildArrays.h"
#include "support/ProjectModelFixture.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace plimo {
namespace {

using namespace project_model_fixture;

// ---------------------------------------------------------------- rows

// Every way of reading a child's place must agree with the list: rows asked in order, in
// reverse and scattered, and sibling walks both ways.
void ExpectRows(const ProjectItem* parent, const std::vector<ProjectItem*>& model, int order) {
    ASSERT_EQ(parent->ChildCount(), model.size());
    const std::size_t n = model.size();
    // Order 0 walks forward by sibling links and order 1 backward, and each walk must visit
    // exactly n children.
    if (order == 0) {
        std::size_t i = 0;
        for (ProjectItem* c = parent->FirstChild(); c; c = c->NextSibling(), ++i) {
            ASSERT_LT(i, n);
            EXPECT_EQ(c, model[i]) << "at " << i;
        }
        EXPECT_EQ(i, n);
    } else if (order == 1) {
        std::size_t i = n;
        for (ProjectItem* c = parent->LastChild(); c; c = c->PreviousSibling()) {
            ASSERT_GT(i, 0u);
            EXPECT_EQ(c, model[--i]) << "at " << i;
        }
        EXPECT_EQ(i, 0u);
    } else {
        for (std::size_t k = 0; k < n; ++k) {
            // 7919 is prime and larger than any list here, so k*7919 mod n visits each index
            // exactly once, in a scattered order.
            const std::size_t i = (k * 7919) % n;
            EXPECT_EQ(model[i]->Row(), int(i)) << "at " << i;
        }
    }
    // The full check runs after the chosen order, so what varies is which reading meets the stale
    // rows first.
    for (std::size_t i = 0; i < n; ++i)
        ASSERT_EQ(model[i]->Row(), int(i)) << "at " << i;
}

struct RowCase {
    const char* what;
    // Applied three times before any row is asked, so that stale rows pile up.
    void (*change)(ProjectTree&, ProjectItem* parent, ProjectItem* other,
                   std::vector<ProjectItem*>& model);
};

std::size_t Middle(const std::vector<ProjectItem*>& model) {
    return model.size() / 2;
}

void InsertAt(ProjectTree& tree, ProjectItem* parent, std::vector<ProjectItem*>& model,
              std::size_t at) {
    // Inserting at the end uses AddChild, since there is no child to insert before.
    ProjectItem* added = at == model.size() ? tree.AddChild(parent, Data(ItemKind::Selector, "new"))
                                            : tree.Insert(model[at], InsertMode::Before,
                                                          Data(ItemKind::Selector, "new"));
    model.insert(model.begin() + std::ptrdiff_t(at), added);
}

void EraseAt(ProjectTree& tree, std::vector<ProjectItem*>& model, std::size_t at) {
    tree.Delete(model[at]);
    model.erase(model.begin() + std::ptrdiff_t(at));
}

void MoveFromTo(ProjectTree& tree, std::vector<ProjectItem*>& model, std::size_t from,
                std::size_t to) {
    ProjectItem* item = model[from];
    // The item leaves the model first, so to indexes the list without it. Moving the front of five
    // to the end gives to 4, the shortened size, so the item goes after model.back().
    model.erase(model.begin() + std::ptrdiff_t(from));
    if (to == model.size())
        tree.Move(item, model.back(), InsertMode::After);
    else
        tree.Move(item, model[to], InsertMode::Before);
    model.insert(model.begin() + std::ptrdiff_t(to), item);
}

const std::vector<RowCase> kRowCases = {
    {"insert at the front",
     [](ProjectTree& t, ProjectItem* p, ProjectItem*, std::vector<ProjectItem*>& m) {
         ProjectItem* added = t.Insert(p, InsertMode::FirstChild, Data(ItemKind::Selector, "f"));
         m.insert(m.begin(), added);
     }},
    {"insert in the middle", [](ProjectTree& t, ProjectItem* p, ProjectItem*,
                                std::vector<ProjectItem*>& m) { InsertAt(t, p, m, Middle(m)); }},
    {"insert at the end", [](ProjectTree& t, ProjectItem* p, ProjectItem*,
                             std::vector<ProjectItem*>& m) { InsertAt(t, p, m, m.size()); }},
    {"erase at the front", [](ProjectTree& t, ProjectItem*, ProjectItem*,
                              std::vector<ProjectItem*>& m) { EraseAt(t, m, 0); }},
    {"erase in the middle", [](ProjectTree& t, ProjectItem*, ProjectItem*,
                               std::vector<ProjectItem*>& m) { EraseAt(t, m, Middle(m)); }},
    {"erase at the end", [](ProjectTree& t, ProjectItem*, ProjectItem*,
                            std::vector<ProjectItem*>& m) { EraseAt(t, m, m.size() - 1); }},
    {"move from the end to the front",
     [](ProjectTree& t, ProjectItem*, ProjectItem*, std::vector<ProjectItem*>& m) {
         MoveFromTo(t, m, m.size() - 1, 0);
     }},
    {"move from the front to the end",
     [](ProjectTree& t, ProjectItem*, ProjectItem*, std::vector<ProjectItem*>& m) {
         MoveFromTo(t, m, 0, m.size() - 1);
     }},
    {"move from the middle to the front",
     [](ProjectTree& t, ProjectItem*, ProjectItem*, std::vector<ProjectItem*>& m) {
         MoveFromTo(t, m, Middle(m), 0);
     }},
    {"move from the front to another parent",
     [](ProjectTree& t, ProjectItem*, ProjectItem* other, std::vector<ProjectItem*>& m) {
         t.Move(m.front(), other, InsertMode::LastChild);
         m.erase(m.begin());
     }},
    {"move from another parent to the front",
     [](ProjectTree& t, ProjectItem* p, ProjectItem* other, std::vector<ProjectItem*>& m) {
         // Each case starts on a fresh tree where other is empty, so a child is added to other
         // when it has none.
         ProjectItem* item = other->ChildCount() ? other->FirstChild()
                                                 : t.AddChild(other, Data(ItemKind::Selector, "o"));
         t.Move(item, p, InsertMode::FirstChild);
         m.insert(m.begin(), item);
     }},
};

// Short lists (every row kept right), a list at the short arrays' limit, long lists (rows
// set again when asked).
TEST(ChildRows, StayRightAfterChangesAtTheFrontMiddleAndEnd) {
    const char* orders[] = {"walked forward", "walked backward", "asked scattered"};
    // 256 is the short arrays' limit and 257 is just past it. 2000 is a long list.
    for (std::size_t size : {5u, 256u, 257u, 2000u}) {
        for (const RowCase& c : kRowCases) {
            for (int order = 0; order < 3; ++order) {
                SCOPED_TRACE(std::string(c.what) + ", " + std::to_string(size) + " children, " +
                             orders[order]);
                ProjectTree tree;
                ProjectItem* parent = tree.AddChild(nullptr, Data(ItemKind::StyleSheet, "p"));
                ProjectItem* other = tree.AddChild(nullptr, Data(ItemKind::StyleSheet, "o"));
                std::vector<ProjectItem*> model;
                for (std::size_t i = 0; i < size; ++i)
                    model.push_back(tree.AddChild(parent, Data(ItemKind::Selector, "r")));
                for (int k = 0; k < 3; ++k)
                    c.change(tree, parent, other, model);
                ExpectRows(parent, model, order);
                // Once more after the rows were set again.
                c.change(tree, parent, other, model);
                // The second check uses the next reading order, so each order also meets rows set
                // by a different one.
                ExpectRows(parent, model, (order + 1) % 3);
            }
        }
    }
}

// Changes anywhere, with some rows asked between them: the rows set while others were
// still stale must stay right through the next change.
TEST(ChildRows, StayRightThroughChangesMixedWithQuestions) {
    ProjectTree tree;
    ProjectItem* parent = tree.AddChild(nullptr, Data(ItemKind::StyleSheet, "p"));
    ProjectItem* other = tree.AddChild(nullptr, Data(ItemKind::StyleSheet, "o"));
    std::vector<ProjectItem*> model;
    for (int i = 0; i < 1000; ++i)
        model.push_back(tree.AddChild(parent, Data(ItemKind::Selector, "r")));
    // A fixed-seed linear congruential step makes every run take the same steps. Dropping the low
    // eight bits avoids their short cycles.
    std::uint32_t seed = 12345;
    auto next = [&](std::size_t bound) {
        seed = seed * 1664525u + 1013904223u;
        return std::size_t(seed >> 8) % bound;
    };
    for (int step = 0; step < 600; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        const std::size_t at = next(model.size());
        switch (next(4)) {
        case 0:
            InsertAt(tree, parent, model, at);
            break;
        case 1:
            EraseAt(tree, model, at);
            break;
        case 2:
            // Both indexes are drawn from the size before the move. That fits MoveFromTo, where to
            // may equal the shortened size.
            MoveFromTo(tree, model, at, next(model.size()));
            break;
        default:
            // Nothing else in this test fills other, so this case adds a fresh child there and
            // moves it to the front.
            kRowCases.back().change(tree, parent, other, model);
            break;
        }
        // A few questions, leaving the rest of the list stale.
        for (int q = 0; q < 3; ++q) {
            const std::size_t i = next(model.size());
            ASSERT_EQ(model[i]->Row(), int(i));
            // The sibling link is checked as well as the row, since both must agree with the
            // model.
            ASSERT_EQ(model[i]->NextSibling(), i + 1 < model.size() ? model[i + 1] : nullptr);
        }
        // Every fiftieth step checks the whole list in one of the three orders.
        if (step % 50 == 49)
            ExpectRows(parent, model, step % 3);
    }
    ExpectRows(parent, model, 2);
}

// ---------------------------------------------------------------- arrays

struct Dummy {};

// Append alternates the two items by position, so every surviving list[i] must equal &items[i %
// 2]. TearDown returns the storage to arrays.
class ChildListArrays : public ::testing::Test {
protected:
    void Append(std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) {
            // Reserve comes before every Insert to make room for one more child.
            list.Reserve(arrays);
            list.Insert(list.size(), &items[list.size() % 2]);
        }
    }
    void EraseLast(std::size_t count) {
        for (std::size_t i = 0; i < count; ++i)
            list.Erase(arrays, list.size() - 1);
    }
    void TearDown() override { list.Release(arrays); }

    Dummy items[2];
    ChildArrays<Dummy> arrays;
    ChildList<Dummy> list;
};

// Adding and removing one child at a limit, at either end, leaves the array where it is.
TEST_F(ChildListArrays, AlternatingAtALimitMovesNoArray) {
    // Filling to limit + 1 grows past the limit, and then erasing one and inserting one must
    // neither shrink nor grow. Limit 4 with five children sits in capacity 8, and four children
    // are half of it, not a quarter.
    for (std::size_t limit : {1u, 2u, 4u, 64u, 256u, 512u, 4096u, 65536u}) {
        for (bool atFront : {false, true}) {
            SCOPED_TRACE(std::to_string(limit) + (atFront ? " at the front" : " at the end"));
            list.Release(arrays);
            Append(limit + 1);
            const std::size_t moves = arrays.Moves();
            Dummy* const* data = list.begin();
            const std::uint32_t capacity = list.Capacity();
            for (int i = 0; i < 50; ++i) {
                list.Erase(arrays, atFront ? 0 : list.size() - 1);
                ASSERT_EQ(list.size(), limit);
                list.Reserve(arrays);
                list.Insert(atFront ? 0 : list.size(), &items[0]);
            }
            EXPECT_EQ(arrays.Moves(), moves);
            EXPECT_EQ(list.begin(), data);
            EXPECT_EQ(list.Capacity(), capacity);
        }
    }
}

// Growing doubles a full array; an array shrinks by half once only a quarter of it is used,
// keeping the children it holds (a long one stays on the heap at 512 or more).
TEST_F(ChildListArrays, ShrinkByHalfOnlyAtAQuarterFull) {
    struct Case {
        std::size_t grown, left;
        std::uint32_t capacity;
    };
    // Going from 64 down to 17 keeps 64, since 17 is above a quarter. At 16 the array halves to
    // 32, at 8 it halves to 16, and 5 stays there because 5 is above 4. An empty list keeps
    // capacity 1. 257 children need 512, and from 512 up the array never goes below 512, so 1024
    // down to 100 and 4096 down to 0 both keep 512.
    const std::vector<Case> cases = {
        {1, 1, 1},         {2, 1, 2},         {5, 5, 8},        {64, 17, 64},     {64, 16, 32},
        {64, 5, 16},       {64, 1, 2},        {64, 0, 1},       {256, 65, 256},   {257, 257, 512},
        {1024, 512, 1024}, {1024, 257, 1024}, {1024, 256, 512}, {1024, 100, 512}, {4096, 0, 512},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.grown) + " down to " + std::to_string(c.left));
        list.Release(arrays);
        Append(c.grown);
        EraseLast(c.grown - c.left);
        EXPECT_EQ(list.Capacity(), c.capacity);
        ASSERT_EQ(list.size(), c.left);
        for (std::size_t i = 0; i < c.left; ++i)
            ASSERT_EQ(list[i], &items[i % 2]) << "at " << i;
        // And it fills again up to the capacity without moving.
        const std::size_t moves = arrays.Moves();
        // Refilling up to the reported capacity must report no move, so that capacity is real
        // room.
        Append(c.capacity - c.left);
        EXPECT_EQ(arrays.Moves(), moves);
    }
}

} // namespace
} // namespace plimo
