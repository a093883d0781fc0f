#include "core/project/DocumentWriter.h"

#include "core/engine/StringUtils.h"
#include "core/engine/XMLParser.h"
#include "core/project/CaseRules.h"
#include "core/project/DocumentLoader.h"
#include "core/project/ProjectItem.h"
#include "core/project/ProjectPaths.h"
#include "core/project/StyleWriter.h"

#include <filesystem>

namespace plimo {

namespace {

constexpr std::string_view kCrLf = "\r\n";

bool IsLinkedSheet(const ProjectItem* child) {
    return child->Visible && child->Kind() == ItemKind::StyleSheet &&
           child->Name().find("@import ") == std::string::npos;
}

std::string XMLLinks(const ProjectItem* file) {
    std::string links;
    file->ForEachChild([&](const ProjectItem* child) {
        if (child->Visible && child->Kind() == ItemKind::StyleSheet)
            links += "<?xml-stylesheet type=\"text/css\" href=\"" + NativeToSlashes(child->Name()) +
                     "\" ?>" + std::string(kCrLf);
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

std::string HeadBlock(const ProjectItem* file, const FormatSettings& format) {
    auto sel = [&](std::string_view s) { return SelectorCase(s, format.UppercaseSelectors); };
    auto prop = [&](std::string_view s) { return PropertyCase(s, format.UppercaseProperties); };
    std::string block;
    file->ForEachChild([&](const ProjectItem* child) {
        if (IsLinkedSheet(child))
            block += "<" + sel("link") + " " + prop("rel") + "=\"stylesheet\" " + prop("type") +
                     "=\"text/css\" " + prop("href") + "=\"" + NativeToSlashes(child->Name()) +
                     "\" />" + std::string(kCrLf);
    });
    std::string style = StyleWriter(format).ContentText(file);
    if (!style.empty())
        block += "<" + sel("style") + " " + prop("type") + "=\"text/css\">" + std::string(kCrLf) +
                 style + std::string(kCrLf) + "</" + sel("style") + ">" + std::string(kCrLf);
    return block;
}

} // namespace

std::string XMLDocumentText(ProjectItem* file) {
    std::string source = XMLSource(file);
    std::string links = XMLLinks(file);
    if (source.empty())
        return links;
    XMLParser xml(std::move(source));
    xml.SetNameCompare(XMLParser::ExactCompare);
    std::string out;
    bool linksWritten = false;
    while (xml.Next()) {
        if (xml.Kind() == TagKind::Instruction) {
            if (xml.Name() == "xml-stylesheet" && SameText(xml.AttributeValue("type"), "text/css"))
                continue;
        } else if (!linksWritten) {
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

std::string HTMLDocumentText(ProjectItem* file, const FormatSettings& format) {
    std::string head = HeadBlock(file, format);
    XMLParser xml(file->Data.Value);
    std::string out;
    out.reserve(file->Data.Value.size() + head.size());
    bool inHead = false;
    bool headEndMet = false;
    while (!file->Data.Value.empty() && xml.Next()) {
        TagKind kind = xml.Kind();
        bool start = kind == TagKind::Start || kind == TagKind::Empty;
        std::string name = (kind == TagKind::Declaration || kind == TagKind::Instruction)
                               ? std::string()
                               : AsciiLower(xml.Name());
        if (kind == TagKind::End && name == "head") {
            out += head;
            out += '<';
            out += xml.TagBody();
            out += '>';
            out += kCrLf;
            head.clear();
            headEndMet = true;
            inHead = false;
            continue;
        }
        if (kind == TagKind::Start && name == "head")
            inHead = true;
        // The loader's head ends at the body too; what follows was never taken in.
        if (name == "body")
            inHead = false;
        if (inHead && start && name == "link" && SameText(xml.AttributeValue("type"), "text/css"))
            continue;
        if (inHead && kind == TagKind::Start && name == "style" && IsCssStyleBlock(xml)) {
            // The block and the text after its end tag go; the project writes them anew.
            while (xml.Next() && !(xml.Kind() == TagKind::End && SameText(xml.Name(), "style")))
                ;
            continue;
        }
        out += xml.TagWithText();
    }
    if (!headEndMet && !head.empty())
        return "<head>" + std::string(kCrLf) + head + "</head>" + std::string(kCrLf) + out;
    return out;
}

void WriteDocumentText(ProjectItem* file, const FormatSettings& format,
                       const std::function<void(std::string_view)>& sink) {
    if (file->Kind() == ItemKind::StyleSheet)
        StyleWriter(format).WriteContentText(file, sink);
    else
        sink(DocumentText(file, format));
}

std::string DocumentText(ProjectItem* file, const FormatSettings& format) {
    switch (file->Kind()) {
    case ItemKind::StyleSheet:
        return StyleWriter(format).ContentText(file);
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
