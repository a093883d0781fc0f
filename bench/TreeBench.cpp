// The project tree's child lists: rows after inserting in front of a sheet's top level, and
// arrays changing size at their limits.
#include "core/project/ProjectTree.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <string>

namespace {

using namespace plimo;

CSSData Rule(const char* name) {
    CSSData data;
    data.Kind = ItemKind::Selector;
    data.Name = name;
    return data;
}

ProjectItem* SheetOf(ProjectTree& tree, std::int64_t rules) {
    CSSData sheet;
    sheet.Kind = ItemKind::StyleSheet;
    sheet.Name = "big.css";
    ProjectItem* item = tree.AddChild(nullptr, std::move(sheet));
    for (std::int64_t i = 0; i < rules; ++i)
        tree.AddChild(item, Rule(".r"));
    return item;
}

// A rule inserted at the front of a long sheet, then a walk over every rule by its next
// sibling, as the writer and the views walk a sheet; the rule goes again after the walk.
void InsertFrontThenWalk(benchmark::State& state) {
    ProjectTree tree;
    ProjectItem* sheet = SheetOf(tree, state.range(0));
    for (auto _ : state) {
        ProjectItem* added = tree.Insert(sheet, InsertMode::FirstChild, Rule(".new"));
        std::int64_t walked = 0;
        for (ProjectItem* rule = sheet->FirstChild(); rule; rule = rule->NextSibling())
            ++walked;
        benchmark::DoNotOptimize(walked);
        tree.Delete(added);
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(InsertFrontThenWalk)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same, the walk asking each rule its row (an item view's parent index does).
void InsertFrontThenRows(benchmark::State& state) {
    ProjectTree tree;
    ProjectItem* sheet = SheetOf(tree, state.range(0));
    for (auto _ : state) {
        ProjectItem* added = tree.Insert(sheet, InsertMode::FirstChild, Rule(".new"));
        std::int64_t sum = 0;
        for (std::size_t i = sheet->ChildCount(); i-- > 0;)
            sum += sheet->Child(i)->Row();
        benchmark::DoNotOptimize(sum);
        tree.Delete(added);
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(InsertFrontThenRows)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

// A rule added and removed again at the end of a list that holds a power of two of them:
// the array's limit is crossed both ways each time.
void AddAndRemoveAtLimit(benchmark::State& state) {
    ProjectTree tree;
    ProjectItem* sheet = SheetOf(tree, state.range(0));
    for (auto _ : state) {
        ProjectItem* added = tree.AddChild(sheet, Rule(".new"));
        tree.Delete(added);
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()));
}
BENCHMARK(AddAndRemoveAtLimit)->Arg(256)->Arg(4096)->Arg(65536)->Arg(1 << 20);

} // namespace
