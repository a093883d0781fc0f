#include "core/code/ExcludeStyle.h"

#include "core/engine/FileChecks.h"
#include "core/engine/StringUtils.h"
#include "core/project/DocumentLoader.h"
#include "core/project/FileAdder.h"
#include "core/project/HtmlHead.h"
#include "core/project/Project.h"
#include "core/project/ProjectPaths.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace plimo {

namespace {

constexpr KindSet InnerStyleKinds{ItemKind::Property, ItemKind::Selector, ItemKind::Media,
                                  ItemKind::Comment, ItemKind::AtRule};

bool ChildNamed(const ProjectItem* parent, const std::string& name) {
    bool found = false;
    parent->ForEachChild([&](const ProjectItem* c) { found = found || SameText(c->Name(), name); });
    return found;
}

// "style1.css" or the next numbered name that neither an item beside it nor a file in the
// folder has: saving the new sheet must not write over a file of the author's.
std::string FreeSheetName(const ProjectItem* file, const std::string& folder) {
    std::string name = DefaultFileName(ItemKind::StyleSheet);
    while (ChildNamed(file, name) || PathExists(folder + name))
        name = NextNumberedName(name);
    return name;
}

// For each style element of a page's head, counted from 1, whether its start tag holds only
// type and media. Only the rules of such an element may leave the page: a titled one is an
// alternate sheet, and one with an id or class is one a script looks for.
std::vector<bool> PlainStyleElements(const ProjectItem* file) {
    std::vector<bool> plain{true}; // [0]: items the user added belong to no element
    if (!file->IsKind(KindSet{ItemKind::HTMLDocument, ItemKind::XHTMLDocument}))
        return plain;
    for (const HtmlHeadPart& part : ScanHtmlHead(file->Data.Value).parts)
        if (part.kind == HtmlHeadPart::Kind::Style && plain.size() <= kMaxStyleElements)
            plain.push_back(part.plain);
    return plain;
}

} // namespace

ProjectItem* ExcludeStyle(Project& project, ProjectItem* file) {
    if (!file)
        return nullptr;
    ProjectTree& tree = project.Tree();
    LoadBeforeEdit(project, file);
    const std::string folder = DirectoryOf(file);
    ProjectItem* sheet = nullptr;
    {
        BatchUpdate batch(tree);
        sheet = AddFileItem(project, KeptFromUrlDecoding(folder + FreeSheetName(file, folder)),
                            file, InsertMode::LastChild, ItemKind::StyleSheet);
        // The moved rules are all the sheet holds: a template's rules would change how the
        // page looks.
        sheet->Data.Value.clear();
        sheet->ContentLoaded = true;
        const std::vector<bool> plain = PlainStyleElements(file);
        const std::size_t elements = plain.size() - 1;
        std::vector<ProjectItem*> moving;
        // The link to the new sheet takes the place of the first element whose rules move,
        // so that the moved rules keep their place in the cascade: before element k for an
        // item of element k, after the element before an item the user added.
        std::size_t current = 0;
        std::size_t linkAt = 0;
        file->ForEachChild([&](ProjectItem* c) {
            if (!c->IsKind(InnerStyleKinds))
                return;
            const std::size_t own = c->StyleElement <= elements ? c->StyleElement : 0;
            if (!plain[own]) {
                current = std::max(current, own);
                return;
            }
            if (moving.empty())
                linkAt = own != 0 ? own : current == 0 ? 0 : current + 1;
            current = std::max(current, own);
            moving.push_back(c);
        });
        for (ProjectItem* item : moving)
            tree.Move(item, sheet, InsertMode::LastChild);
        sheet->StyleElement = static_cast<std::uint8_t>(linkAt <= kMaxStyleElements ? linkAt : 0);
        sheet->HasChildrenMark = false;
        sheet->Expanded = true;
    }
    project.SetState(file, FileState::Modified);
    // The moved rules exist nowhere on disk yet: the sheet is unsaved work, and the close
    // question must name it.
    project.SetState(sheet, FileState::Modified);
    project.Focus(sheet);
    return sheet;
}

} // namespace plimo
