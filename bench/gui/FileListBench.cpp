// The Files page over a folder of 10,000 files: reading it, sorting it by each column, and
// opening it in a tree view with a mask applied.
#include "gui/pickers/FileSystemModel.h"

#include <QApplication>
#include <QTreeView>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using namespace plimo;

// 10,000 files of mixed names, extensions and sizes, made once.
QString LargeFolder() {
    const auto folder = std::filesystem::temp_directory_path() / "plimo-bench-files-10000";
    if (!std::filesystem::exists(folder / "done")) {
        std::filesystem::create_directories(folder);
        const char* extensions[] = {".css", ".png", ".html", ".js", ".gif", ""};
        for (int i = 0; i < 10000; ++i) {
            const std::string name =
                "file-" + std::to_string((i * 7919) % 10000) + extensions[i % 6];
            std::ofstream(folder / name) << std::string(std::size_t(i % 97), 'x');
        }
        std::ofstream(folder / "done");
    }
    return QString::fromStdString(folder.string());
}

void ListAndSort(benchmark::State& state) {
    const QString folder = LargeFolder();
    const int column = int(state.range(0));
    for (auto _ : state) {
        FileSystemModel model;
        model.setPlaces({{"bench", folder, {}}});
        const QModelIndex top = model.index(0, 0);
        model.list(top);
        FileSortState sort;
        sort.column = column;
        sort.byExtension = state.range(1) != 0;
        model.setSortState(sort);
        benchmark::DoNotOptimize(model.rowCount(top));
    }
}
BENCHMARK(ListAndSort)
    ->Args({-1, 0})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({2, 0})
    ->Args({3, 0})
    ->Unit(benchmark::kMillisecond);

// As the user meets it: the folder opened in the view, painted, then sorted by a click.
void OpenInView(benchmark::State& state) {
    const QString folder = LargeFolder();
    for (auto _ : state) {
        FileSystemModel model;
        model.setPlaces({{"bench", folder, {}}});
        model.setMask(QStringLiteral("*.bmp;*.gif;*.png;*.jpg;*.jpeg"));
        QTreeView view;
        view.setUniformRowHeights(true);
        view.setModel(&model);
        view.resize(700, 500);
        view.show();
        const QModelIndex top = model.index(0, 0);
        model.list(top);
        for (int row = 0; row < model.rowCount(top); ++row)
            view.setRowHidden(row, top, !model.matchesMask(model.index(row, 0, top)));
        view.expand(top);
        FileSortState sort;
        sort.HeaderClick(0);
        model.setSortState(sort);
        view.repaint();
        QApplication::processEvents();
    }
}
BENCHMARK(OpenInView)->Unit(benchmark::kMillisecond);

} // namespace
