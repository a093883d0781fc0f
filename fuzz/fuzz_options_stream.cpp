// The options file and the remembered states file. Properties: a stream is either refused,
// leaving the options as they were, or read; options read are written as a stream that
// reads back as the same options and is written again byte for byte; the states file of
// any text reads without harm and its own writing reads back unchanged.

#include "FuzzSupport.h"
#include "core/options/OptionsStream.h"
#include "core/options/RememberedStates.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace plimo;
    // A copy of exactly the input, so that any read past its end is seen.
    const std::vector<char> bytes(data, data + size);
    const std::string_view input(bytes.data(), bytes.size());

    const Options before = DefaultOptions();
    Options options = before;
    const OptionsStreamResult read = ReadOptionsStream(input, options);
    if (!read.ok) {
        if (!(options == before))
            fuzz::Fail("a refused stream changed the options", std::string(input));
    } else {
        const std::string written = WriteOptionsStream(options);
        Options again = DefaultOptions("another");
        if (!ReadOptionsStream(written, again).ok || !(again == options))
            fuzz::Fail("written options do not read back as themselves", written);
        if (WriteOptionsStream(again) != written)
            fuzz::Fail("options written twice differ", written, WriteOptionsStream(again));
        (void)OptionsListing(options);
    }

    CodeToolSettings tools;
    FormatSettings format;
    ShorthandMode shorthands = ShorthandMode::Lossless;
    ReadStatesXml(input, {&tools, &format, &shorthands});
    const std::string states = WriteStatesXml({&tools, &format, &shorthands});
    CodeToolSettings tools2;
    FormatSettings format2;
    ShorthandMode shorthands2 = ShorthandMode::Always;
    ReadStatesXml(states, {&tools2, &format2, &shorthands2});
    if (WriteStatesXml({&tools2, &format2, &shorthands2}) != states)
        fuzz::Fail("the states file does not read back as itself", states,
                   WriteStatesXml({&tools2, &format2, &shorthands2}));
    return 0;
}
