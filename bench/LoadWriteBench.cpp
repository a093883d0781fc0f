// Loading a large real-world style sheet into the project tree and writing it back.
#include "core/engine/StringUtils.h"
#include "core/project/DocumentWriter.h"
#include "core/project/Project.h"
#include "core/project/StyleTextParser.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

using namespace plimo;

// The frameworks' sheets, concatenated and repeated up to the given size.
const std::string& RealWorldSheet(std::size_t bytes) {
    static std::string sheet;
    static std::size_t sheetBytes = 0;
    static std::string base;
    if (base.empty())
        for (const char* name :
             {"bootstrap.css", "bootstrap.min.css", "bulma.css", "bulma.min.css", "normalize.css"})
            base += ReadFileText(std::string(PLIMO_FIXTURES) + "/realworld/" + name) + "\n";
    if (sheetBytes != bytes) {
        sheetBytes = bytes;
        sheet.clear();
        while (sheet.size() < bytes)
            sheet += base;
        sheet.resize(bytes);
        // End on a complete rule so that every size parses alike.
        sheet.resize(sheet.rfind('}') + 1);
    }
    return sheet;
}

ProjectItem* NewSheet(Project& project) {
    CSSData dir;
    dir.Kind = ItemKind::Directory;
    dir.Name = "/tmp/";
    ProjectItem* folder = project.Tree().AddChild(nullptr, dir);
    CSSData file;
    file.Kind = ItemKind::StyleSheet;
    file.Name = "bench.css";
    return project.Tree().AddChild(folder, file);
}

void LoadAndWrite(benchmark::State& state) {
    const std::string& text = RealWorldSheet(std::size_t(state.range(0)) << 20);
    for (auto _ : state) {
        Project project;
        ProjectItem* sheet = NewSheet(project);
        ParseStyleText(project, sheet, text);
        std::string written = DocumentText(sheet, project.Format());
        benchmark::DoNotOptimize(written.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}
BENCHMARK(LoadAndWrite)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime();

void Load(benchmark::State& state) {
    const std::string& text = RealWorldSheet(std::size_t(state.range(0)) << 20);
    for (auto _ : state) {
        Project project;
        ParseStyleText(project, NewSheet(project), text);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}
BENCHMARK(Load)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime();

void Write(benchmark::State& state) {
    const std::string& text = RealWorldSheet(std::size_t(state.range(0)) << 20);
    Project project;
    ProjectItem* sheet = NewSheet(project);
    ParseStyleText(project, sheet, text);
    for (auto _ : state) {
        std::string written = DocumentText(sheet, project.Format());
        benchmark::DoNotOptimize(written.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}
BENCHMARK(Write)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
