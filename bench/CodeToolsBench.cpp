// The code view's tools over a large text: the caret read-out runs at every caret move and
// "Copy As HTML" over the whole text.
#include "core/code/CaretStatus.h"
#include "core/code/HtmlExport.h"
#include "core/engine/StringUtils.h"
#include "support/TestPaths.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

using namespace plimo;

// The real-world sheets, repeated up to 1 MB.
const std::string& LargeText() {
    static std::string text;
    if (text.empty()) {
        const std::string base =
            ReadFileText(std::string(PLIMO_FIXTURES) + "/realworld/bootstrap.css");
        while (text.size() < (1u << 20))
            text += base;
        text.resize(1u << 20);
    }
    return text;
}

void BM_CaretReadOutAtTheEnd(benchmark::State& state) {
    const std::string& text = LargeText();
    for (auto _ : state)
        benchmark::DoNotOptimize(CaretStatusText(text, text.size() - 10, text.size()));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}
BENCHMARK(BM_CaretReadOutAtTheEnd)->Unit(benchmark::kMillisecond);

void BM_ExportHtml(benchmark::State& state) {
    const std::string& text = LargeText();
    // Styles change every few characters, as a lexer's do.
    std::string styles(text.size(), '\0');
    for (std::size_t i = 0; i < styles.size(); ++i)
        styles[i] = char((i / 7) % 5);
    HtmlExportStyle look;
    for (std::uint32_t c : {0x000000u, 0x0000ffu, 0x0080c0u, 0x008000u, 0x800000u})
        look.looks.push_back(TextLook{c});
    for (auto _ : state)
        benchmark::DoNotOptimize(ExportHtml(text, styles, look));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}
BENCHMARK(BM_ExportHtml)->Unit(benchmark::kMillisecond);

} // namespace
