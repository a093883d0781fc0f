// The Colors and Fonts pages as a user meets them: the font tree built from this
// machine's fonts, the Fonts page's first showing, and a click in either page's tree to the
// value written into a rule of a 12.5 MB sheet.
#include "core/engine/StringUtils.h"
#include "core/pickers/FontTree.h"
#include "core/project/DocumentLoader.h"
#include "core/project/Project.h"
#include "gui/pickers/ColorListModel.h"
#include "gui/pickers/ColorPage.h"
#include "gui/pickers/FontPage.h"
#include "gui/pickers/FontTreeModel.h"
#include "gui/pickers/InstalledFonts.h"
#include "gui/project/ProjectTreeModel.h"
#include "gui/shell/MainWindow.h"
#include "gui/themes/ThemePages.h"
#include "support/TestPaths.h"

#include <QApplication>
#include <QTabWidget>
#include <QTreeView>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {

using namespace plimo;

// The frameworks' sheets repeated to 12.5 MiB, as bench/make-sheet makes it.
std::string PickerSheetFile() {
    constexpr std::size_t bytes = 13107200;
    const std::string path =
        (std::filesystem::temp_directory_path() / "plimo-bench-pickers-12.5M.css").string();
    if (std::filesystem::exists(path))
        return path;
    std::string base;
    for (const char* name :
         {"bootstrap.css", "bootstrap.min.css", "bulma.css", "bulma.min.css", "normalize.css"})
        base += ReadFileText(std::string(PLIMO_FIXTURES) + "/realworld/" + name) + "\n";
    std::string sheet;
    while (sheet.size() < bytes)
        sheet += base;
    sheet.resize(sheet.rfind('}', bytes) + 1);
    std::ofstream(path, std::ios::binary) << sheet << "\n";
    return path;
}

void Settle() {
    QApplication::processEvents();
    QApplication::processEvents();
}

// As many families as a desktop with a large font collection has: stems shared by a few
// members each, all kinds and families.
std::vector<FontFace> ManyFonts(int count) {
    std::vector<FontFace> faces;
    for (int i = 0; i < count; ++i)
        faces.push_back(
            {"Family" + std::to_string(i / 4) + (i % 4 ? " Style" + std::to_string(i % 4) : ""),
             FontType(i % 2 ? 3 : 4),
             GenericFamily(i % 5),
             {0, 1, 204}});
    return faces;
}

void BuildFontTree(benchmark::State& state) {
    std::size_t fonts = 0;
    for (auto _ : state) {
        const std::vector<FontFace> faces = InstalledFonts();
        FontTree tree;
        tree.Build(faces);
        fonts = faces.size();
        benchmark::DoNotOptimize(tree.Headings().data());
    }
    state.counters["fonts"] = double(fonts);
}
BENCHMARK(BuildFontTree)->Unit(benchmark::kMillisecond);

void BuildManyFontTree(benchmark::State& state) {
    const std::vector<FontFace> faces = ManyFonts(int(state.range(0)));
    for (auto _ : state) {
        FontTree tree;
        tree.Build(faces);
        benchmark::DoNotOptimize(tree.Headings().data());
    }
}
BENCHMARK(BuildManyFontTree)->Arg(3000)->Unit(benchmark::kMillisecond);

// A new Fonts page shown for the first time: fonts read, tree built, marks set, painted;
// with this machine's fonts (0) or with that many fixed ones.
void ShowFontPage(benchmark::State& state) {
    MainWindow window;
    window.show();
    window.startUp();
    window.closeQuestion = [](const std::string&) { return CloseAnswer::No; };
    Settle();
    for (auto _ : state) {
        auto* page = new FontPage(window.session(), window.icons(), {}, nullptr);
        if (const int count = int(state.range(0)); count > 0)
            page->installedFonts = [count] { return ManyFonts(count); };
        page->resize(600, 500);
        page->show();
        page->pageShown();
        page->repaint();
        state.PauseTiming();
        delete page;
        state.ResumeTiming();
    }
}
BENCHMARK(ShowFontPage)->Arg(0)->Arg(3000)->Unit(benchmark::kMillisecond);

// The window with the large sheet open and the first declaration that fits focused.
struct LargeSheetWindow {
    MainWindow window;
    explicit LargeSheetWindow(const std::function<bool(std::string_view)>& fits) {
        window.show();
        window.startUp();
        window.closeQuestion = [](const std::string&) { return CloseAnswer::No; };
        window.openPaths({QString::fromStdString(PickerSheetFile())});
        Project& project = window.session().GetProject();
        ProjectItem* sheet = project.Focused();
        LoadFileItem(project, sheet);
        for (std::size_t r = 0; r < sheet->ChildCount(); ++r) {
            ProjectItem* rule = sheet->Child(r);
            for (std::size_t d = 0; d < rule->ChildCount(); ++d)
                if (rule->Child(d)->Kind() == ItemKind::Property &&
                    fits(rule->Child(d)->Name().View())) {
                    window.projectView()->setCurrentIndex(
                        window.projectModel()->index(rule->Child(d)));
                    Settle();
                    return;
                }
        }
    }
};

void ClickColorInLargeSheet(benchmark::State& state) {
    LargeSheetWindow large([](std::string_view name) { return name == "color"; });
    ColorPage* page = large.window.themePages()->colorPage();
    large.window.pages()->setCurrentIndex(2);
    large.window.valuesPages()->setCurrentWidget(page);
    Settle();
    ColorListModel* model = page->model();
    const QModelIndex keywords = model->index(0, 0);
    int step = 0;
    for (auto _ : state) {
        model->setData(model->index(step++ % 16, 0, keywords), Qt::Checked, Qt::CheckStateRole);
        QApplication::processEvents();
    }
    state.counters["bytes"] = double(std::filesystem::file_size(PickerSheetFile()));
}
BENCHMARK(ClickColorInLargeSheet)->Unit(benchmark::kMillisecond);

void ClickFontInLargeSheet(benchmark::State& state) {
    LargeSheetWindow large([](std::string_view name) { return name == "font-family"; });
    FontPage* page = large.window.themePages()->fontPage();
    large.window.pages()->setCurrentIndex(2);
    large.window.valuesPages()->setCurrentWidget(page);
    Settle();
    FontTreeModel* model = page->model();
    const QModelIndex sansSerif = model->index(1, 0);
    bool checked = false;
    for (auto _ : state) {
        // Checked and unchecked in turn, so that the value keeps its length.
        checked = !checked;
        model->setData(sansSerif, checked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
        QApplication::processEvents();
    }
}
BENCHMARK(ClickFontInLargeSheet)->Unit(benchmark::kMillisecond);

} // namespace
