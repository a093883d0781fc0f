// The Colors page's list: built on the page's first showing, marked after every change of
// the value, sorted by a heading click.
#include "core/pickers/ColorList.h"

#include <benchmark/benchmark.h>

namespace {

using namespace plimo;

void BM_BuildColorList(benchmark::State& state) {
    for (auto _ : state) {
        ColorList list;
        list.Build();
        benchmark::DoNotOptimize(list.TopLevel().data());
    }
}
BENCHMARK(BM_BuildColorList)->Unit(benchmark::kMicrosecond);

void BM_SynchroniseColorMarks(benchmark::State& state) {
    ColorList list;
    list.Build();
    for (auto _ : state)
        benchmark::DoNotOptimize(list.SynchroniseMarks("oklch(62.8% 0.2577 29.23deg)"));
}
BENCHMARK(BM_SynchroniseColorMarks)->Unit(benchmark::kMicrosecond);

void BM_SortColorListByHue(benchmark::State& state) {
    ColorList list;
    list.Build();
    for (auto _ : state) {
        list.Sort(4, false);
        list.Sort(-1, false);
    }
}
BENCHMARK(BM_SortColorListByHue)->Unit(benchmark::kMicrosecond);

} // namespace
