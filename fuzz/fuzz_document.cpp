// The document loader: HTML, XHTML, XML and SVG documents with their style parts (style
// elements, style attributes, xml-stylesheet instructions, linked sheets). Properties: the
// output holds every word of the style items read; formatting the output again gives the
// same bytes.

#include "FuzzSupport.h"
#include "core/engine/BinaryFiles.h"
#include "support/WordsKept.h"

namespace plimo::fuzz {
namespace {

const char* const kNames[] = {"page.html", "page.xhtml", "data.xml", "image.svg"};

} // namespace
} // namespace plimo::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace plimo::fuzz;
    const Settings settings = TakeSettings(data, size);
    const std::string name = kNames[settings.pick % std::size(kNames)];
    const std::string text = Text(data, size);
    LoadedText first(name, text, settings);
    const std::string once = first.Written();
    // A writer that drops content, or writes nothing, would still be a fixed point.
    if (const std::string lost = plimo::FirstLostWord(first.file, once); !lost.empty())
        Fail("the output of " + name + " lost " + lost, text, once);
    // Text that happens to start with a binary format's mark (a selector of the bytes CA FE
    // BA BE) is refused when read again: the check judges by signature, whatever wrote it.
    if (!plimo::BinaryKindOf(once).empty())
        return 0;
    LoadedText second(name, once, settings);
    const std::string twice = second.Written();
    if (once != twice)
        Fail("formatting the output of " + name + " again changed it", once, twice);
    return 0;
}
