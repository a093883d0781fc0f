/*
 * Implements the project tree's add, change and delete commands over a Session. Each reads the
 * focused item or the active file from the Project, asks through SessionUi where input is needed,
 * and edits the ProjectTree. It then calls RefreshImage, MarkModified and Focus so the view and
 * the save state follow. Files not yet read are loaded before an edit (LoadBeforeEdit,
 * EnsureLoaded). The KindSets decide where a new comment, @media block or rule may go.
 */
#include "core/app/ProjectCommands.h"

#include "core/engine/Declarations.h"
#include "core/engine/StringUtils.h"
#include "core/project/DocumentLoader.h"
#include "core/project/EditOperations.h"
#include "core/project/FileAdder.h"
#include "core/project/LoadProgress.h"
#include "core/project/Project.h"
#include "core/project/ProjectPaths.h"

#include <algorithm>
#include <filesystem>
#include <unordered_map>
#include <vector>

namespace plimo {

namespace {

// The prefix of a style sheet item's name that stands for an @import statement; SwitchImport and
// ReplaceFile test and build it.
constexpr std::string_view kImport = "@import ";

// Items that hold their comments in the written text; elsewhere a new comment goes into the
// active style container.
constexpr KindSet CommentContainers{
    ItemKind::Property,      ItemKind::Selector,     ItemKind::Media,  ItemKind::StyleSheet,
    ItemKind::XHTMLDocument, ItemKind::HTMLDocument, ItemKind::Comment};
// A new @media block stays in the focused item only where it is written back; in a folder,
// an XML document, another file or an at-statement it would never reach a file.
constexpr KindSet MediaContainers{ItemKind::Media, ItemKind::StyleSheet, ItemKind::XHTMLDocument,
                                  ItemKind::HTMLDocument, ItemKind::Comment};
// The kinds AddSelector and AddProperty look for above the focus: a rule can go into a media block
// or any file kind, never straight into a folder.
constexpr KindSet SelectorPlaces{
    ItemKind::Media,        ItemKind::StyleSheet,  ItemKind::XMLDocument, ItemKind::XHTMLDocument,
    ItemKind::HTMLDocument, ItemKind::SVGDocument, ItemKind::OtherFile};

// Folder names in items end in one slash: "css" gives "css/", "css/" stays, and an empty path
// becomes "/".
std::string WithTrailingSlash(std::string path) {
    if (path.empty() || path.back() != '/')
        path += '/';
    return path;
}

// A file whose content has not been read yet is read first, so that deleting its content
// really removes what its expand button promises.
void EnsureLoaded(Project& project, ProjectItem* item) {
    // Only file kinds whose content is not yet loaded are read; anything else is left as it is.
    if (item->IsKind(FileKinds) && !item->ContentLoaded)
        LoadFileItem(project, item);
}

// The item shown after this one once it is gone: the next sibling, or an ancestor's next
// sibling, that is not hidden. Nothing inside the item itself qualifies, since it goes too.
ProjectItem* NextVisibleAfter(ProjectItem* item) {
    // Example: for a rule's last declaration, the search moves up to the rule and tries its later
    // siblings, then the file's, and so on; nullptr when nothing visible follows anywhere up the
    // chain.
    for (ProjectItem* at = item; at; at = at->Parent())
        for (ProjectItem* next = at->NextSibling(); next; next = next->NextSibling())
            if (next->Visible)
                return next;
    return nullptr;
}

// Appends an empty item of the given kind as the parent's last child, gives it its image and marks
// its file modified; QuicklyAddItem uses it for declarations and rules.
ProjectItem* AddEmpty(Project& project, ProjectItem* parent, ItemKind kind) {
    CSSData data;
    data.Kind = kind;
    ProjectItem* added = project.Tree().AddChild(parent, std::move(data));
    project.RefreshImage(added);
    project.MarkModified(added);
    return added;
}

// The media dialog's text, trimmed; nothing for Cancel or an empty box (an @media block
// without a prelude would write a broken sheet).
std::optional<std::string> AskMediaText(Session& session, const std::string& initial,
                                        const std::string& okCaption) {
    auto text = session.Ui().AskMedia(initial, okCaption);
    if (!text)
        return std::nullopt;
    std::string trimmed = Trim(*text);
    if (trimmed.empty())
        return std::nullopt;
    return trimmed;
}

void EditComment(Session& session, ProjectItem* comment) {
    // The dialog starts from the comment's name as stored; the answer is passed through
    // MakeComment before it replaces it.
    auto text = session.Ui().AskComment(comment->Name(), "OK");
    if (!text)
        return;
    Project& project = session.GetProject();
    comment->Data.Name = MakeComment(*text);
    project.RefreshImage(comment);
    // The edited comment is saved text too: the file must not pass for unchanged.
    project.MarkModified(comment);
}

void EditAtStatement(Session& session, ProjectItem* statement) {
    auto text = session.Ui().AskText("Edit", "New value", statement->Name());
    if (!text)
        return;
    Project& project = session.GetProject();
    // The at-statement's new text is stored trimmed and otherwise as typed.
    statement->Data.Name = Trim(*text);
    project.RefreshImage(statement);
    project.MarkModified(statement);
}

void ResetImages(Project& project, ProjectItem* item) {
    // Every folder and file item at or below this one gets ImageIndex -2 and a change notice;
    // other kinds are only walked through to reach their children.
    if (item->IsKind(FileKinds + DirectoryKind)) {
        item->Data.ImageIndex = -2;
        project.Tree().NotifyChanged(item);
    }
    item->ForEachChild([&](ProjectItem* c) { ResetImages(project, c); });
}

void DeleteChildrenOf(Session& session, ProjectItem* item) {
    Project& project = session.GetProject();
    project.Tree().DeleteChildren(item);
    project.MarkModified(nullptr);
}

} // namespace

// Contents is also offered for an item marked as having children that are not read yet, since
// deleting them reads them first. With nothing focused both choices are off and First stays
// preselected.
ItemChoices ItemChoicesFor(const ProjectItem* focused) {
    ItemChoices choices;
    choices.firstEnabled = focused != nullptr;
    choices.secondEnabled =
        focused && (focused->Kind() == ItemKind::Property || focused->ChildCount() > 0 ||
                    (focused->HasChildrenMark && !focused->ContentLoaded));
    choices.preselected =
        choices.firstEnabled || !choices.secondEnabled ? Choice::First : Choice::Second;
    return choices;
}

ValuesPage PickerPageFor(const std::string& property, const std::string& value) {
    // The tests run in order, so a url value gives Files even for a color property. Example:
    // "border-color" ends in "color" and gives Colors, as "color" itself does; "width" falls
    // through to Sets.
    if (SameText(property, "background-image") || StartsWithText(TrimView(value), "url"))
        return ValuesPage::Files;
    if (SameText(property, "font") || SameText(property, "font-family"))
        return ValuesPage::Fonts;
    std::string_view name = property;
    if (name.size() >= 5 && SameText(name.substr(name.size() - 5), "color"))
        return ValuesPage::Colors;
    return ValuesPage::Sets;
}

// --- adding

ProjectItem* AddMedia(Session& session) {
    auto text = AskMediaText(session, {}, "Add");
    if (!text)
        return nullptr;
    Project& project = session.GetProject();
    ProjectItem* focused = project.Focused();
    // The focused item holds the block only when it is a MediaContainers kind; otherwise the
    // active style container is used, made by EnsureActiveStyle when needed.
    ProjectItem* container =
        focused && focused->IsKind(MediaContainers) ? focused : EnsureActiveStyle(project);
    // Read before the block is added, so the new block joins the file's content rather than
    // standing alone in it.
    LoadBeforeEdit(project, container);
    CSSData data;
    data.Kind = ItemKind::Media;
    data.Name = *text;
    ProjectItem* media = project.Tree().AddChild(container, std::move(data));
    project.RefreshImage(media);
    project.Focus(media);
    project.MarkModified(media);
    return media;
}

ValueBox AddSelector(Session& session) {
    Project& project = session.GetProject();
    // The place FindAncestor gives for the focus takes it; without one the focus stays where it
    // is.
    if (ProjectItem* place = FindAncestor(project.Focused(), SelectorPlaces))
        project.Focus(place);
    session.SetPage(MainPage::Values);
    return ValueBox::Selector;
}

ValueBox AddProperty(Session& session) {
    Project& project = session.GetProject();
    if (ProjectItem* place = FindAncestor(project.Focused(), SelectorPlaces + RuleKind))
        project.Focus(place);
    session.SetPage(MainPage::Values);
    return ValueBox::Property;
}

ValueBox AddValue(Session& session) {
    Project& project = session.GetProject();
    ProjectItem* focused = project.Focused();
    // Only when the focused declaration already has text in the value box: the focus moves to its
    // enclosing rule, or to its parent when FindAncestor finds no rule.
    if (focused && focused->Kind() == ItemKind::Property && !session.Bar().ValueEdit.empty()) {
        ProjectItem* rule = FindAncestor(focused->Parent(), RuleKind);
        project.Focus(rule ? rule : focused->Parent());
    }
    session.SetPage(MainPage::Values);
    return ValueBox::Value;
}

ProjectItem* AddComment(Session& session) {
    auto text = session.Ui().AskComment({}, "Add");
    if (!text)
        return nullptr;
    Project& project = session.GetProject();
    ProjectItem* focused = project.Focused();
    // As in AddMedia, a focused item outside CommentContainers sends the comment to the active
    // style container.
    ProjectItem* container =
        focused && focused->IsKind(CommentContainers) ? focused : EnsureActiveStyle(project);
    LoadBeforeEdit(project, container);
    CSSData data;
    data.Kind = ItemKind::Comment;
    data.Name = MakeComment(*text);
    ProjectItem* comment = project.Tree().AddChild(container, std::move(data));
    project.RefreshImage(comment);
    project.Focus(comment);
    project.MarkModified(nullptr);
    return comment;
}

ProjectItem* QuicklyAddItem(Session& session) {
    Project& project = session.GetProject();
    ProjectItem* focused = project.Focused();
    ProjectItem* added = nullptr;
    LoadBeforeEdit(project, focused);
    if (!focused) {
        // With nothing focused, a new top-level folder with an empty path is added.
        added = AddRootDirectory(project, {});
    } else {
        switch (focused->Kind()) {
        case ItemKind::Property:
            // A declaration gets a new empty sibling declaration in the same rule.
            added = AddEmpty(project, focused->Parent(), ItemKind::Property);
            break;
        case ItemKind::Selector:
            added = AddEmpty(project, focused, ItemKind::Property);
            break;
        case ItemKind::XMLDocument:
        case ItemKind::SVGDocument:
        case ItemKind::OtherFile:
        case ItemKind::Directory:
            // Folders and non-CSS files get a new, unnamed style sheet as their last child; it is
            // marked modified here because AddEmpty is not used.
            added = AddFileItem(project, {}, focused, InsertMode::LastChild, ItemKind::StyleSheet);
            project.MarkModified(added);
            break;
        case ItemKind::Media:
        case ItemKind::StyleSheet:
        case ItemKind::XHTMLDocument:
        case ItemKind::HTMLDocument:
            added = AddEmpty(project, focused, ItemKind::Selector);
            break;
        case ItemKind::Comment:
        case ItemKind::AtRule:
            // Comments and at-statements take no children: nothing is added and the focus is
            // untouched.
            return nullptr;
        }
    }
    project.Focus(added);
    return added;
}

// --- changing

ChangeResult Change(Session& session) {
    Project& project = session.GetProject();
    ProjectItem* item = project.Focused();
    if (!item)
        return {};
    switch (item->Kind()) {
    case ItemKind::Property: {
        session.SetPage(MainPage::Values);
        // SubPage is read back rather than the chosen page, because SetSubPage falls back to Sets
        // for a page the window lacks.
        session.SetSubPage(PickerPageFor(item->Name(), item->Data.Value));
        return {ValueBox::Value, session.SubPage()};
    }
    case ItemKind::Selector:
        session.SetPage(MainPage::Values);
        return {ValueBox::Selector, std::nullopt};
    case ItemKind::Media:
        MediaEdit(session);
        break;
    case ItemKind::Directory:
        ReplaceDirectory(session);
        break;
    case ItemKind::Comment:
        EditComment(session, item);
        break;
    case ItemKind::AtRule:
        EditAtStatement(session, item);
        break;
    default: // the file kinds
        ReplaceFile(session);
        break;
    }
    // The empty result: no value box takes the focus and no picker page is chosen.
    return {};
}

void MediaEdit(Session& session) {
    Project& project = session.GetProject();
    ProjectItem* media = project.Focused();
    if (!media || media->Kind() != ItemKind::Media)
        return;
    // The dialog starts from the current prelude, trimmed.
    auto text = AskMediaText(session, Trim(media->Name()), "Change");
    if (!text)
        return;
    media->Data.Name = *text;
    project.RefreshImage(media);
    project.MarkModified(media);
}

void ReplaceDirectory(Session& session) {
    Project& project = session.GetProject();
    // The directory FindAncestor gives for the focus, which then takes the focus itself.
    ProjectItem* directory = FindAncestor(project.Focused(), DirectoryKind);
    if (!directory)
        return;
    project.Focus(directory);
    auto chosen = session.Ui().ChooseFolder(DirectoryOf(directory), "Change");
    if (!chosen || chosen->empty())
        return;
    // The chosen folder is turned to native slashes, normalized and given a trailing slash.
    std::string folder = WithTrailingSlash(NormalPath(SlashesToNative(*chosen)));
    // Only a top-level directory item holds an absolute path; one inside another holds its
    // path relative to the outer one, or it would not resolve to the chosen folder.
    if (ProjectItem* parent = directory->Parent()) {
        folder = RelativePath(folder, DirectoryOf(parent));
        // An empty relative path becomes "./".
        folder = folder.empty() ? std::string("./") : WithTrailingSlash(folder);
    } else {
        directory->OpenedFolder = true; // the user chose it
    }
    directory->Data.Name = folder;
    // The images of the files and folders below are reset, since their paths now resolve against
    // the new folder.
    ResetImages(project, directory);
    session.SetFocusArea(FocusArea::Project);
    project.Focus(directory, true);
}

void ReplaceFile(Session& session) {
    Project& project = session.GetProject();
    ProjectItem* file = project.Active().File;
    if (!file)
        return;
    // The dialog opens in the file's folder with its bare file name, taken out of the @import text
    // when the item is one.
    std::string fileName(FileNamePart(ImportTarget(file->Name())));
    auto chosen = session.Ui().ChooseProjectFile("Change File", DirectoryOf(file), fileName);
    if (!chosen || chosen->empty())
        return;
    // Its content goes to the new file, so what the old one holds is read first.
    LoadBeforeEdit(project, file);
    std::string path = SlashesToNative(*chosen);
    std::string folder(DirectoryPart(path));
    std::string base = DirectoryOf(file->Parent());
    // An absolute chosen folder is stored relative to the parent's folder when both are known; a
    // relative folder, or a path with no folder part, is kept as given.
    if (!folder.empty() && !base.empty() && IsAbsolutePath(folder)) {
        folder = RelativePath(NormalPath(folder), base);
        if (!folder.empty())
            folder = WithTrailingSlash(folder);
    }
    std::string name = folder + std::string(FileNamePart(path));
    if (file->Name().starts_with(kImport))
        name = "@import \"" + NativeToSlashes(name) + "\"";
    // Items read from the old file or edited are to be written to the new one. An item that
    // holds nothing of the kind (its old file missing or unreadable) would only write emptiness
    // over the new file, so it shows the new file instead, as an item never read does.
    const FileState state = file->Data.State;
    // Decided before the name changes: content that was read, saved or edited is to go to the new
    // file.
    const bool holdsContent =
        file->ContentLoaded &&
        (state == FileState::Loaded || state == FileState::Saved || state == FileState::Modified);
    file->Data.Name = name;
    // The kind follows the new name, so a file can change kind here.
    file->Data.Kind = FileKindOfName(name);
    // Read but holding nothing: its children go and it is read afresh under the new name.
    if (file->ContentLoaded && !holdsContent) {
        project.Tree().DeleteChildren(file);
        file->ContentLoaded = false;
        LoadFileItem(project, file);
    }
    project.RefreshImage(file);
    project.Focus(project.Focused(), true);
    project.MarkModified(file);
    if (holdsContent)
        project.SetState(file, FileState::Modified);
}

void SwitchImport(Session& session) {
    Project& project = session.GetProject();
    ProjectItem* item = project.Focused();
    if (!item || item->Kind() != ItemKind::StyleSheet)
        return;
    ItemString& name = item->Data.Name;
    // Example: "css/main.css" becomes @import "css/main.css", and that text turns back into
    // css/main.css.
    if (name.starts_with(kImport)) {
        // An import in another form (url(...), apostrophes) has no plain path to become.
        std::string target = ImportTarget(name);
        if (target.empty())
            return;
        name = target;
    } else {
        name = "@import \"" + NativeToSlashes(name) + "\"";
    }
    project.Tree().NotifyChanged(item);
    project.MarkModified(item);
}

void SwitchImportant(Session& session) {
    Project& project = session.GetProject();
    ProjectItem* item = project.Focused();
    if (!item || item->Kind() != ItemKind::Property)
        return;
    // Each call turns the flag over, so two calls leave it as it was.
    item->Data.Important = !item->Data.Important;
    project.Tree().NotifyChanged(item);
    project.MarkModified(nullptr);
    project.Focus(item, true);
}

// --- deleting

void Delete(Session& session) {
    Project& project = session.GetProject();
    ProjectItem* focused = project.Focused();
    if (!focused)
        return; // neither choice could be taken
    ItemChoices choices = ItemChoicesFor(focused);
    auto choice = session.Ui().Choose(ChoiceDialog::Delete, choices.firstEnabled,
                                      choices.secondEnabled, choices.preselected);
    // Each answer is checked against its enabled flag again, so a disabled choice the dialog
    // returns does nothing.
    if (choice == Choice::First && choices.firstEnabled)
        DeleteItem(session);
    else if (choice == Choice::Second && choices.secondEnabled)
        DeleteContent(session);
}

void DeleteItem(Session& session) {
    Project& project = session.GetProject();
    ProjectItem* item = project.Focused();
    if (!item)
        return;
    session.SetFocusArea(FocusArea::Project);
    // Found before the item goes, while its place among its siblings is still known.
    ProjectItem* next = NextVisibleAfter(item);
    // The file that held the item changed, whichever file the focus moves on to.
    project.MarkModified(item);
    // Declarations and rules are hidden through HideItem rather than deleted; every other kind is
    // removed from the tree.
    if (item->Kind() == ItemKind::Property || item->Kind() == ItemKind::Selector)
        HideItem(project, item);
    else
        project.Tree().Delete(item);
    project.Focus(next, true);
}

void DeleteContent(Session& session) {
    Project& project = session.GetProject();
    session.SetFocusArea(FocusArea::Project);
    ProjectItem* item = project.Focused();
    if (!item)
        return;
    // A declaration loses its value, and the value box is cleared too when it is the active one;
    // any children then go as for any other item.
    if (item->Kind() == ItemKind::Property) {
        item->Data.Value.clear();
        project.RefreshImage(item);
        if (item == project.Active().Property)
            session.Bar().ValueEdit.clear();
        project.MarkModified(nullptr);
    }
    // Loaded first, so an unread file's children are counted and deleted, not left to be read
    // later.
    EnsureLoaded(project, item);
    if (item->ChildCount() > 0)
        DeleteChildrenOf(session, item);
    project.Focus(item, true);
}

void QuickDeleteProjectItem(Session& session) {
    Project& project = session.GetProject();
    ProjectItem* item = project.Focused();
    if (!item)
        return;
    EnsureLoaded(project, item);
    // With children, only they go and the item stays focused; a childless item is deleted itself
    // through DeleteItem.
    if (item->ChildCount() > 0) {
        DeleteChildrenOf(session, item);
        project.Focus(item, true);
    } else {
        DeleteItem(session);
    }
}

SaveQuestion SaveQuestionOf(Session& session) {
    // The lambda holds the session by reference, so it must not outlive it.
    return
        [&session](const std::string& question) { return session.Ui().AskSaveChanges(question); };
}

void ReloadFile(Session& session) {
    ReloadActiveFile(session.GetProject(), SaveQuestionOf(session));
}

void ReloadFileFromBackup(Session& session) {
    ReloadActiveFileFromBackup(session.GetProject(), SaveQuestionOf(session));
}

void ClearProject(Session& session) {
    if (!session.Ui().Confirm("Clear", "Clear Project?"))
        return;
    Project& project = session.GetProject();
    // Every modified file is saved or discarded first; a false result (a cancel or a failed save)
    // leaves the tree untouched.
    if (!SaveOrDiscard(project, ModifiedFiles(project), SaveQuestionOf(session)))
        return;
    project.Tree().Clear();
    session.SetFocusArea(FocusArea::Project);
    project.Focus(nullptr, true);
}

void RemoveFileToTrash(Session& session) {
    Project& project = session.GetProject();
    ProjectItem* file = project.Active().File;
    if (!file)
        return;
    std::string path = FileNameOf(file);
    std::error_code ec;
    // Nothing happens for an item with no file name or a file not on disk; an error while checking
    // counts as missing.
    if (path.empty() || !std::filesystem::exists(path, ec))
        return;
    // The desktop shows nothing of its own here: where the file went, or why it stayed, is
    // told plainly.
    const TrashResult result = session.Ui().MoveToTrash(path);
    if (result.moved)
        session.Ui().ShowNotice("Moved \"" + path + "\" to the trash: \"" + result.place + "\"");
    else
        session.Ui().ShowMessage("Cannot move \"" + path + "\" to the trash (" + result.place +
                                 "); it was left where it is.");
    // The item stays whether the move worked or not; only its image is refreshed.
    project.RefreshImage(file);
}

} // namespace plimo
