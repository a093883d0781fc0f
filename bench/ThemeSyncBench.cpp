// Focus changes in a large style sheet with both theme trees following the project.
#include "core/app/Session.h"
#include "core/app/SilentUi.h"
#include "core/app/ThemeWiring.h"
#include "core/engine/StringUtils.h"
#include "core/project/StyleTextParser.h"
#include "core/themes/ThemeFiles.h"
#include "core/themes/ThemeSync.h"
#include "support/TestPaths.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace plimo;

const char* const kProperties[] = {"color",       "margin-top", "padding-left", "display",
                                   "font-weight", "width",      "border-style", "position"};

// A sheet of the given number of rules with five declarations each.
std::string LargeSheet(int rules) {
    std::string css;
    for (int r = 0; r < rules; ++r) {
        css += ".c" + std::to_string(r) + " div, #i" + std::to_string(r % 97) + ":hover {";
        for (int d = 0; d < 5; ++d)
            css += std::string(kProperties[(r + d) % 8]) + ": v" +
                   std::to_string((r * 5 + d) % 331) + ";";
        css += "}\n";
    }
    return css;
}

// The shipped themes, read as at start-up.
void ReadShippedThemes(Session& session) {
    SetProgramFolder(PLIMO_DATA);
    for (ThemeTree* tree : {&session.SelectorTree(), &session.SpaceTree()}) {
        ReadThemeList(*tree);
        for (std::size_t i = 0; i < tree->TopLevelCount(); ++i)
            ReadThemeFile(*tree, tree->TopLevel(i));
    }
}

struct LoadedSession {
    SilentUi ui;
    Session session{ui};
    ProjectItem* sheet = nullptr;

    LoadedSession(int rules, bool focusSheet) {
        ReadShippedThemes(session);
        ConnectThemes(session);
        CSSData dir;
        dir.Kind = ItemKind::Directory;
        dir.Name = "/tmp/";
        ProjectItem* folder = session.Tree().AddChild(nullptr, dir);
        CSSData file;
        file.Kind = ItemKind::StyleSheet;
        file.Name = "large.css";
        sheet = session.Tree().AddChild(folder, file);
        ParseStyleText(session.GetProject(), sheet, LargeSheet(rules));
        if (focusSheet)
            session.GetProject().Focus(sheet);
    }
};

// Moving the focus from rule to rule (and to a declaration): the property tree follows.
void FocusChange(benchmark::State& state) {
    LoadedSession loaded(int(state.range(0)), true);
    ProjectItem* sheet = loaded.sheet;
    std::vector<ProjectItem*> targets;
    for (std::size_t i = 0; i < sheet->ChildCount(); i += sheet->ChildCount() / 50 + 1) {
        targets.push_back(sheet->Child(i));
        targets.push_back(sheet->Child(i)->Child(2));
    }
    std::size_t next = 0;
    for (auto _ : state) {
        loaded.session.GetProject().Focus(targets[next]);
        next = (next + 1) % targets.size();
    }
}
BENCHMARK(FocusChange)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Building the selector document theme of a sheet that just became active.
void DocumentThemes(benchmark::State& state) {
    std::unique_ptr<LoadedSession> loaded;
    for (auto _ : state) {
        state.PauseTiming();
        loaded.reset(); // the last one goes while the clock is stopped
        loaded = std::make_unique<LoadedSession>(int(state.range(0)), false);
        state.ResumeTiming();
        loaded->session.GetProject().Focus(loaded->sheet);
    }
}
BENCHMARK(DocumentThemes)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
