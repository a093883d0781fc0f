#pragma once

#include "core/app/Session.h"
#include "core/themes/ThemeToolbars.h"
#include "gui/common/TreeColors.h"

#include <QObject>
#include <QPointer>
#include <memory>
#include <vector>

class QAction;
class QToolBar;
class QTreeView;
class QWidget;

namespace plimo {

class ActionRegistry;
class HintWindows;
class IconLibrary;
class ProjectTreeModel;
class SessionFollower;
class ThemePages;
class ThemeTreeModel;

// The theme tool bars: SelectorsToolbar above the selector tree and PropertiesToolbar above
// the property tree, each a row of check buttons read from its list below the program
// folder. They are built the first time ToolbarsAction is checked (once the icons are
// there) and shown while it is; their buttons stay down while the project holds their
// selector or declaration, and a click adds, shows or hides it through the core.
//
// The pages must have a QVBoxLayout; the tool bars go first into it. Also shows the
// program's own hint windows for the buttons of every tool bar.
class ThemeToolbars : public QObject {
    Q_OBJECT
public:
    // The project model's changes and the follower's new active items tell when the down
    // states may have changed.
    ThemeToolbars(Session& session, SessionFollower& follower, ActionRegistry& actions,
                  IconLibrary& icons, ProjectTreeModel* projectModel, QWidget* selectorPage,
                  QWidget* propertyPage, QObject* parent = nullptr);
    ~ThemeToolbars() override;

    // The icons have been read: tool bars asked for before are built and shown now.
    void startUp();

    // The theme items a click acted on are shown in these views.
    void setThemeViews(const ThemePages& pages);
    // The option colors of the hint windows.
    void setColors(const TreeColors& colors);

    bool built() const { return m_built; }
    QToolBar* selectorsToolbar() const { return m_bars[0]; }
    QToolBar* propertiesToolbar() const { return m_bars[1]; }
    HintWindows* hints() const { return m_hints; }
    // The buttons of a tool bar as they were read (separators included).
    const std::vector<ToolbarButton>& buttons(ToolbarKind kind) const;

    // Sets every button's down state from the project now.
    void refreshButtons();

private:
    struct Bar {
        std::vector<ToolbarButton> buttons;
        std::vector<QAction*> actions; // one per button, nullptr for separators
    };

    void Toggled(bool on);
    void Build();
    void Fill(ToolbarKind kind);
    void Clicked(ToolbarKind kind, std::size_t index, bool down);
    void ShowNode(ThemeKind kind, ThemeNode* node);
    void ScheduleRefresh();
    void ConnectProject(SessionFollower& follower, ProjectTreeModel* projectModel);
    bool Showing() const;

    Session& m_session;
    ActionRegistry& m_actions;
    IconLibrary& m_icons;
    QPointer<QWidget> m_pages[2];
    QPointer<QToolBar> m_bars[2];
    QPointer<QTreeView> m_views[2];
    QPointer<ThemeTreeModel> m_models[2];
    Bar m_content[2];
    HintWindows* m_hints = nullptr;
    bool m_built = false;
    bool m_waitingForIcons = false;
    bool m_refreshQueued = false;
};

} // namespace plimo
