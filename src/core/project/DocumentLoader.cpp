#include "core/project/DocumentLoader.h"

#include "core/engine/BinaryFiles.h"
#include "core/engine/FileChecks.h"
#include "core/engine/StringUtils.h"
#include "core/engine/XMLParser.h"
#include "core/project/FileAdder.h"
#include "core/project/Project.h"
#include "core/project/ProjectPaths.h"
#include "core/project/StyleTextParser.h"

#include <stdexcept>

namespace plimo {

namespace {

// A linked file that cannot be taken (a broken escape in its name) is left out.
void AddLinked(Project& project, const std::string& href, ProjectItem* document, ItemKind kind) {
    try {
        AddFileItem(project, href, document, InsertMode::LastChild, kind);
    } catch (const PathError& e) {
        project.ReportError(e.what());
    }
}

std::string SourceOf(Project& project, ProjectItem* item, std::optional<std::string>& text) {
    if (!text)
        return ReadFileText(FileNameOf(item));
    project.SetState(item, FileState::Modified);
    return std::move(*text);
}

void HandStartTag(Project& project, ProjectItem* document, const XMLParser& tag, bool fromFile) {
    if (fromFile && project.OnDocumentStartTag)
        project.OnDocumentStartTag(document, tag);
}

// The CSS of a style block: up to its end tag, or to the end of an unclosed block.
std::string StyleBlockText(XMLParser& xml) {
    xml.MarkInnerStart();
    bool moved = false;
    while (xml.Next()) {
        moved = true;
        if (xml.Kind() == TagKind::End && SameText(xml.Name(), "style")) {
            xml.MarkInnerEnd();
            return xml.InnerText();
        }
    }
    if (!moved)
        return xml.RawText();
    xml.MarkInnerEnd();
    return xml.InnerText() + xml.TagWithText();
}

// The head: links of type text/css and the style blocks, in document order. Returns
// whether it stopped at a tag (the head's end or the body) rather than the end of the text.
bool ReadHead(Project& project, ProjectItem* item, XMLParser& xml) {
    while (xml.Next()) {
        TagKind kind = xml.Kind();
        if (kind != TagKind::Start && kind != TagKind::Empty && kind != TagKind::End)
            continue;
        std::string name = AsciiLower(xml.Name());
        if (name == "body" || (kind == TagKind::End && name == "head"))
            return true;
        if (kind == TagKind::End)
            continue;
        if (name == "link" && SameText(xml.AttributeValue("type"), "text/css")) {
            AddLinked(project, xml.AttributeValue("href"), item, ItemKind::StyleSheet);
        } else if (name == "style" && kind == TagKind::Start && IsCssStyleBlock(xml)) {
            ParseStyleText(project, item, StyleBlockText(xml));
        }
    }
    return false;
}

// The body: documents and files named by src attributes; scripts are skipped.
void ReadBody(Project& project, ProjectItem* item, XMLParser& xml, bool fromFile) {
    do {
        if (xml.Kind() != TagKind::Start)
            continue;
        std::string name = AsciiLower(xml.Name());
        if (name == "script") {
            while (xml.Next() && xml.Kind() != TagKind::End && !SameText(xml.Name(), "script"))
                ;
            continue;
        }
        std::string src = xml.AttributeValue("src");
        if (!src.empty()) {
            ItemKind kind = FileKindOfName(src);
            if (kind != ItemKind::OtherFile)
                AddLinked(project, src, item, kind);
        }
        HandStartTag(project, item, xml, fromFile);
    } while (xml.Next());
}

} // namespace

bool IsCssStyleBlock(const XMLParser& styleTag) {
    std::string type = styleTag.AttributeValue("type");
    return type.empty() || SameText(type, "text/css");
}

void LoadFileItem(Project& project, ProjectItem* item) {
    if (!project.Started() || !item || item->ContentLoaded || !item->IsKind(FileKinds))
        return;
    std::string path = FileNameOf(item);
    FileState state = FileState::Added;
    item->ReadFailed = false;
    if (IsFile(path)) {
        try {
            if (std::string problem = ReadProblemOf(path); !problem.empty())
                throw std::runtime_error(problem);
            // An image or a program read as text would come back as junk on the next save.
            if (item->Kind() != ItemKind::OtherFile)
                if (std::string kind = BinaryKindOfFile(path); !kind.empty())
                    throw std::runtime_error("it is not a text file (" + kind +
                                             "); it is left as it is");
            switch (item->Kind()) {
            case ItemKind::StyleSheet:
                LoadStyleSheet(project, item);
                break;
            case ItemKind::XMLDocument:
            case ItemKind::SVGDocument:
                LoadXMLDocument(project, item);
                break;
            case ItemKind::XHTMLDocument:
            case ItemKind::HTMLDocument:
                LoadHTMLDocument(project, item);
                break;
            default:
                break;
            }
            state = FileState::Loaded;
        } catch (const std::exception& e) {
            item->ReadFailed = true;
            state = FileState::Undefined;
            project.Tree().DeleteChildren(item); // a part read is not the file either
            project.ReportError("Cannot read \"" + path + "\": " + e.what());
        }
    } else if (item->Kind() == ItemKind::StyleSheet && !item->Data.Value.empty()) {
        // A new style sheet starts from its template text.
        ParseStyleText(project, item, item->Data.Value);
    }
    item->ContentLoaded = true;
    project.SetState(item, state);
    if (item == project.Focused())
        project.DeriveActiveItems(true);
}

void LoadStyleSheet(Project& project, ProjectItem* item) {
    ParseStyleText(project, item, FileNameOf(item), ParseMode::Normal, true);
}

void LoadXMLDocument(Project& project, ProjectItem* item, std::optional<std::string> text) {
    bool fromFile = !text;
    BatchUpdate batch(project.Tree());
    XMLParser xml(SourceOf(project, item, text));
    while (xml.Next()) {
        if (xml.Kind() == TagKind::Start) {
            HandStartTag(project, item, xml, fromFile);
        } else if (xml.Kind() == TagKind::Instruction && xml.Name() == "xml-stylesheet" &&
                   SameText(xml.AttributeValue("type"), "text/css")) {
            // Any case: the writer replaces links of any case, so none may be left unread.
            AddLinked(project, xml.AttributeValue("href"), item, ItemKind::StyleSheet);
        }
    }
}

void LoadHTMLDocument(Project& project, ProjectItem* item, std::optional<std::string> text) {
    bool fromFile = !text;
    BatchUpdate batch(project.Tree());
    item->Data.Value = SourceOf(project, item, text);
    XMLParser xml(item->Data.Value);
    // Up to the head or the body; the head is read up to its end, the body after it.
    bool stopped = false;
    while (!stopped && xml.Next()) {
        if (xml.Kind() != TagKind::Start)
            continue;
        std::string name = AsciiLower(xml.Name());
        if (name == "head")
            stopped = ReadHead(project, item, xml);
        else if (name == "body")
            stopped = true;
        if (name == "head" && !stopped)
            return;
    }
    if (stopped)
        ReadBody(project, item, xml, fromFile);
}

} // namespace plimo
