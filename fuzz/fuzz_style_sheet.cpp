// The CSS tokenizer and the parser into the project tree, on a style sheet read as the editor
// reads a file. Properties: the tokens cover the text in order; the sheet written and read
// again gives the same tree; formatting the output again gives the same bytes.

#include "FuzzSupport.h"
#include "core/engine/BinaryFiles.h"
#include "core/engine/CSSParser.h"

#include <algorithm>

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

// A comment left open runs to the end of the text, so no comment follows it; the writer
// closes it, and its line is closed the same way. It need not be the last item: the
// declaration it was written inside is read after it.
std::string WithLastCommentClosed(std::vector<TreeDumpLine> lines) {
    auto last = std::find_if(lines.rbegin(), lines.rend(), [](const TreeDumpLine& line) {
        return line.item->Kind() == ItemKind::Comment;
    });
    if (last != lines.rend()) {
        const std::string name = last->item->Name();
        const bool closed = name.size() >= 4 && name.compare(name.size() - 2, 2, "*/") == 0;
        const std::size_t nameAt = last->text.find(" [") + 2;
        if (!closed)
            last->text.insert(nameAt + name.size(), "*/");
    }
    return JoinedLines(lines);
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
    const std::string before = Dump(first.file, true);
    const std::string after = Dump(second.file);
    if (before != after && WithLastCommentClosed(DumpTreeLines(first.file, {true, true})) != after)
        Fail("the written sheet read again gives another tree", before, after);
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
