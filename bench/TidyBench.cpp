// Cleaning a large page with HTML Tidy, with the options the editor passes by default.
#include "core/code/TidyLibrary.h"
#include "core/code/TidyProcess.h"
#include "core/engine/StringUtils.h"
#include "support/TestPaths.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

using namespace plimo;

// The fixture pages' bodies, repeated inside one page up to about the given size.
std::string LargePage(std::size_t bytes) {
    std::string body;
    for (const char* name : {"/html5/index.html", "/site/index.html", "/site/frame.html"}) {
        const std::string page = ReadFileText(std::string(PLIMO_FIXTURES) + name);
        const std::size_t open = page.find("<body");
        const std::size_t start = open == std::string::npos ? 0 : page.find('>', open) + 1;
        const std::size_t end = page.find("</body>");
        body += page.substr(start, end == std::string::npos ? std::string::npos : end - start);
    }
    std::string page = "<!DOCTYPE html>\n<html><head><title>Bench</title></head><body>\n";
    while (page.size() < bytes)
        page += body;
    return page + "</body></html>\n";
}

void TidyLargePage(benchmark::State& state) {
    TidyLibrary* tidy = SharedTidy();
    if (!tidy) {
        state.SkipWithError("HTML Tidy cannot be opened");
        return;
    }
    const std::string page = LargePage(std::size_t(state.range(0)));
    const auto options = TidyOptionTable({}, {}, {}, false, page);
    for (auto _ : state)
        benchmark::DoNotOptimize(tidy->Run(page, options));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(page.size()));
}
BENCHMARK(TidyLargePage)->Arg(1 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

// The same through the helper process the editor runs it in: what starting the helper,
// opening the library and passing the text both ways add.
void TidyApart(benchmark::State& state) {
    if (TidyHelperFile().empty()) {
        state.SkipWithError("the helper plimo-tidy cannot be found");
        return;
    }
    const std::string page = LargePage(std::size_t(state.range(0)));
    const auto options = TidyOptionTable({}, {}, {}, false, page);
    for (auto _ : state)
        benchmark::DoNotOptimize(RunTidyApart(page, options));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(page.size()));
}
BENCHMARK(TidyApart)->Arg(1 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

} // namespace
