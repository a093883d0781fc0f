#include "core/project/PageLayout.h"

#include "core/project/FileAdder.h"
#include "core/project/HtmlHead.h"
#include "core/project/Project.h"
#include "core/project/ProjectPaths.h"
#include "core/project/SourceLayout.h"
#include "core/project/StyleTextParser.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

namespace plimo {

namespace {

using ItemMap = std::unordered_map<const ProjectItem*, const ProjectItem*>;

// After the ">" that ends the tag at begin (quoted values may hold one): a link deleted takes
// its tag, and the line break after it stays with what follows.
std::size_t TagEnd(const std::string& source, std::size_t begin, std::size_t limit) {
    char quote = 0;
    for (std::size_t i = begin; i < limit; ++i) {
        const char c = source[i];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return i + 1;
        }
    }
    return limit;
}

// The items read into the scratch copy against the page's: the same kinds and texts, in the
// same order. The page has its body's files after them.
bool Pair(const ProjectItem* copy, const ProjectItem* page, ItemMap& map, bool top) {
    if (copy->ChildCount() > page->ChildCount() ||
        (!top && !copy->IsKind(FileKinds) && copy->ChildCount() != page->ChildCount()))
        return false;
    for (std::size_t i = 0; i < copy->ChildCount(); ++i) {
        const ProjectItem* x = copy->Child(i);
        const ProjectItem* y = page->Child(i);
        if (x->Kind() != y->Kind() || x->Name() != y->Name() ||
            x->Data.Important != y->Data.Important ||
            (!x->IsKind(FileKinds) && x->Data.Value != y->Data.Value))
            return false;
        map[x] = y;
        if (!x->IsKind(FileKinds) && !Pair(x, y, map, false))
            return false;
    }
    return true;
}

} // namespace

void NotePageLayout(Project& project, ProjectItem* page) {
    project.Layouts().Drop(page);
    if (!project.Format().KeepLayout || !page ||
        !page->IsKind({ItemKind::HTMLDocument, ItemKind::XHTMLDocument}))
        return;
    const std::string source = page->Data.Value.str();
    const HtmlHead head = ScanHtmlHead(source);
    // The head read again into a scratch project, each item noted with its place.
    Project scratch;
    scratch.Format() = project.Format();
    scratch.SetShorthands(project.Shorthands());
    scratch.SetDocumentsFolder(project.DocumentsFolder());
    const std::string path = FileNameOf(page);
    ProjectItem* folder = AddRootDirectory(scratch, std::string(DirectoryPart(path)));
    ProjectItem* copy = AddFileItem(scratch, path, folder, InsertMode::LastChild, page->Kind());
    auto layout = std::make_unique<SourceLayout>(source, copy);
    for (const HtmlHeadPart& part : head.parts) {
        if (part.kind == HtmlHeadPart::Kind::Link) {
            const std::size_t before = copy->ChildCount();
            try {
                AddLinkedFile(scratch, part.href, copy, ItemKind::StyleSheet);
            } catch (const PathError&) {
            }
            if (copy->ChildCount() > before)
                layout->Add(0, copy->LastChild(), part.begin,
                            TagEnd(source, part.begin, std::min(part.end, source.size())));
            continue;
        }
        // After the start tag: an element's empty text is found anywhere.
        const std::size_t at = source.find(part.css, part.startTagEnd);
        if (at == std::string::npos || at + part.css.size() > part.end)
            return;
        ProjectItem* target = copy;
        std::uint32_t entry = 0;
        if (!part.media.empty()) {
            CSSData media;
            media.Kind = ItemKind::Media;
            media.Name = "@media " + part.media;
            target = scratch.Tree().AddChild(copy, std::move(media));
            entry = layout->Add(0, target, at, at + part.css.size());
            SourceLayout::Entry& e = layout->At(entry);
            e.bodyBegin = std::uint32_t(at);
            e.bodyEnd = e.end;
            e.headerless = true;
        }
        ParseStyleText(scratch, target, SharedText::Adopt(std::string(part.css)), *layout, at,
                       entry);
    }
    ItemMap map;
    if (!Pair(copy, page, map, true))
        return;
    layout->At(0).item = page;
    for (std::uint32_t i = 1; i < layout->Size(); ++i) {
        auto it = map.find(layout->At(i).item);
        if (it == map.end())
            return;
        layout->At(i).item = it->second;
    }
    project.Layouts().Set(page, std::move(layout));
}

} // namespace plimo
