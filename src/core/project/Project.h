#pragma once

#include "core/engine/ShorthandMode.h"
#include "core/project/ActiveItems.h"
#include "core/project/FormatSettings.h"
#include "core/project/ProjectTree.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace plimo {

class IconLookup;
class XMLParser;

enum class ActiveRole { Directory, File, Document, Style, Selector, Property };

// The project: its tree, the active items derived from the focus, the formatting settings
// and the hooks through which the rest of the program follows it.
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
    std::string WindowCaption() const;

    // --- hooks
    // Each active item that changes, with its new value.
    std::function<void(ActiveRole, ProjectItem*)> OnActiveChanged;
    // After every derivation of the active items (the code view follows it).
    std::function<void()> OnActiveItemsDerived;
    std::function<void()> OnStatusChanged;
    // Start tags of documents read from their files (the document selector themes).
    std::function<void(ProjectItem* document, const XMLParser& tag)> OnDocumentStartTag;
    // The code view's text while it shows the given item on the active Code page.
    std::function<std::optional<std::string>(ProjectItem*)> CodeViewTextFor;
    // A message for the user (a failed save, a bad path).
    std::function<void(const std::string&)> ShowError;

    void ReportError(const std::string& message);

private:
    void StructureChanged(ProjectItem* item) override;
    void FocusChanged(ProjectItem* focused) override;
    void Changed(ActiveRole role, ProjectItem* item);

    ProjectTree m_tree;
    FormatSettings m_format;
    ActiveItems m_active;
    IconLookup* m_icons = nullptr;
    std::string m_documentsFolder;
    bool m_started = true;
    ShorthandMode m_shorthands = ShorthandMode::Lossless;
    bool m_deriving = false;
};

} // namespace plimo
