// The text scanner. The input's head is a short script of searches (a character, a set of
// characters or a text to look for), the rest the text. Property: the pieces the searches
// cut, delimiters included, are the text itself, in order, and the rest is what is left.

#include "FuzzSupport.h"
#include "core/engine/StringUtils.h"
#include "core/engine/UniParser.h"

namespace {

struct Search {
    unsigned kind;
    std::string what;
};

// Up to eight searches, each a kind byte, a length byte and that many bytes.
std::vector<Search> TakeScript(const std::uint8_t*& data, std::size_t& size) {
    std::vector<Search> script;
    while (script.size() < 8 && size >= 2 && data[0] != 0xFF) {
        const unsigned kind = data[0] % 3;
        const std::size_t length = std::min<std::size_t>(data[1] % 5, size - 2);
        script.push_back({kind, std::string(reinterpret_cast<const char*>(data + 2), length)});
        data += 2 + length;
        size -= 2 + length;
    }
    return script;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace plimo;
    using plimo::fuzz::Fail;
    const std::vector<Search> script = TakeScript(data, size);
    const std::string text = fuzz::Text(data, size);
    if (script.empty())
        return 0;
    UniParser parser(text);
    std::string joined;
    // Past the end every search fails with an empty token, so a few rounds more than the
    // text has bytes reach that state too.
    for (std::size_t round = 0; round < text.size() + 2; ++round) {
        const Search& s = script[round % script.size()];
        bool found = false;
        switch (s.kind) {
        case 0:
            found = parser.SkipToChar(s.what.empty() ? '\0' : s.what[0]);
            break;
        case 1:
            found = parser.SkipToChars(CharSet(s.what));
            break;
        default:
            found = parser.SkipToText(s.what);
        }
        const std::string piece = parser.TokenWithDelimiter();
        if (parser.Token() + parser.Delimiter() != piece)
            Fail("token and delimiter are not the piece", parser.Token() + parser.Delimiter(),
                 piece);
        if (!found && !parser.Delimiter().empty())
            Fail("a failed search has a delimiter", parser.Delimiter());
        if (found && piece.empty())
            Fail("a successful search cut nothing", text);
        if (text.compare(joined.size(), piece.size(), piece) != 0)
            Fail("a piece is not the text that follows the last one", piece, text);
        joined += piece;
        // The rest is a copy of what is left: looked at now and then, to keep runs linear.
        if ((round & (round + 1)) == 0 && parser.Rest() != text.substr(joined.size()))
            Fail("the rest is not what is left of the text", parser.Rest(),
                 text.substr(joined.size()));
    }
    if (joined != text)
        Fail("the pieces do not cover the text", joined, text);
    return 0;
}
