// Typing in the code view of a large style sheet: how long a keystroke takes to show, and how
// long after typing pauses the project holds what was typed.
#include "SheetFiles.h"
#include "core/project/DocumentLoader.h"
#include "core/project/Project.h"
#include "gui/code/CodeEditor.h"
#include "gui/project/ProjectTreeModel.h"
#include "gui/shell/MainWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTabWidget>
#include <QTreeView>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using namespace plimo;

// The 5.6 MB sheet is bootstrap repeated; the 12.5 MB one is bench/make-sheet's mix.
std::string SheetFile(int which) {
    if (which == 0)
        return bench::RepeatedSheetFile({"bootstrap.css"}, 5'600'000);
    return bench::RepeatedSheetFile(
        {"bootstrap.css", "bootstrap.min.css", "bulma.css", "bulma.min.css", "normalize.css"},
        13'107'200);
}

// A window with the sheet read and shown on the Code page, the caret in the middle of it.
struct TypingWindow {
    std::unique_ptr<MainWindow> window = std::make_unique<MainWindow>();
    CodeEditor* code = nullptr;

    explicit TypingWindow(int which) {
        window->show();
        window->startUp();
        window->closeQuestion = [](const std::string&) { return CloseAnswer::No; };
        window->openPaths({QString::fromStdString(SheetFile(which))});
        Project& project = window->session().GetProject();
        ProjectItem* sheet = nullptr;
        project.Tree().Walk([&](ProjectItem* item) {
            if (item->Kind() == ItemKind::StyleSheet && !sheet)
                sheet = item;
            return !sheet;
        });
        LoadFileItem(project, sheet);
        // Focused as a user focuses it, with the Code page showing its text.
        window->projectView()->expand(window->projectModel()->index(sheet->Parent()));
        window->projectView()->setCurrentIndex(window->projectModel()->index(sheet));
        window->pages()->setCurrentIndex(3);
        QApplication::processEvents();
        QApplication::processEvents();
        code = window->codeView();
        code->setFocus();
        if (project.Focused() != sheet || code->length() < 1'000'000)
            qFatal("the sheet is not shown in the code view (%d, %d)",
                   int(project.Focused() == sheet), int(code->length()));
        // Inside a line of the middle, as when a declaration is being typed.
        int line = code->lines() / 2;
        while (line + 1 < code->lines() && code->lineLength(line) < 8)
            ++line;
        code->setCursorPosition(line, 4);
    }
    ~TypingWindow() {
        Project& project = window->session().GetProject();
        project.Tree().Clear();
    }

    // One key as the user presses it: the event, then what the event loop does before the
    // view is painted again.
    void press(int key, const QString& text) {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(code, &down);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(code, &up);
        QApplication::processEvents();
        code->viewport()->repaint();
    }
    void typeOne(int step) {
        if (step % 2 == 0)
            press(Qt::Key_X, QStringLiteral("x"));
        else
            press(Qt::Key_Backspace, QString());
    }
};

// A key in the code view alone, without the window around it: what the editor component
// itself takes for a key in a text this large.
void EditorAloneKeystroke(benchmark::State& state) {
    CodeEditor code;
    code.show();
    code.setContent(ReadFileText(SheetFile(int(state.range(0)))), Highlighting::CSS);
    QApplication::processEvents();
    int line = code.lines() / 2;
    while (line + 1 < code.lines() && code.lineLength(line) < 8)
        ++line;
    code.setCursorPosition(line, 4);
    int step = 0;
    for (auto _ : state) {
        const bool typed = step++ % 2 == 0;
        QKeyEvent down(QEvent::KeyPress, typed ? Qt::Key_X : Qt::Key_Backspace, Qt::NoModifier,
                       typed ? QStringLiteral("x") : QString());
        QApplication::sendEvent(&code, &down);
        QApplication::processEvents();
        code.viewport()->repaint();
    }
}
BENCHMARK(EditorAloneKeystroke)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(20);

// From the key press to the view painted with the new character; the project is brought up
// to date between keys (untimed), as it is when typing pauses.
void KeystrokeToPaint(benchmark::State& state) {
    TypingWindow w(int(state.range(0)));
    int step = 0;
    for (auto _ : state) {
        w.typeOne(step++);
        state.PauseTiming();
        if (w.code->hasPendingEdit())
            w.code->deliverPendingEdit();
        state.ResumeTiming();
    }
    state.counters["MB"] = double(w.code->length()) / 1e6;
}
BENCHMARK(KeystrokeToPaint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(20);

// What the pause sets off, alone: the typed text taken into the project and the window
// following it (the keys before it are pressed untimed, with no event let through).
void ProjectUpdateAtPause(benchmark::State& state) {
    TypingWindow w(int(state.range(0)));
    int step = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const bool typed = step++ % 2 == 0;
        QKeyEvent down(QEvent::KeyPress, typed ? Qt::Key_X : Qt::Key_Backspace, Qt::NoModifier,
                       typed ? QStringLiteral("x") : QString());
        QApplication::sendEvent(w.code, &down);
        state.ResumeTiming();
        w.code->deliverPendingEdit();
        QApplication::processEvents();
    }
}
BENCHMARK(ProjectUpdateAtPause)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(20);

// From the last key of a burst to the project holding what was typed, the event loop
// running as it does while the user waits.
void PauseToProjectUpdated(benchmark::State& state) {
    TypingWindow w(int(state.range(0)));
    int step = 0;
    for (auto _ : state) {
        w.typeOne(step++);
        QElapsedTimer clock;
        clock.start();
        while (w.code->hasPendingEdit())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
}
BENCHMARK(PauseToProjectUpdated)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(10);

} // namespace
