/*
 * Picks the text a save writes for a file item, trying three routes in order. A style sheet or
 * page with a kept layout is written through KeptLayoutText or KeptPageText. A page whose source,
 * read again, gives the same items is written as its source bytes. Anything else is written whole
 * in the editor's layout. SavedText and WriteSavedText make the same choice and differ only in
 * returning the text or streaming it to a sink.
 */
#include "core/project/KeptLayout.h"

#include "core/project/DocumentLoader.h"
#include "core/project/DocumentWriter.h"
#include "core/project/FileAdder.h"
#include "core/project/FileLineEnds.h"
#include "core/project/KeptLayoutWriter.h"
#include "core/project/KeptPageLayout.h"
#include "core/project/Project.h"
#include "core/project/ProjectPaths.h"
#include "core/project/SourceLayout.h"

#include <optional>

namespace plimo {

std::string KeptLayoutText(const ProjectItem* file, const SourceLayout& layout,
                           const FormatSettings& format, std::string_view lineBreak) {
    return KeptLayoutWriter(layout, format, lineBreak).Write(file);
}

namespace {

const SourceLayout* KeptLayoutOf(Project& project, ProjectItem* file) {
    if (!project.Format().KeepLayout)
        return nullptr;
    const SourceLayout* layout = project.Layouts().Of(file);
    // Entry 0 is the layout's root; a layout whose root is some other item is not used for this
    // file.
    if (!layout || layout->At(0).item != file)
        return nullptr;
    if (file->IsKind({ItemKind::StyleSheet, ItemKind::HTMLDocument, ItemKind::XHTMLDocument}))
        return layout;
    return nullptr;
}

// The text of a file in its own layout; nothing when it has none to keep.
std::optional<std::string> KeptText(Project& project, ProjectItem* file) {
    const SourceLayout* layout = KeptLayoutOf(project, file);
    if (!layout)
        return std::nullopt;
    if (file->Kind() == ItemKind::StyleSheet)
        return KeptLayoutText(file, *layout, project.Format(), LineBreakOf(file));
    // KeptPageText is itself optional, so a page it cannot lay out falls through to the next route
    // in the callers.
    return KeptPageText(file, *layout, project.Format(), LineBreakOf(file));
}

bool SameItems(const ProjectItem* a, const ProjectItem* b) {
    if (a->ChildCount() != b->ChildCount())
        return false;
    for (std::size_t i = 0; i < a->ChildCount(); ++i) {
        const ProjectItem* x = a->Child(i);
        const ProjectItem* y = b->Child(i);
        const CSSData& d = x->Data;
        const CSSData& e = y->Data;
        // File items are compared without their values, which hold another file's text; hidden and
        // shown children must also match.
        if (x->Visible != y->Visible || d.Kind != e.Kind || d.Important != e.Important ||
            d.Name != e.Name || (!x->IsKind(FileKinds) && d.Value != e.Value) || !SameItems(x, y))
            return false;
    }
    return true;
}

// A page whose links and inner style are still what its source reads as: nothing of it was
// edited, so it is written as it was read.
bool PageAsRead(Project& project, ProjectItem* page) {
    if (!page->IsKind({ItemKind::HTMLDocument, ItemKind::XHTMLDocument}) || !page->ContentLoaded ||
        page->ReadFailed)
        return false;
    // The scratch read uses the same format, shorthands and documents folder, so the two item
    // trees can differ only through edits.
    Project scratch;
    scratch.Format() = project.Format();
    scratch.SetShorthands(project.Shorthands());
    scratch.SetDocumentsFolder(project.DocumentsFolder());
    const std::string path = FileNameOf(page);
    ProjectItem* folder = AddRootDirectory(scratch, std::string(DirectoryPart(path)));
    ProjectItem* copy = AddFileItem(scratch, path, folder, InsertMode::LastChild, page->Kind());
    LoadHTMLDocument(scratch, copy, page->Data.Value.str());
    return SameItems(page, copy);
}

} // namespace

std::string SavedText(Project& project, ProjectItem* file) {
    if (std::optional<std::string> kept = KeptText(project, file))
        return std::move(*kept);
    // PageAsRead does not look at the setting itself, so it is checked here before the source is
    // reused.
    if (project.Format().KeepLayout && PageAsRead(project, file))
        return file->Data.Value.str();
    return DocumentText(file, project.Format());
}

void WriteSavedText(Project& project, ProjectItem* file,
                    const std::function<void(std::string_view)>& sink) {
    if (std::optional<std::string> kept = KeptText(project, file))
        sink(*kept);
    else if (project.Format().KeepLayout && PageAsRead(project, file))
        sink(file->Data.Value.View());
    else
        WriteDocumentText(file, project.Format(), sink);
}

} // namespace plimo
