// The tag scanner. Properties: the tags with the text after each cover the whole text in
// order, also where a style or script element's text is stepped over; every accessor stays
// inside the text; text without "&" decodes to itself.

#include "FuzzSupport.h"
#include "core/engine/XMLParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace plimo;
    using plimo::fuzz::Fail;
    const std::string text = fuzz::Text(data, size);
    // An empty text is scanned as one blank: nothing below would hold for it.
    if (text.empty())
        return 0;
    XMLParser parser(text);
    std::string joined;
    std::size_t tags = 0;
    while (parser.Next()) {
        if (++tags > text.size())
            Fail("more tags than bytes", text);
        if (parser.TagStart() != joined.size())
            Fail("a tag does not start where the last one's text ended", text);
        const std::string name = parser.Name();
        const std::size_t longest = text.size() - parser.TagStart();
        for (const std::string& part :
             {name, parser.QualifiedName(), parser.Tag(), parser.TagBody(), parser.RawText()})
            if (part.size() > longest)
                Fail("a part reaches past the text", part, text);
        const int count = parser.AttributeCount();
        for (int i = 0; i < count; ++i)
            parser.AttributeValue(parser.AttributeName(i));
        parser.AttributeName(count);
        parser.AttributeName(-1);
        parser.TrimmedText();
        const std::string raw = parser.RawText();
        if (raw.find('&') == std::string::npos && parser.DecodedText() != raw)
            Fail("text without entities changed when decoded", parser.DecodedText(), raw);
        if (parser.Kind() == TagKind::Start && (name == "style" || name == "script"))
            parser.SkipRawText(name);
        joined += parser.TagWithText();
    }
    if (joined != text)
        Fail("the tags and their texts are not the text", joined, text);
    return 0;
}
