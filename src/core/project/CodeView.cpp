#include "core/project/CodeView.h"

#include "core/engine/StringUtils.h"
#include "core/project/DocumentLoader.h"
#include "core/project/DocumentWriter.h"
#include "core/project/EditOperations.h"
#include "core/project/FileAdder.h"
#include "core/project/FileLineEnds.h"
#include "core/project/ItemString.h"
#include "core/project/KeptLayout.h"
#include "core/project/PageLayout.h"
#include "core/project/Project.h"
#include "core/project/ProjectPaths.h"
#include "core/project/StyleTextParser.h"
#include "core/project/StyleWriter.h"

namespace plimo {

namespace {

// An item's text with the line ends of its file, which a save of the code view keeps.
std::string ItemTextOf(Project& project, ProjectItem* item) {
    return StyleWriter(project.Format(), LineBreakOf(item)).ItemText(item);
}

} // namespace

CodeViewContent CodeViewContentFor(Project& project, ProjectItem* focused) {
    if (!focused)
        return {};
    // The text shown is what a save from the code view writes: an unread document's links
    // and rules must be in it.
    if (focused->IsKind(DocumentKinds) || focused->Kind() == ItemKind::StyleSheet)
        LoadBeforeEdit(project, focused);
    switch (focused->Kind()) {
    case ItemKind::Property:
        return {ItemTextOf(project, focused), Highlighting::CSSDeclaration};
    case ItemKind::Selector:
    case ItemKind::Media:
    case ItemKind::Comment:
        return {ItemTextOf(project, focused), Highlighting::CSS};
    case ItemKind::StyleSheet:
        return {SavedText(project, focused), Highlighting::CSS};
    case ItemKind::XMLDocument:
    case ItemKind::SVGDocument:
        return {DocumentText(focused, project.Format()), Highlighting::XML};
    case ItemKind::XHTMLDocument:
    case ItemKind::HTMLDocument:
        return {SavedText(project, focused), Highlighting::HTML};
    case ItemKind::OtherFile:
        return {{}, Highlighting::Unchanged};
    default:
        return {};
    }
}

CodeEditResult CodeEditorChange(Project& project, const std::string& text) {
    ProjectItem* item = project.Focused();
    if (item && item->Kind() != ItemKind::Directory) {
        BatchUpdate batch(project.Tree());
        // The text replaces what the item holds: read first, a later read would add to it.
        LoadBeforeEdit(project, item);
        project.Tree().DeleteChildren(item);
        switch (item->Kind()) {
        case ItemKind::Property:
        case ItemKind::Selector:
        case ItemKind::Media:
        case ItemKind::Comment:
            ParseStyleText(project, item, text, ParseMode::Reparse);
            project.RefreshImage(item);
            break;
        case ItemKind::StyleSheet:
            // The text typed is the sheet's layout from now on: what the user did not touch
            // there is written as it stands.
            ParseSheet(project, item, SharedText::Adopt(std::string(text)));
            break;
        case ItemKind::AtRule:
            ParseStyleText(project, item, text, ParseMode::Normal);
            break;
        case ItemKind::XMLDocument:
        case ItemKind::SVGDocument:
            LoadXMLDocument(project, item, text);
            break;
        case ItemKind::XHTMLDocument:
        case ItemKind::HTMLDocument:
            LoadHTMLDocument(project, item, text);
            NotePageLayout(project, item);
            break;
        default:
            break;
        }
        item->Expanded = true;
        return {};
    }
    // Typing a bare selector into an empty code view makes an empty rule of it.
    std::string t = text;
    int caret = 0;
    if (t.find('{') == std::string::npos) {
        caret = int(TrimView(t).size());
        t += "{}";
    }
    ProjectItem* container = EnsureActiveStyle(project);
    project.Focus(container);
    ProjectItem* last = ParseStyleText(project, container, t, ParseMode::Normal);
    last->Expanded = true;
    project.Focus(last, true);
    return {last, caret + 1};
}

} // namespace plimo
