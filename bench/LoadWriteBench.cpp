// Loading a large real-world style sheet into the project tree and writing it back.
#include "core/engine/StringUtils.h"
#include "core/project/DocumentLoader.h"
#include "core/project/DocumentWriter.h"
#include "core/project/FileAdder.h"
#include "core/project/FileCommands.h"
#include "core/project/Project.h"
#include "core/project/SafeFile.h"
#include "core/project/StyleTextParser.h"
#include "support/TestPaths.h"

#include <benchmark/benchmark.h>
#include <filesystem>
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

ProjectItem* NewSheet(Project& project, const std::string& folder = "/tmp/") {
    CSSData dir;
    dir.Kind = ItemKind::Directory;
    dir.Name = folder;
    ProjectItem* directory = project.Tree().AddChild(nullptr, dir);
    CSSData file;
    file.Kind = ItemKind::StyleSheet;
    file.Name = "bench.css";
    return project.Tree().AddChild(directory, file);
}

// What a save of a freshly opened sheet does: read the file into the tree, then write the
// sheet back to disk through the safe-write path (".temp", ".bak", rename).
void LoadAndWrite(benchmark::State& state) {
    const std::string& text = RealWorldSheet(std::size_t(state.range(0)) << 20);
    const std::string folder = std::filesystem::temp_directory_path() / "plimo-bench/";
    std::filesystem::create_directories(folder);
    const std::string path = folder + "bench.css";
    WriteFileSafely(path, text);
    for (auto _ : state) {
        Project project;
        ProjectItem* sheet = NewSheet(project, folder);
        ParseStyleText(project, sheet, path, ParseMode::Normal, true);
        WriteResult result = WriteFileSafely(
            path, [&](const TextSink& sink) { WriteDocumentText(sheet, project.Format(), sink); });
        if (!result.ok)
            state.SkipWithError(result.error.c_str());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
    std::filesystem::remove_all(folder);
}
BENCHMARK(LoadAndWrite)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same in memory: the text a sheet's code view shows.
void LoadAndText(benchmark::State& state) {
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
BENCHMARK(LoadAndText)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime();

// Loading alone; the second argument is the shorthand mode (0 lossless, 1 always, 2 keep).
void Load(benchmark::State& state) {
    const std::string& text = RealWorldSheet(std::size_t(state.range(0)) << 20);
    for (auto _ : state) {
        Project project;
        project.SetShorthands(ShorthandMode(state.range(1)));
        ParseStyleText(project, NewSheet(project), text);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}
BENCHMARK(Load)
    ->Args({10, 0})
    ->Args({10, 1})
    ->Args({10, 2})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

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

namespace {

// Saving the 12.5 MB sheet after one changed value: in the file's own layout (argument 1) or
// whole in the editor's (0, the save before layouts were kept). The file is read once.
void SaveAfterOneEdit(benchmark::State& state) {
    const bool keep = state.range(0) != 0;
    const std::string& text = RealWorldSheet(std::size_t(13107200));
    const std::string folder = std::filesystem::temp_directory_path() / "plimo-bench-edit/";
    std::filesystem::create_directories(folder);
    const std::string path = folder + "bench.css";
    WriteFileSafely(path, text);
    Project project;
    project.Format().KeepLayout = keep;
    ProjectItem* root = AddRootDirectory(project, folder);
    ProjectItem* sheet =
        AddFileItem(project, path, root, InsertMode::LastChild, ItemKind::StyleSheet);
    LoadFileItem(project, sheet);
    // One value in the middle of the sheet.
    ProjectItem* rule = sheet->Child(sheet->ChildCount() / 2);
    while (rule->Kind() != ItemKind::Selector || rule->ChildCount() == 0)
        rule = rule->NextSibling();
    rule->Child(0)->Data.Value = "red";
    project.MarkModified(rule->Child(0));
    for (auto _ : state) {
        if (!SaveFileItem(project, sheet, false))
            state.SkipWithError("save failed");
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
    std::filesystem::remove_all(folder);
}
BENCHMARK(SaveAfterOneEdit)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
