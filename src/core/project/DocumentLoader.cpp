#include "core/project/DocumentLoader.h"

#include "core/engine/BinaryFiles.h"
#include "core/engine/FileChecks.h"
#include "core/engine/MappedFile.h"
#include "core/engine/StringUtils.h"
#include "core/engine/XMLParser.h"
#include "core/project/FileAdder.h"
#include "core/project/FileLineEnds.h"
#include "core/project/HtmlHead.h"
#include "core/project/LoadProgress.h"
#include "core/project/PageLayout.h"
#include "core/project/Project.h"
#include "core/project/ProjectPaths.h"
#include "core/project/ReadStamps.h"
#include "core/project/SourceLayout.h"
#include "core/project/StyleTextParser.h"

#include <cstdint>
#include <filesystem>
#include <new>
#include <stdexcept>

namespace plimo {

namespace {

// A linked file that cannot be taken (a broken escape in its name) is left out.
void AddLinked(Project& project, const std::string& href, ProjectItem* document, ItemKind kind) {
    try {
        AddLinkedFile(project, href, document, kind);
    } catch (const PathError& e) {
        project.ReportError(e.what());
    }
}

std::string SourceOf(Project& project, ProjectItem* item, std::optional<std::string>& text) {
    // The rewrite copies the mark-up as it stands; the lines it adds follow the text's own.
    std::string source;
    if (text) {
        project.SetState(item, FileState::Modified);
        source = std::move(*text);
    } else {
        source = ReadFileText(FileNameOf(item));
        RememberRead(project, item, source);
    }
    NoteLineEnds(item, source);
    return source;
}

void HandStartTag(Project& project, ProjectItem* document, const XMLParser& tag, bool fromFile) {
    if (fromFile)
        project.TellDocumentStartTag(document, tag);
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
            // Frames and embedded documents; a page on another site that names no such file
            // is no item. A style sheet named here is none of the page's: as an item it would
            // be written back as a link in the head, and restyle the page.
            ItemKind kind = FileKindOfName(src);
            if (kind != ItemKind::OtherFile && kind != ItemKind::Directory &&
                kind != ItemKind::StyleSheet)
                AddLinked(project, src, item, kind);
        }
        HandStartTag(project, item, xml, fromFile);
    } while (xml.Next());
}

// Saving writes a new text into a ".temp" file first, cutting short any file of that name:
// one read through a mapping would be lost with it, so such a file is read as usual.
bool MayMap(const std::string& path) {
    if (!MappedReadsAllowed())
        return false;
    std::error_code ec;
    const std::string real = std::filesystem::canonical(path, ec).string();
    return !ec && !real.ends_with(".temp");
}

// A style element's rules become items right below the page; those of an element for some
// media go into an @media item of those media, which stands for the element. Each item at
// the top notes the element it came from, so that it is written back there.
void ReadStyleElement(Project& project, ProjectItem* document, const HtmlHeadPart& style,
                      std::uint8_t element) {
    if (!style.media.empty()) {
        CSSData media;
        media.Kind = ItemKind::Media;
        media.Name = "@media " + style.media;
        ProjectItem* block = project.Tree().AddChild(document, std::move(media));
        block->StyleElement = element;
        ParseStyleText(project, block, WithStyleEndTagsUnescaped(style.css));
        return;
    }
    const std::size_t before = document->ChildCount();
    ParseStyleText(project, document, WithStyleEndTagsUnescaped(style.css));
    for (std::size_t i = before; i < document->ChildCount(); ++i)
        document->Child(i)->StyleElement = element;
}

// Why a read failed, in words for the user: the library's name for memory running short
// tells them nothing.
std::string ReadFailure(const std::exception& e) {
    if (dynamic_cast<const std::bad_alloc*>(&e))
        return "there is not enough memory to hold it";
    return e.what();
}

} // namespace

void LoadFileItem(Project& project, ProjectItem* item) {
    if (!project.Started() || !item || item->ContentLoaded || !item->IsKind(FileKinds))
        return;
    std::string path = FileNameOf(item);
    FileState state = FileState::Added;
    const FileState before = item->Data.State;
    item->ReadFailed = false;
    if (IsLinkOnly(item)) {
        // Another site's sheet, or a file that is no style sheet: only its link is held.
    } else if (IsFile(path)) {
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
                NotePageLayout(project, item);
                break;
            default:
                break;
            }
            state = FileState::Loaded;
        } catch (const LoadCancelled&) {
            // Stopped by the user: the file stays as unread as it was, with nothing of it kept.
            project.Tree().DeleteChildren(item);
            item->ContentLoaded = false;
            project.SetState(item, before);
            return;
        } catch (const std::exception& e) {
            item->ReadFailed = true;
            state = FileState::Undefined;
            project.Tree().DeleteChildren(item); // a part read is not the file either
            project.ReportError("Cannot read \"" + path + "\": " + ReadFailure(e));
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

void LoadBeforeEdit(Project& project, ProjectItem* place) {
    ProjectItem* file = FindAncestor(place, FileKinds);
    if (file && !file->ContentLoaded)
        LoadFileItem(project, file);
}

// With the file's layout kept, the bytes as read are kept apart (the parse cuts comments out
// of the text it reads) and each item notes where it stood.
void ParseSheet(Project& project, ProjectItem* item, SharedText* text) {
    project.Layouts().Drop(item);
    std::unique_ptr<SourceLayout> layout;
    if (project.Format().KeepLayout)
        layout = std::make_unique<SourceLayout>(std::string(text->Bytes(), text->Size()), item);
    ParseStyleText(project, item, text, layout.get());
    if (layout)
        project.Layouts().Set(item, std::move(layout));
}

void LoadStyleSheet(Project& project, ProjectItem* item) {
    const std::string path = FileNameOf(item);
    if (MayMap(path)) {
        if (FileMapping mapping = MapFile(path)) {
            NoteLineEnds(item, std::string_view(mapping.data, mapping.size));
            RememberRead(project, item, std::string_view(mapping.data, mapping.size));
            ParseSheet(project, item, SharedText::Adopt(mapping));
            return;
        }
    }
    std::string text = ReadFileText(path);
    NoteLineEnds(item, text);
    RememberRead(project, item, text);
    ParseSheet(project, item, SharedText::Adopt(std::move(text)));
}

void LoadXMLDocument(Project& project, ProjectItem* item, std::optional<std::string> text) {
    bool fromFile = !text;
    BatchUpdate batch(project.Tree());
    std::string source = SourceOf(project, item, text);
    // Text before the first tag (a byte order mark) is no part of that tag: the writer keeps
    // it first, and a link right after it is a link.
    const std::size_t firstTag = source.find('<');
    if (firstTag != std::string::npos && firstTag > 0)
        source.erase(0, firstTag);
    XMLParser xml(std::move(source));
    while (xml.Next()) {
        if (xml.Kind() == TagKind::Start) {
            HandStartTag(project, item, xml, fromFile);
        } else if (IsXmlStyleSheetLink(xml)) {
            AddLinked(project, XMLParser::DecodeEntities(xml.AttributeValue("href")), item,
                      ItemKind::StyleSheet);
        }
    }
}

void LoadHTMLDocument(Project& project, ProjectItem* item, std::optional<std::string> text) {
    bool fromFile = !text;
    BatchUpdate batch(project.Tree());
    item->Data.Value = SourceOf(project, item, text);
    // The head's links and style blocks in document order; then the body from where the head
    // stopped (a page without a head: from its body).
    const HtmlHead head = ScanHtmlHead(item->Data.Value);
    std::uint8_t element = 0;
    for (const HtmlHeadPart& part : head.parts) {
        if (part.kind == HtmlHeadPart::Kind::Link)
            AddLinked(project, part.href, item, ItemKind::StyleSheet);
        else
            ReadStyleElement(project, item, part, ++element);
    }
    if (head.stop == HtmlHead::npos)
        return;
    XMLParser xml(item->Data.Value.substr(head.stop));
    if (xml.Next())
        ReadBody(project, item, xml, fromFile);
}

} // namespace plimo
