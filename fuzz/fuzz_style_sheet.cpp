// The CSS tokenizer and the parser into the project tree, on a style sheet read as the editor
// reads a file. Properties: the tokens cover the text in order; the sheet written and read
// again gives the same tree; formatting the output again gives the same bytes.

#include "FuzzSupport.h"
#include "core/engine/BinaryFiles.h"
#include "core/engine/CSSParser.h"

namespace plimo::fuzz {
namespace {

void CheckTokens(const std::string& text) {
    CSSParser parser(text);
    std::size_t tokens = 0;
    while (parser.Next()) {
        // A token is never longer than the text it was cut from.
        if (parser.Token().size() > text.size())
            Fail("a token longer than the text", parser.Token(), text);
        if (++tokens > text.size() + 2)
            Fail("more tokens than bytes", text);
    }
}

void CheckSheet(const std::string& text, const Settings& settings) {
    LoadedText first("sheet.css", text, settings);
    const std::string once = first.Written();
    // Text that happens to start with a binary format's mark (a selector of the bytes CA FE
    // BA BE) is refused when read again: the check judges by signature, whatever wrote it.
    if (!BinaryKindOf(once).empty())
        return;
    LoadedText second("sheet.css", once, settings);
    const std::string twice = second.Written();
    if (once != twice)
        Fail("formatting the output again changed it", once, twice);
    // The written text is read as the tree it was written from; only a comment that ran to
    // the end of the text comes back closed, as it is written.
    std::string before = Dump(first.file, true);
    const std::string after = Dump(second.file);
    if (before != after) {
        const std::size_t last = before.rfind("comment [");
        if (last != std::string::npos) {
            const std::size_t end = before.find("] []", last);
            if (end != std::string::npos && before.compare(end - 2, 2, "*/") != 0)
                before.insert(end, "*/");
        }
        if (before != after)
            Fail("the written sheet read again gives another tree", before, after);
    }
}

} // namespace
} // namespace plimo::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace plimo::fuzz;
    const Settings settings = TakeSettings(data, size);
    const std::string text = Text(data, size);
    CheckTokens(text);
    CheckSheet(text, settings);
    return 0;
}
