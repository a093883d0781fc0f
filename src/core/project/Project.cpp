/*
 * Runs the project around its own tree, which it observes: each focus change becomes the active
 * items, one ancestor lookup per role, and listeners hear of each role that changed. Events go to
 * a copy of the listener list, and questions go to listeners in order until one answers. A file's
 * state changes through SetState, which notifies the tree and refreshes the status only for the
 * active file.
 */
#include "core/project/Project.h"

#include "core/project/DocumentLoader.h"
#include "core/project/FileStateTip.h"
#include "core/project/ItemImages.h"
#include "core/project/ProjectPaths.h"

namespace plimo {

Project::Project() {
    m_tree.AddObserver(this);
    // An empty folder falls back to the Documents folder under HOME, so the folder is set from the
    // start.
    SetDocumentsFolder({});
}

Project::~Project() {
    m_tree.RemoveObserver(this);
}

void Project::SetDocumentsFolder(std::string folder) {
    if (folder.empty()) {
        const char* home = std::getenv("HOME");
        // Example: HOME=/home/u gives /home/u/Documents, and the line below adds the final slash.
        folder = std::string(home ? home : "/") + "/Documents";
    }
    // The folder is never empty here, so back() is valid; afterwards it always ends in a slash.
    if (folder.back() != '/')
        folder += '/';
    m_documentsFolder = std::move(folder);
}

void Project::Focus(ProjectItem* item, bool force) {
    m_tree.SetFocused(item); // derives through FocusChanged when it moves
    // Forced, every role is told again even when the focus did not move.
    if (force)
        DeriveActiveItems(true);
}

void Project::FocusChanged(ProjectItem*) {
    DeriveActiveItems(false);
}

template <typename Event> void Project::Tell(Event event) {
    const std::vector<ProjectListener*> listeners = m_listeners;
    for (ProjectListener* listener : listeners)
        event(*listener);
}

void Project::AddListener(ProjectListener* listener) {
    m_listeners.push_back(listener);
}

void Project::RemoveListener(ProjectListener* listener) {
    std::erase(m_listeners, listener);
}

std::optional<std::string> Project::CodeViewTextFor(ProjectItem* item) {
    const std::vector<ProjectListener*> listeners = m_listeners;
    // The first listener that gives a text wins; later ones are not asked.
    for (ProjectListener* listener : listeners)
        if (auto text = listener->CodeViewTextFor(item))
            return text;
    return std::nullopt;
}

std::optional<ChangedFileAnswer> Project::AskChangedOnDisk(const std::string& question) {
    const std::vector<ProjectListener*> listeners = m_listeners;
    for (ProjectListener* listener : listeners)
        if (auto answer = listener->ChangedOnDisk(question))
            return answer;
    return std::nullopt;
}

std::optional<SaveElsewhereAnswer> Project::AskSaveElsewhere(const std::string& message,
                                                             const std::string& path) {
    const std::vector<ProjectListener*> listeners = m_listeners;
    for (ProjectListener* listener : listeners)
        if (auto answer = listener->SaveElsewhere(message, path))
            return answer;
    return std::nullopt;
}

void Project::TellDocumentStartTag(ProjectItem* document, const XMLParser& tag) {
    Tell([&](ProjectListener& l) { l.DocumentStartTag(document, tag); });
}

void Project::TellPreviewsRefreshed() {
    Tell([](ProjectListener& l) { l.PreviewsRefreshed(); });
}

void Project::TellStatusChanged() {
    Tell([](ProjectListener& l) { l.StatusChanged(); });
}

void Project::Changed(ActiveRole role, ProjectItem* item) {
    Tell([&](ProjectListener& l) { l.ActiveChanged(role, item); });
}

void Project::DeriveActiveItems(bool force) {
    // Re-entry returns at once, so a focus change made while listeners are told or the style sheet
    // below is loaded is not derived recursively.
    if (m_deriving)
        return;
    m_deriving = true;
    ProjectItem* f = m_tree.Focused();
    ActiveItems now{FindAncestor(f, DirectoryKind), FindAncestor(f, FileKinds),
                    FindAncestor(f, DocumentKinds), FindAncestor(f, StyleContainerKinds),
                    FindAncestor(f, RuleKind),      FindAncestor(f, PropertyKind)};
    // Old is kept so each role is told only when it changed, in a fixed order from directory to
    // property.
    ActiveItems old = m_active;
    m_active = now;
    // The status and caption read only the active directory and file (see StatusFileName and
    // WindowCaption), so only these two roles refresh them.
    bool statusChanged = force || now.Directory != old.Directory || now.File != old.File;
    if (force || now.Directory != old.Directory)
        Changed(ActiveRole::Directory, now.Directory);
    if (force || now.File != old.File)
        Changed(ActiveRole::File, now.File);
    if (force || now.Document != old.Document)
        Changed(ActiveRole::Document, now.Document);
    if (force || now.Style != old.Style) {
        // A style sheet that becomes active is read at once.
        if (now.Style && now.Style->IsKind(FileKinds) && !now.Style->ContentLoaded)
            LoadFileItem(*this, now.Style);
        Changed(ActiveRole::Style, now.Style);
    }
    if (force || now.Selector != old.Selector)
        Changed(ActiveRole::Selector, now.Selector);
    if (force || now.Property != old.Property)
        Changed(ActiveRole::Property, now.Property);
    // Cleared before the last notices, so a listener reacting to them can derive again.
    m_deriving = false;
    if (statusChanged)
        TellStatusChanged();
    Tell([](ProjectListener& l) { l.ActiveItemsDerived(); });
}

void Project::MarkModified(ProjectItem* item) {
    // The lookup starts at the item's parent; a null item stands for the active file.
    ProjectItem* file = item ? FindAncestor(item->Parent(), FileKinds) : m_active.File;
    if (file)
        SetState(file, FileState::Modified);
    else
        TellStatusChanged();
}

void Project::SetState(ProjectItem* file, FileState state) {
    // An unchanged state returns early, sending neither a tree notice nor a status notice.
    if (file->Data.State == state)
        return;
    file->Data.State = state;
    m_tree.NotifyChanged(file);
    if (file == m_active.File)
        TellStatusChanged();
}

// A child added or removed names its parent: the file holding that parent changed.
void Project::StructureChanged(ProjectItem* item) {
    // Items outside any file, such as a bare directory, mark nothing.
    if (ProjectItem* file = FindAncestor(item, FileKinds))
        SetState(file, FileState::Modified);
}

void Project::RefreshImage(ProjectItem* item) {
    // Without an icon lookup the index becomes -2; the tree is notified either way.
    item->Data.ImageIndex = m_icons ? ImageIndexOf(item, *m_icons) : -2;
    m_tree.NotifyChanged(item);
}

std::string Project::StatusFileName() const {
    if (!m_active.File)
        return {};
    return std::string(FileNamePart(ImportTarget(m_active.File->Name())));
}

std::string Project::StatusStateWord() const {
    return m_active.File ? std::string(StateWord(m_active.File->Data.State)) : std::string();
}

std::string Project::StatusStateTip() const {
    return m_active.File ? std::string(StateTip(m_active.File->Data.State)) : std::string();
}

std::string Project::WindowCaption() const {
    if (m_tree.Empty())
        return std::string(ApplicationTitle);
    // The caption falls from the active file's path to the active directory's name to the title.
    std::string path = m_active.File ? FileNameOf(m_active.File) : std::string();
    if (!path.empty())
        return path;
    return m_active.Directory ? m_active.Directory->Name().str() : std::string(ApplicationTitle);
}

void Project::ReportError(const std::string& message) {
    Tell([&](ProjectListener& l) { l.ErrorReported(message); });
}

} // namespace plimo
