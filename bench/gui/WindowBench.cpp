// The window as a user meets it: start-up to a usable window, and a large style sheet
// opened, expanded and scrolled through.
#include "core/engine/StringUtils.h"
#include "core/project/DocumentLoader.h"
#include "core/project/Project.h"
#include "gui/preview/ChromiumBrowser.h"
#include "gui/project/ProjectTreeModel.h"
#include "gui/shell/MainWindow.h"
#include "support/TestPaths.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTreeView>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using namespace plimo;

// The frameworks' sheets repeated up to about the given size, written once to a file.
std::string LargeSheetFile(std::size_t bytes) {
    const std::string path =
        (std::filesystem::temp_directory_path() / ("plimo-bench-" + std::to_string(bytes) + ".css"))
            .string();
    if (std::filesystem::exists(path))
        return path;
    std::string base;
    for (const char* name : {"bootstrap.css", "bulma.css", "normalize.css"})
        base += ReadFileText(std::string(PLIMO_FIXTURES) + "/realworld/" + name) + "\n";
    std::string sheet;
    while (sheet.size() < bytes)
        sheet += base;
    sheet.resize(sheet.rfind('}', bytes) + 1);
    std::ofstream(path, std::ios::binary) << sheet;
    return path;
}

void Settle() {
    QApplication::processEvents();
    QApplication::processEvents();
}

// From nothing to a window that takes input: built, shown, painted, themes and icons read.
void StartUp(benchmark::State& state) {
    for (auto _ : state) {
        MainWindow window;
        window.show();
        window.startUp();
        Settle();
        benchmark::DoNotOptimize(window.projectModel()->rowCount());
        window.closeQuestion = [](const std::string&) { return CloseAnswer::No; };
    }
}
BENCHMARK(StartUp)->Unit(benchmark::kMillisecond)->Iterations(5);

// Opening a large sheet (read and parsed into the tree), then expanding it in the view and
// painting the first screen: what the user waits for after the click.
void OpenAndExpand(benchmark::State& state) {
    const std::string path = LargeSheetFile(std::size_t(state.range(0)) << 20);
    MainWindow window;
    window.show();
    window.startUp();
    window.closeQuestion = [](const std::string&) { return CloseAnswer::No; };
    Settle();
    int rows = 0;
    for (auto _ : state) {
        window.openPaths({QString::fromStdString(path)});
        Project& project = window.session().GetProject();
        ProjectItem* sheet = project.Focused();
        LoadFileItem(project, sheet);
        const QModelIndex index = window.projectModel()->index(sheet);
        window.projectView()->expand(index);
        window.projectView()->repaint();
        Settle();
        rows = window.projectModel()->rowCount(index);
        state.PauseTiming();
        project.Tree().Clear();
        Settle();
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
}
BENCHMARK(OpenAndExpand)->Arg(5)->Unit(benchmark::kMillisecond)->Iterations(3);

// With the 5 MB sheet expanded: one page down (a repaint of a screen of rows) and a jump to
// the last row, each timed separately; the window stays responsive when these are short.
void ScrollExpandedSheet(benchmark::State& state) {
    const std::string path = LargeSheetFile(std::size_t(5) << 20);
    MainWindow window;
    window.show();
    window.startUp();
    window.closeQuestion = [](const std::string&) { return CloseAnswer::No; };
    window.openPaths({QString::fromStdString(path)});
    Project& project = window.session().GetProject();
    ProjectItem* sheet = project.Focused();
    LoadFileItem(project, sheet);
    QTreeView* view = window.projectView();
    view->expand(window.projectModel()->index(sheet));
    Settle();
    QScrollBar* bar = view->verticalScrollBar();
    int step = 0;
    for (auto _ : state) {
        bar->setValue(state.range(0) == 0 ? (step++ % 50) * bar->pageStep()
                                          : bar->maximum() * (step++ % 2));
        view->viewport()->repaint();
    }
    state.counters["rows"] = window.projectModel()->rowCount(window.projectModel()->index(sheet));
}
BENCHMARK(ScrollExpandedSheet)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    PrepareWebEngine();
    QApplication app(argc, argv);
    SetProgramFolder(PLIMO_DATA);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
