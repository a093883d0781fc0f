// The shorthand arrangement and the declaration readers, on a declaration text such as
// "font: bold 12px/1.5 Arial". Properties: an arranger used before splits as a fresh one
// does; a split longhand has a name and a value and makes up no character the value does
// not hold; the readers' halves are trimmed parts of the text.

#include "FuzzSupport.h"
#include "core/engine/CSSArrange.h"
#include "core/engine/Declarations.h"
#include "core/engine/StringUtils.h"

#include <array>

namespace {

using plimo::fuzz::Fail;

bool Trimmed(std::string_view s) {
    return s.empty() || (!plimo::IsBlank(s.front()) && !plimo::IsBlank(s.back()));
}

void CheckReaders(const std::string& text) {
    const plimo::NameValue declaration = plimo::SplitDeclaration(text);
    if (!Trimmed(declaration.name) || !Trimmed(declaration.value))
        Fail("a declaration half is not trimmed", declaration.name, declaration.value);
    if (text.find(declaration.name) == std::string::npos ||
        text.find(declaration.value) == std::string::npos)
        Fail("a declaration half is not in the text", declaration.name + ":" + declaration.value,
             text);
    const plimo::ValueImportance value = plimo::SplitImportant(declaration.value);
    if (!Trimmed(value.value) || declaration.value.find(value.value) != 0)
        Fail("the value without its flag is not the value's start", value.value, declaration.value);
    if (auto call = plimo::SplitFunction(text))
        if (text.find(call->name) == std::string::npos ||
            text.find(call->arguments) == std::string::npos)
            Fail("a function's parts are not in the text", call->name + "(" + call->arguments,
                 text);
    plimo::UrlOf(text);
}

std::array<std::size_t, 256> Counts(std::string_view s) {
    std::array<std::size_t, 256> counts{};
    for (unsigned char c : s)
        ++counts[c];
    return counts;
}

// Blanks, commas and the "/" between a font size and its line height are separators that a
// split may drop or write anew; any other character of a longhand comes from the value.
bool MadeUp(std::string_view line, const std::array<std::size_t, 256>& value) {
    const auto counts = Counts(line);
    for (int c = 0; c < 256; ++c)
        if (!plimo::IsBlank(char(c)) && c != ',' && c != '/' && counts[std::size_t(c)] > 0 &&
            value[std::size_t(c)] == 0)
            return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace plimo;
    const fuzz::Settings settings = fuzz::TakeSettings(data, size);
    const std::string text = fuzz::Text(data, size);
    CheckReaders(text);

    const auto [name, value] = SplitDeclarationView(text);
    const auto [bare, important] = SplitImportantView(value);
    // One arranger serves every declaration of a sheet, so what one split leaves behind
    // must never reach the next.
    static Arrange reused;
    Arrange fresh;
    const bool split = fresh.Split(name, bare, settings.shorthands);
    // Lines() counts only after a split; a declaration kept whole leaves it as it was.
    if (reused.Split(name, bare, settings.shorthands) != split ||
        (split && reused.Lines() != fresh.Lines()))
        Fail("a used arranger splits otherwise than a fresh one", text);
    if (!split)
        return 0;
    const auto valueCounts = Counts(bare);
    for (const Arrange::Line& line : fresh.Lines()) {
        if (line.first.empty())
            Fail("a longhand without a name", text);
        if (MadeUp(line.second, valueCounts))
            Fail("a longhand value holds text the value does not", line.second, bare);
    }
    return 0;
}
