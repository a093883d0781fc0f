#pragma once

#include <QObject>
#include <QPointer>
#include <optional>
#include <string>

namespace plimo {

class ActionRegistry;
class CodeEditor;
class Project;
class ProjectItem;

// Joins the code view to the project: shows the focused item's text and parses what the
// user types back into the project once typing pauses, or first thing when a command runs
// or the view is refreshed, so that nothing reads a project without what was typed.
class CodeViewController : public QObject {
    Q_OBJECT
public:
    CodeViewController(Project& project, CodeEditor* editor, ActionRegistry* actions,
                       QObject* parent = nullptr);

    // Shows the focused item's text. Ignored while an edit is being parsed back, so that the
    // project's reaction to the edit does not replace what the user is typing.
    void refresh();
    // The code view's text as bytes while it shows the item (a save of that item takes it).
    std::optional<std::string> textFor(ProjectItem* item) const;
    ProjectItem* shownItem() const { return m_shown; }
    // Parses what was typed and is still waiting for the pause, now.
    void settle();

private:
    void parseBack(const std::string& bytes);

    Project& m_project;
    QPointer<CodeEditor> m_editor;
    // Only compared with the focused item, never followed: it may be gone.
    ProjectItem* m_shown = nullptr;
    bool m_parsing = false;
};

} // namespace plimo
