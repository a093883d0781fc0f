#include "core/project/DocumentWriter.h"

#include "core/engine/StringUtils.h"
#include "core/engine/XMLParser.h"
#include "core/project/CaseRules.h"
#include "core/project/FileAdder.h"
#include "core/project/HtmlHead.h"
#include "core/project/PageStyleLayout.h"
#include "core/project/ProjectItem.h"
#include "core/project/ProjectPaths.h"
#include "core/project/StyleWriter.h"

#include <algorithm>
#include <filesystem>
#include <span>
#include <vector>

namespace plimo {

namespace {

// The line break of a document: the one its file had when read.
std::string_view BreakOf(const ProjectItem* file) {
    return LineBreakText(file->Ends.Break);
}

// A style sheet's text ends with a line break when its file did (and a new file does).
std::string WithFinalBreak(std::string text, const ProjectItem* file) {
    if (!text.empty() && file->Ends.FinalBreak)
        text += BreakOf(file);
    return text;
}

// A file name as a quoted attribute value: a quotation mark or an ampersand in it is an
// entity, which the reader decodes, so the link stays one attribute and reads back the same.
// A path holding "%" is URL-decoded when read, so its "%" and "+" are escaped here; a URL
// is read as written, so it is written so.
std::string HrefText(const ProjectItem* sheet) {
    std::string path = NativeToSlashes(sheet->Name());
    if (path.find('%') != std::string::npos && !IsUrlTarget(path))
        path = KeptFromUrlDecoding(path);
    return XMLParser::EncodeEntities(path);
}

bool IsLinkedSheet(const ProjectItem* child) {
    return child->Visible && child->Kind() == ItemKind::StyleSheet &&
           child->Name().find("@import ") == std::string::npos;
}

std::string XMLLinks(const ProjectItem* file) {
    std::string links;
    file->ForEachChild([&](const ProjectItem* child) {
        if (child->Visible && child->Kind() == ItemKind::StyleSheet)
            links += "<?xml-stylesheet type=\"text/css\" href=\"" + HrefText(child) + "\" ?>" +
                     std::string(BreakOf(file));
    });
    return links;
}

// The source of an XML document: its file; a new file's template text until it exists.
std::string XMLSource(ProjectItem* file) {
    std::string path = FileNameOf(file);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec))
        return file->Data.Value;
    return ReadFileText(path);
}

} // namespace

std::string NewLink(const ProjectItem* child, const FormatSettings& format) {
    auto sel = [&](std::string_view s) { return SelectorCase(s, format.UppercaseSelectors); };
    auto prop = [&](std::string_view s) { return PropertyCase(s, format.UppercaseProperties); };
    return "<" + sel("link") + " " + prop("rel") + "=\"stylesheet\" " + prop("type") +
           "=\"text/css\" " + prop("href") + "=\"" + HrefText(child) + "\" />" +
           std::string(BreakOf(child->Parent()));
}

namespace {

// A new style element for items that belong to none of the page's own; nothing without text.
std::string NewStyleElement(const ProjectItem* file, std::span<const ProjectItem* const> items,
                            const FormatSettings& format) {
    const std::string nl(BreakOf(file));
    std::string style = WithStyleEndTagsEscaped(StyleWriter(format, nl).ContentTextOf(file, items));
    if (style.empty())
        return {};
    auto sel = [&](std::string_view s) { return SelectorCase(s, format.UppercaseSelectors); };
    auto prop = [&](std::string_view s) { return PropertyCase(s, format.UppercaseProperties); };
    return "<" + sel("style") + " " + prop("type") + "=\"text/css\">" + nl + style + nl + "</" +
           sel("style") + ">" + nl;
}

// Rules the user adds to the page go into a plain element for every medium; never into one
// for some media, an alternate sheet or one a script looks for.
bool TakesNewItems(const HtmlHeadPart& element) {
    return element.media.empty() && element.plain;
}

// The @media item that stands for an element for some media, as the loader made it. Once
// renamed it is an @media rule of its own: inside the element it would apply to both media.
bool IsMediaItemOf(const ProjectItem* item, const HtmlHeadPart& element) {
    return item->Kind() == ItemKind::Media && item->Name() == "@media " + element.media;
}

} // namespace

StyleLayout LayOutStyle(const HtmlHead& head, const ProjectItem* file) {
    StyleLayout layout;
    for (const HtmlHeadPart& part : head.parts)
        if (part.kind == HtmlHeadPart::Kind::Style)
            layout.elements.push_back(&part);
    const std::size_t n = layout.elements.size();
    layout.held.resize(n + 1);
    layout.after.resize(n + 1);
    std::size_t current = 0;
    file->ForEachChild([&](const ProjectItem* child) {
        if (!child->Visible || IsLinkedSheet(child))
            return;
        std::size_t own = child->StyleElement <= n ? child->StyleElement : 0;
        if (own > current) {
            current = own;
            const HtmlHeadPart& element = *layout.elements[own - 1];
            if (element.media.empty() || IsMediaItemOf(child, element))
                layout.held[own].push_back(child);
            else
                layout.after[own].push_back(child);
            return;
        }
        if (own != 0 && own == current && layout.elements[own - 1]->media.empty()) {
            layout.held[own].push_back(child);
            return;
        }
        const std::size_t into = current == 0 ? 1 : current;
        if (into <= n && TakesNewItems(*layout.elements[into - 1]))
            layout.held[into].push_back(child);
        else
            layout.after[current].push_back(child);
    });
    return layout;
}

namespace {

// A style element of the page with its own start and end tags as read (and the text that
// followed it), holding the text of its items. One left without text by the user goes,
// unless it carries more than its type and media (an id that a script looks for).
std::string StyleElementText(const std::string& source, const HtmlHeadPart& element,
                             std::span<const ProjectItem* const> held, const ProjectItem* file,
                             const FormatSettings& format) {
    const std::string nl(BreakOf(file));
    const StyleWriter writer(format, nl);
    std::string style;
    if (element.media.empty())
        style = writer.ContentTextOf(file, held);
    else if (!held.empty())
        style = writer.ContentText(held.front()); // its @media item's rules
    style = WithStyleEndTagsEscaped(std::move(style));
    if (style.empty() && TrimView(element.css).empty())
        return source.substr(element.begin, element.end - element.begin); // read empty
    if (style.empty() && element.plain)
        return {};
    std::string out = source.substr(element.begin, element.startTagEnd - element.begin);
    if (!style.empty())
        out += nl + style + nl;
    if (element.endTagBegin != HtmlHeadPart::npos)
        out.append(source, element.endTagBegin, element.end - element.endTagBegin);
    else
        out += "</" + SelectorCase("style", format.UppercaseSelectors) + ">" + nl;
    return out;
}

// Which links of the head a visible item still stands for: each link goes to the first
// free item of the name the loader gave it. The items left over are new links.
std::vector<bool> KeptLinks(const HtmlHead& head, const ProjectItem* file,
                            std::vector<const ProjectItem*>& newLinks) {
    file->ForEachChild([&](const ProjectItem* child) {
        if (IsLinkedSheet(child))
            newLinks.push_back(child);
    });
    std::vector<bool> kept(head.parts.size(), false);
    for (std::size_t i = 0; i < head.parts.size(); ++i) {
        const HtmlHeadPart& part = head.parts[i];
        if (part.kind != HtmlHeadPart::Kind::Link)
            continue;
        std::string name;
        try {
            name = LinkedFileName(part.href, file);
        } catch (const PathError&) {
            kept[i] = true; // never taken in, so never the project's to drop
            continue;
        }
        auto at = std::find_if(newLinks.begin(), newLinks.end(),
                               [&](const ProjectItem* child) { return child->Name() == name; });
        if (at != newLinks.end()) {
            kept[i] = true;
            newLinks.erase(at);
        }
    }
    return kept;
}

} // namespace

std::string XMLDocumentText(ProjectItem* file) {
    std::string source = XMLSource(file);
    std::string links = XMLLinks(file);
    if (source.empty())
        return links;
    // Text before the first tag (a byte order mark) stays first: the XML declaration must
    // follow it directly, so the links never go in front of it.
    std::string out;
    const std::size_t firstTag = source.find('<');
    if (firstTag != std::string::npos && firstTag > 0) {
        out.assign(source, 0, firstTag);
        source.erase(0, firstTag);
    }
    XMLParser xml(std::move(source));
    bool linksWritten = false;
    while (xml.Next()) {
        if (IsXmlStyleSheetLink(xml))
            continue;
        // An instruction cut off at the end of the text would take in links written after it.
        const bool open = xml.Kind() == TagKind::Instruction && !xml.Tag().ends_with('>');
        if (!linksWritten && (xml.Kind() != TagKind::Instruction || open)) {
            out += links;
            linksWritten = true;
        }
        out += xml.TagWithText();
    }
    // A document of processing instructions only still keeps its links.
    if (!linksWritten)
        out += links;
    return out;
}

// The page's source with the parts the loader took in replaced: kept links stay where they
// stand, dropped ones go with the text after them; each style element is written where it
// stood with its own tags and its items; the new links and a new style element for items
// of none go where the first style element stood, else where the head ends, else where a
// head would start.
std::string HTMLDocumentText(ProjectItem* file, const FormatSettings& format) {
    const std::string& source = file->Data.Value;
    const HtmlHead head = ScanHtmlHead(source);
    std::vector<const ProjectItem*> newLinks;
    const std::vector<bool> kept = KeptLinks(head, file, newLinks);
    const StyleLayout style = LayOutStyle(head, file);
    // A new link marked with a style element (rules moved out of the page) goes before that
    // element's place; one past the last element, after the last.
    const std::size_t elements = style.elements.size();
    std::vector<std::string> linksAt(elements + 2);
    std::string block;
    for (const ProjectItem* child : newLinks) {
        const std::size_t at = child->StyleElement;
        (at != 0 && at <= elements + 1 && elements != 0 ? linksAt[at] : block) +=
            NewLink(child, format);
    }
    block += NewStyleElement(file, style.after[0], format);

    std::string out;
    out.reserve(source.size() + block.size());
    std::size_t copied = 0;
    auto copyUpTo = [&](std::size_t at) {
        if (at > copied)
            out.append(source, copied, at - copied);
        copied = std::max(copied, at);
    };
    // New lines go where the next tag stood, and that tag keeps its indentation after them.
    auto insert = [&](const std::string& lines) {
        std::size_t indent = out.size();
        while (indent > 0 && (out[indent - 1] == ' ' || out[indent - 1] == '\t'))
            --indent;
        const bool lineStart = indent == 0 || out[indent - 1] == '\n' || out[indent - 1] == '\r';
        const std::string indentation = lineStart ? out.substr(indent) : std::string();
        if (!lines.empty())
            out += lines + indentation;
    };
    std::size_t element = 0;
    for (std::size_t i = 0; i < head.parts.size(); ++i) {
        const HtmlHeadPart& part = head.parts[i];
        copyUpTo(part.begin);
        if (kept[i])
            copyUpTo(part.end);
        if (part.kind == HtmlHeadPart::Kind::Style) {
            ++element;
            insert(block + linksAt[element]);
            block.clear();
            out += StyleElementText(source, part, style.held[element], file, format);
            insert(NewStyleElement(file, style.after[element], format));
            if (element == elements)
                insert(linksAt[element + 1]);
        }
        copied = part.end;
    }
    if (head.endTagBegin != HtmlHead::npos) {
        // The text that followed the end tag becomes one line break.
        copyUpTo(head.endTagBegin);
        out += block;
        out += '<';
        out += head.endTagBody;
        out += '>';
        out += BreakOf(file);
        copied = head.endTagEnd;
    } else if (head.found) {
        copyUpTo(head.stop == HtmlHead::npos ? source.size() : head.stop);
        out += block;
    } else if (!block.empty()) {
        copyUpTo(NewHeadPlace(source));
        out += "<head>";
        out += BreakOf(file);
        out += block;
        out += "</head>";
        out += BreakOf(file);
    }
    copyUpTo(source.size());
    return out;
}

void WriteDocumentText(ProjectItem* file, const FormatSettings& format,
                       const std::function<void(std::string_view)>& sink) {
    if (file->Kind() == ItemKind::StyleSheet) {
        bool empty = true;
        StyleWriter(format, BreakOf(file)).WriteContentText(file, [&](std::string_view piece) {
            empty = empty && piece.empty();
            sink(piece);
        });
        if (!empty && file->Ends.FinalBreak)
            sink(BreakOf(file));
    } else
        sink(DocumentText(file, format));
}

std::string DocumentText(ProjectItem* file, const FormatSettings& format) {
    switch (file->Kind()) {
    case ItemKind::StyleSheet:
        return WithFinalBreak(StyleWriter(format, BreakOf(file)).ContentText(file), file);
    case ItemKind::XMLDocument:
    case ItemKind::SVGDocument:
        return XMLDocumentText(file);
    case ItemKind::XHTMLDocument:
    case ItemKind::HTMLDocument:
        return HTMLDocumentText(file, format);
    default:
        return {};
    }
}

} // namespace plimo
