// The CSS tokenizer and the parser into the project tree, on a style sheet read as the editor
// reads a file. Properties: the tokens, in order, rebuild the text; the written sheet holds
// every word of the items read; read again it gives the same tree; formatting the output
// again gives the same bytes.

#include "FuzzSupport.h"
#include "core/engine/BinaryFiles.h"
#include "core/engine/CSSParser.h"
#include "support/WordsKept.h"

#include <algorithm>
#include <deque>
#include <span>
#include <utility>

namespace plimo::fuzz {
namespace {

// Steps over blanks and over the comments (place, size) reported before the token that held
// them.
std::size_t SkipBlanksAndComments(const std::string& text, std::size_t at,
                                  std::deque<std::pair<std::size_t, std::size_t>>& comments) {
    while (at < text.size()) {
        if (!comments.empty() && comments.front().first == at) {
            at += comments.front().second;
            comments.pop_front();
        } else if (IsBlank(text[at])) {
            ++at;
        } else {
            break;
        }
    }
    return at;
}

// The tokens, in order, rebuild the text: each token's bytes stand next in the text, apart
// from blanks and the comments reported before it (cut out of the token they sat in), and
// then the mark that ended it ("{", ";", "}", an HTML comment marker, or the text's end).
// The tokenizer works in place on a copy, as the loader does, so a comment's place in the
// text is where its bytes are found in the copy.
void CheckTokens(const std::string& text) {
    std::string copy = text;
    CSSParser parser(CSSParser::InPlace{}, std::span<char>(copy));
    CSSParser copying(text);
    std::deque<std::pair<std::size_t, std::size_t>> comments;
    std::size_t at = 0;
    std::size_t tokens = 0;
    while (parser.Next()) {
        if (!copying.Next() || copying.Kind() != parser.Kind() || copying.Token() != parser.Token())
            Fail("the tokenizer cuts its own copy otherwise than the caller's text",
                 copying.Token(), parser.Token());
        if (++tokens > text.size() + 2)
            Fail("more tokens than bytes", text);
        const std::string_view token = parser.Token();
        if (parser.Kind() == CSSTokenKind::Comment) {
            const std::size_t place = std::size_t(token.data() - copy.data());
            if (place < at || text.compare(place, token.size(), token) != 0)
                Fail("a comment is not where the text holds it", token, text);
            comments.emplace_back(place, token.size());
            continue;
        }
        at = SkipBlanksAndComments(text, at, comments);
        for (char c : token) {
            bool cut = false;
            while (!comments.empty() && comments.front().first == at) {
                at += comments.front().second;
                comments.pop_front();
                cut = true;
            }
            // A comment cut from between a CR and an LF leaves a blank in their place.
            if (cut && c == ' ' && at > 0 && at < text.size() && text[at] == '\n')
                continue;
            if (at >= text.size() || text[at] != c)
                Fail("the tokens do not rebuild the text: a token's byte is not next",
                     std::string_view(text).substr(0, at), std::string(token));
            ++at;
        }
        at = SkipBlanksAndComments(text, at, comments);
        const std::string_view rest = std::string_view(text).substr(at);
        switch (parser.Kind()) {
        case CSSTokenKind::BlockStart:
        case CSSTokenKind::Statement: {
            const char mark = parser.Kind() == CSSTokenKind::BlockStart ? '{' : ';';
            if (rest.empty() || rest.front() != mark)
                Fail("the tokens do not rebuild the text: the mark after a token is missing",
                     std::string_view(text).substr(0, at), token);
            ++at;
            break;
        }
        case CSSTokenKind::LastStatement:
        case CSSTokenKind::BlockEnd:
            // "}", or nothing at the text's end.
            if (!rest.empty()) {
                if (rest.front() != '}')
                    Fail("the tokens do not rebuild the text: no \"}\" after a last statement",
                         std::string_view(text).substr(0, at), token);
                ++at;
            }
            break;
        case CSSTokenKind::Marker:
            if (rest.starts_with("<!--"))
                at += 4;
            else if (rest.starts_with("-->"))
                at += 3;
            else
                Fail("the tokens do not rebuild the text: no comment marker after a marker",
                     std::string_view(text).substr(0, at), token);
            break;
        case CSSTokenKind::Comment:
            break;
        }
    }
    if (copying.Next())
        Fail("the tokenizer cuts its own copy into more tokens than the caller's text");
    at = SkipBlanksAndComments(text, at, comments);
    if (at != text.size() || !comments.empty())
        Fail("the tokens do not rebuild the text: bytes are left over",
             std::string_view(text).substr(at), text);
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
    if (const std::string lost = FirstLostWord(first.file, once); !lost.empty())
        Fail("the written sheet lost " + lost, text, once);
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
