#pragma once

#include "core/engine/ShorthandMode.h"
#include "core/project/ActiveItems.h"
#include "core/project/FileStamp.h"
#include "core/project/FormatSettings.h"
#include "core/project/ProjectListener.h"
#include "core/project/ProjectTree.h"
#include "core/project/SourceLayout.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace plimo {

class IconLookup;
class XMLParser;

// The project: its tree, the active items derived from the focus, the formatting settings
// and the listeners through which the rest of the program follows it.
class Project : private ProjectTreeObserver {
public:
    static constexpr std::string_view ApplicationTitle = "Plimo CSS editor";

    Project();
    ~Project() override;
    Project(const Project&) = delete;
    Project& operator=(const Project&) = delete;

    ProjectTree& Tree() { return m_tree; }
    const ProjectTree& Tree() const { return m_tree; }
    FormatSettings& Format() { return m_format; }
    const FormatSettings& Format() const { return m_format; }
    // How each file read from disk was laid out, for saving in its own layout.
    SourceLayouts& Layouts() { return m_layouts; }
    const SourceLayouts& Layouts() const { return m_layouts; }

    // Whether shorthand declarations read into the project become their longhands; a
    // setting of the user's, like the formatting settings.
    ShorthandMode Shorthands() const { return m_shorthands; }
    void SetShorthands(ShorthandMode mode) { m_shorthands = mode; }

    // Files are read only once start-up has finished.
    bool Started() const { return m_started; }
    void SetStarted(bool started) { m_started = started; }
    // The user's documents folder, where files opened without a folder go.
    const std::string& DocumentsFolder() const { return m_documentsFolder; }
    void SetDocumentsFolder(std::string folder);

    // --- focus and the active items
    ProjectItem* Focused() const { return m_tree.Focused(); }
    void Focus(ProjectItem* item, bool force = false);
    void DeriveActiveItems(bool force = false);
    const ActiveItems& Active() const { return m_active; }

    // --- changes
    // Marks the file that holds the item as modified (the active file without an item).
    void MarkModified(ProjectItem* item);
    void SetState(ProjectItem* file, FileState state);
    // Works the item's image out again (or marks it to be worked out when nothing shows it).
    void RefreshImage(ProjectItem* item);
    void SetIconLookup(IconLookup* icons) { m_icons = icons; }

    // --- status bar and caption
    std::string StatusFileName() const;
    std::string StatusStateWord() const;
    std::string StatusStateTip() const; // what the word means, for its tool tip
    std::string WindowCaption() const;

    // --- listeners
    // Listeners hear events in the order they were added; each must be removed (or outlive
    // the project) before it goes.
    void AddListener(ProjectListener* listener);
    void RemoveListener(ProjectListener* listener);

    // Asks the listeners for the code view's text of the item (the save path writes it).
    std::optional<std::string> CodeViewTextFor(ProjectItem* item);
    // Start tags of a document read from its file, for the listeners.
    void TellDocumentStartTag(ProjectItem* document, const XMLParser& tag);
    void ReportError(const std::string& message);
    // The questions a save asks through the listeners; nullopt when none answers (no one is
    // there to ask: the save is refused).
    std::optional<ChangedFileAnswer> AskChangedOnDisk(const std::string& question);
    std::optional<SaveElsewhereAnswer> AskSaveElsewhere(const std::string& message,
                                                        const std::string& path);

    // What each file was like when it was last read or written, by path: a save finds a file
    // that another program changed since.
    std::unordered_map<std::string, FileStamp>& FileStamps() { return m_fileStamps; }

    // Tells the listeners that what the previews and the code view show has changed.
    void TellPreviewsRefreshed();

private:
    void StructureChanged(ProjectItem* item) override;
    void FocusChanged(ProjectItem* focused) override;
    void Changed(ActiveRole role, ProjectItem* item);
    void TellStatusChanged();
    // Calls the event on every listener, on a copy of the list: a listener may add or
    // remove listeners meanwhile.
    template <typename Event> void Tell(Event event);

    ProjectTree m_tree;
    SourceLayouts m_layouts{m_tree};
    FormatSettings m_format;
    ActiveItems m_active;
    IconLookup* m_icons = nullptr;
    std::string m_documentsFolder;
    bool m_started = true;
    ShorthandMode m_shorthands = ShorthandMode::Lossless;
    bool m_deriving = false;
    std::vector<ProjectListener*> m_listeners;
    std::unordered_map<std::string, FileStamp> m_fileStamps;
};

} // namespace plimo
