// The live previews as a user meets them: the first showing of the selector preview, and
// a value typed into the value box until the page's computed style shows it.
#include "core/app/Session.h"
#include "core/app/ValueBarEdits.h"
#include "core/engine/StringUtils.h"
#include "core/project/DocumentLoader.h"
#include "core/project/Project.h"
#include "gui/common/ActionRegistry.h"
#include "gui/preview/BrowserPlace.h"
#include "gui/preview/ChromiumBrowser.h"
#include "gui/preview/SelectorPreviewPanel.h"
#include "gui/shell/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>

namespace {

using namespace plimo;

std::string SheetFile() {
    const std::string path =
        (std::filesystem::temp_directory_path() / "plimo-bench-preview.css").string();
    std::ofstream(path, std::ios::binary) << "p.note > em { color: red; margin-left: 1px; }\n";
    return path;
}

// A window on the sheet with its rule focused.
void FocusRule(MainWindow& window) {
    window.show();
    window.startUp();
    window.closeQuestion = [](const std::string&) { return CloseAnswer::No; };
    window.openPaths({QString::fromStdString(SheetFile())});
    Project& project = window.session().GetProject();
    ProjectItem* sheet = project.Focused();
    LoadFileItem(project, sheet);
    project.Focus(sheet->Child(0)->Child(1)); // margin-left
    QApplication::processEvents();
}

// Waits for the page's load to end (or gives up after half a minute).
void WaitLoaded(ChromiumBrowser* browser) {
    QEventLoop loop;
    QObject::connect(browser, &SubBrowser::loaded, &loop, &QEventLoop::quit);
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    loop.exec();
}

ChromiumBrowser* ShowPreview(MainWindow& window) {
    window.actions()->action("ActionPreview")->setChecked(true);
    auto* panel = window.findChild<SelectorPreviewPanel*>();
    return qobject_cast<ChromiumBrowser*>(panel->place()->current());
}

// F8 until the page has loaded and holds the sample (the first, Chromium starts with it).
void FirstPreviewShowing(benchmark::State& state) {
    for (auto _ : state) {
        MainWindow window;
        FocusRule(window);
        WaitLoaded(ShowPreview(window));
        window.actions()->action("ActionPreview")->setChecked(false);
    }
}
BENCHMARK(FirstPreviewShowing)->Unit(benchmark::kMillisecond)->Iterations(1);

// A value typed into the value box until a script reads the new computed style back.
void DeclarationToPage(benchmark::State& state) {
    MainWindow window;
    FocusRule(window);
    ChromiumBrowser* browser = ShowPreview(window);
    WaitLoaded(browser);
    int px = 1;
    for (auto _ : state) {
        const std::string value = std::to_string(++px % 90 + 2) + "px";
        window.session().Bar().ValueEdit = value;
        ValueEditChange(window.session());
        QEventLoop loop;
        bool seen = false;
        while (!seen) {
            browser->view()->page()->runJavaScript(
                "getComputedStyle(document.querySelector('.def')).marginLeft",
                QWebEngineScript::UserWorld, [&](const QVariant& v) {
                    seen = v.toString().toStdString() == value;
                    loop.quit();
                });
            loop.exec();
        }
    }
    window.actions()->action("ActionPreview")->setChecked(false);
}
BENCHMARK(DeclarationToPage)->Unit(benchmark::kMillisecond)->Iterations(50);

} // namespace
