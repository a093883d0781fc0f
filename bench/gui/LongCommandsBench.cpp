// Sorting and Expand all on the 12.5 MB sheet, run from the window as the user runs them
// (progress watch, model and view included), and the core command alone for comparison.
#include "SheetFiles.h"
#include "core/app/ArrangeCommands.h"
#include "core/app/ProjectCommands.h"
#include "core/project/DocumentLoader.h"
#include "core/project/Project.h"
#include "gui/common/ActionRegistry.h"
#include "gui/project/ProjectTreeModel.h"
#include "gui/shell/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QTreeView>
#include <benchmark/benchmark.h>

namespace {

using namespace plimo;

std::string LargeSheet() {
    return bench::RepeatedSheetFile(
        {"bootstrap.css", "bootstrap.min.css", "bulma.css", "bulma.min.css", "normalize.css"},
        13107200);
}

void Settle() {
    QApplication::processEvents();
    QApplication::processEvents();
}

// The window with the sheet opened, read and focused (a fresh copy each time it is called).
ProjectItem* OpenSheet(MainWindow& window, const std::string& path) {
    Project& project = window.session().GetProject();
    project.Tree().Clear();
    Settle();
    window.openPaths({QString::fromStdString(path)});
    ProjectItem* sheet = project.Focused();
    LoadFileItem(project, sheet);
    window.session().SetFocusArea(FocusArea::Project);
    Settle();
    return sheet;
}

// Arg 0: the window's command (what the user waits for, with the first paint after it);
// arg 1: the core command alone.
void RunOnLargeSheet(benchmark::State& state, const char* action, void (*command)(Session&)) {
    const std::string path = LargeSheet();
    MainWindow window;
    window.show();
    window.startUp();
    window.closeQuestion = [](const std::string&) { return CloseAnswer::No; };
    Settle();
    std::size_t rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ProjectItem* sheet = OpenSheet(window, path);
        rows = sheet->ChildCount();
        state.ResumeTiming();
        if (state.range(0) == 0) {
            window.actions()->action(action)->trigger();
            window.projectView()->repaint();
            Settle();
        } else {
            command(window.session());
        }
    }
    state.counters["rules"] = double(rows);
}

void SortLargeSheet(benchmark::State& state) {
    RunOnLargeSheet(state, "CSSSort", SortItem);
}
BENCHMARK(SortLargeSheet)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

void ExpandAllLargeSheet(benchmark::State& state) {
    RunOnLargeSheet(state, "FullExpand", FullExpandProjectItem);
}
BENCHMARK(ExpandAllLargeSheet)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
