#include "core/project/HtmlHead.h"

#include "core/engine/CSSParser.h"
#include "core/engine/StringUtils.h"
#include "core/engine/XMLParser.h"

namespace plimo {

namespace {

bool HasWord(std::string_view words, std::string_view word) {
    std::size_t at = 0;
    while (at < words.size()) {
        while (at < words.size() && IsBlank(words[at]))
            ++at;
        std::size_t end = at;
        while (end < words.size() && !IsBlank(words[end]))
            ++end;
        if (end > at && SameText(words.substr(at, end - at), word))
            return true;
        at = end;
    }
    return false;
}

// The CSS of a style block: up to its end tag, or to the end of an unclosed block.
std::string StyleBlockText(XMLParser& xml) {
    xml.MarkInnerStart();
    xml.SkipRawText("style");
    if (!xml.Next())
        return xml.RawText();
    xml.MarkInnerEnd();
    return xml.InnerText();
}

// The media a style element is for; empty when it is for all.
std::string StyleMedia(const XMLParser& styleTag) {
    std::string media(TrimView(styleTag.AttributeValue("media")));
    return SameText(media, "all") ? std::string() : media;
}

// The block's rules go into an @media block of its media: text that would end that
// block's prelude early, open a string or a comment there, or close the style element
// cannot stand in it, and the block stays in the page as it is.
bool MediaFitsAPrelude(std::string_view media) {
    if (media.find_first_of("{};\\\"'") != std::string_view::npos ||
        media.find("/*") != std::string_view::npos || media.find("</") != std::string_view::npos)
        return false;
    int depth = 0;
    for (char c : media)
        if ((depth += c == '(' ? 1 : c == ')' ? -1 : 0) < 0)
            return false;
    return depth == 0;
}

// A linked sheet's item is named by its path, and a name holding "@import " is an @import
// rule: such a link would come back as a rule in the style block, so it stays in the page
// as it stands.
bool HrefReadsAsImport(const XMLParser& link) {
    return XMLParser::DecodeEntities(link.AttributeValue("href")).find("@import ") !=
           std::string::npos;
}

// A "(" left open takes in the rest of its style element: the rules read from it would not
// read back as themselves once written, so such a block stays as it is.
bool LeavesParenthesisOpen(const std::string& css) {
    CSSParser parser(css);
    while (parser.Next()) {
    }
    return parser.LeftParenthesisOpen();
}

bool HasOnlyTypeAndMedia(const XMLParser& styleTag) {
    for (int i = 0; i < styleTag.AttributeCount(); ++i) {
        const std::string attribute = styleTag.AttributeName(i);
        if (!SameText(attribute, "type") && !SameText(attribute, "media"))
            return false;
    }
    return true;
}

// From the tag after the head start tag to the head's end tag or a body tag.
void ReadHead(XMLParser& xml, HtmlHead& head, std::size_t textEnd) {
    std::size_t styles = 0;
    while (xml.Next()) {
        TagKind kind = xml.Kind();
        if (kind != TagKind::Start && kind != TagKind::Empty && kind != TagKind::End)
            continue;
        std::string name = AsciiLower(xml.Name());
        bool headEnd = kind == TagKind::End && name == "head";
        if (name == "body" || headEnd) {
            head.stop = xml.TagStart();
            if (headEnd) {
                head.endTagBegin = xml.TagStart();
                head.endTagEnd = xml.Cursor();
                head.endTagBody = xml.TagBody();
            }
            return;
        }
        if (kind == TagKind::End)
            continue;
        if (name == "link" && IsStyleSheetLink(xml)) {
            HtmlHeadPart link;
            link.begin = xml.TagStart();
            link.end = xml.Cursor();
            link.href = XMLParser::DecodeEntities(xml.AttributeValue("href"));
            head.parts.push_back(std::move(link));
        } else if (name == "style" && kind == TagKind::Start && IsCssStyleBlock(xml)) {
            HtmlHeadPart style;
            style.kind = HtmlHeadPart::Kind::Style;
            style.begin = xml.TagStart();
            style.end = textEnd;
            style.startTagEnd = xml.TagStart() + xml.Tag().size();
            style.media = StyleMedia(xml);
            style.plain = HasOnlyTypeAndMedia(xml);
            style.css = StyleBlockText(xml);
            // A closed block ends after its end tag's text; an unclosed one runs to the end.
            if (xml.Kind() == TagKind::End && SameText(xml.Name(), "style")) {
                style.endTagBegin = xml.TagStart();
                style.endTagEnd = xml.TagStart() + xml.Tag().size();
                style.end = xml.Cursor();
            }
            if (!LeavesParenthesisOpen(style.css) && styles < kMaxStyleElements) {
                head.parts.push_back(std::move(style));
                ++styles;
            }
        }
    }
}

// The end of a leading tag that may come before the head, or npos for any other text.
std::size_t PrologTagEnd(std::string_view s, std::size_t lt) {
    if (lt + 1 >= s.size() || s[lt] != '<')
        return std::string::npos;
    if (s.substr(lt).starts_with("<!--")) {
        std::size_t close = s.find("-->", lt + 4);
        return close == std::string::npos ? close : close + 3;
    }
    bool html = StartsWithText(s.substr(lt), "<html") &&
                (lt + 5 == s.size() || IsBlank(s[lt + 5]) || s[lt + 5] == '>' || s[lt + 5] == '/');
    if (s[lt + 1] != '!' && s[lt + 1] != '?' && !html)
        return std::string::npos;
    std::size_t gt = s.find('>', lt + 1);
    return gt == std::string::npos ? gt : gt + 1;
}

} // namespace

bool IsXmlStyleSheetLink(XMLParser& instruction) {
    if (instruction.Kind() != TagKind::Instruction || instruction.Name() != "xml-stylesheet")
        return false;
    instruction.SetNameCompare(XMLParser::ExactCompare);
    const bool css =
        SameText(instruction.AttributeValue("type"), "text/css") && !HrefReadsAsImport(instruction);
    instruction.SetNameCompare({});
    return css;
}

bool IsStyleSheetLink(const XMLParser& link) {
    if (HrefReadsAsImport(link))
        return false;
    std::string type = link.AttributeValue("type");
    if (!type.empty())
        return SameText(type, "text/css");
    return HasWord(link.AttributeValue("rel"), "stylesheet");
}

bool IsCssStyleBlock(const XMLParser& styleTag) {
    std::string type = styleTag.AttributeValue("type");
    return (type.empty() || SameText(type, "text/css")) && MediaFitsAPrelude(StyleMedia(styleTag));
}

HtmlHead ScanHtmlHead(const std::string& source) {
    HtmlHead head;
    if (source.empty())
        return head;
    XMLParser xml(source);
    while (xml.Next()) {
        if (xml.Kind() != TagKind::Start)
            continue;
        std::string name = AsciiLower(xml.Name());
        if (name == "body") {
            head.stop = xml.TagStart();
            break;
        }
        if (name == "head") {
            head.found = true;
            ReadHead(xml, head, source.size());
            break;
        }
    }
    return head;
}

namespace {

// Replaces what comes before "style" in each "from" (any case) by "to"; the letters of
// "style" stay as the text has them.
std::string ReplaceStyleEndTags(std::string text, std::string_view from, std::string_view to) {
    const std::size_t letters = std::string_view("style").size();
    for (std::size_t at = 0; at + from.size() <= text.size();) {
        if (StartsWithText(std::string_view(text).substr(at), from)) {
            const std::size_t lead = from.size() - letters;
            text.replace(at, lead, to);
            at += to.size() + letters;
        } else
            ++at;
    }
    return text;
}

} // namespace

std::string WithStyleEndTagsEscaped(std::string text) {
    return ReplaceStyleEndTags(std::move(text), "</style", "<\\/");
}

std::string WithStyleEndTagsUnescaped(std::string text) {
    return ReplaceStyleEndTags(std::move(text), "<\\/style", "</");
}

std::size_t NewHeadPlace(std::string_view source) {
    std::size_t at = source.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    for (;;) {
        while (at < source.size() && IsBlank(source[at]))
            ++at;
        std::size_t end = PrologTagEnd(source, at);
        if (end == std::string::npos)
            return at;
        at = end;
    }
}

} // namespace plimo
