#include "core/project/CodeView.h"

#include "core/engine/StringUtils.h"
#include "core/project/DocumentLoader.h"
#include "core/project/DocumentWriter.h"
#include "core/project/EditOperations.h"
#include "core/project/FileAdder.h"
#include "core/project/FileLineEnds.h"
#include "core/project/ItemString.h"
#include "core/project/KeptLayout.h"
#include "core/project/OpenItems.h"
#include "core/project/PageLayout.h"
#include "core/project/Project.h"
#include "core/project/ProjectPaths.h"
#include "core/project/SheetPartReparse.h"
#include "core/project/StyleTextParser.h"
#include "core/project/StyleWriter.h"

#include <new>

namespace plimo {

namespace {

// An item's text with the line ends of its file, which a save of the code view keeps.
std::string ItemTextOf(Project& project, ProjectItem* item) {
    return StyleWriter(project.Format(), LineBreakOf(item)).ItemText(item);
}

// A sheet's whole text that is a selector being typed ("h2"): no block, no statement and
// no colon of a declaration; comments around it do not count.
bool IsBareSelector(std::string_view text) {
    bool named = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text.substr(i, 2) == "/*") {
            const auto end = text.find("*/", i + 2);
            if (end == std::string_view::npos)
                break;
            i = end + 1;
            continue;
        }
        const char c = text[i];
        if (c == '{' || c == '}' || c == ';' || c == ':' || c == '@')
            return false;
        named = named || static_cast<unsigned char>(c) > ' ';
    }
    return named;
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

namespace {

CodeEditResult TakeTypedText(Project& project, const std::string& text) {
    ProjectItem* item = project.Focused();
    // A change to a large sheet is read where it was made, when it can be read apart.
    if (item && item->Kind() == ItemKind::StyleSheet && item->ContentLoaded &&
        !IsBareSelector(text) && ReparseChangedPart(project, item, text) != PartReparse::Refused) {
        item->Expanded = true;
        return {};
    }
    if (item && item->Kind() != ItemKind::Directory) {
        BatchUpdate batch(project.Tree());
        // The text replaces what the item holds: read first, a later read would add to it.
        LoadBeforeEdit(project, item);
        const std::vector<OpenItem> open = OpenItemsBelow(item);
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
            // Read as it stands, a bare selector would be a declaration of a nameless rule.
            // The text typed is the sheet's layout from now on: what the user did not touch
            // there is written as it stands.
            ParseSheet(project, item,
                       SharedText::Adopt(IsBareSelector(text) ? std::string(text) + "{}"
                                                              : std::string(text)));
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
        ReopenBelow(item, open);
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

} // namespace

CodeEditResult CodeEditorChange(Project& project, const std::string& text) {
    try {
        return TakeTypedText(project, text);
    } catch (const std::bad_alloc&) {
        project.ReportError(kTextTakenInPart);
        return {};
    }
}

} // namespace plimo
