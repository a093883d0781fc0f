/*
 * Builds the two theme tool bars the first time ToolbarsAction is checked, and then shows or hides
 * them as it toggles. If the icons are not loaded yet, the request waits until startUp replays it.
 * Fill reads each bar's button list and creates one checkable action per button, so the buttons
 * and actions vectors of a Bar line up by index. A click sends the button to the core, and the
 * tree node it returns is shown in the matching view. Down states are reread from the project;
 * bursts of project-model and follower signals are merged into one queued refreshButtons call.
 */
#include "gui/themes/ThemeToolbars.h"

#include "core/app/ActionTable.h"
#include "core/app/ThemeWiring.h"
#include "core/app/ToolbarCommands.h"
#include "gui/common/ActionRegistry.h"
#include "gui/common/IconLibrary.h"
#include "gui/common/SessionFollower.h"
#include "gui/common/TextCodec.h"
#include "gui/project/ProjectTreeModel.h"
#include "gui/themes/ColorHints.h"
#include "gui/themes/ThemePages.h"
#include "gui/themes/ThemeTreeModel.h"

#include <QAction>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace plimo {

namespace {

// Indexed by Slot; each string serves as both the tool bar's title and its object name.
constexpr const char* kBarNames[2] = {"SelectorsToolbar", "PropertiesToolbar"};

// Maps a kind to its index in m_pages, m_bars and m_content; every kind other than Selectors goes
// to slot 1.
int Slot(ToolbarKind kind) {
    return kind == ToolbarKind::Selectors ? 0 : 1;
}

QString Text(std::string_view bytes) {
    return FromBytes(std::string(bytes));
}

} // namespace

ThemeToolbars::ThemeToolbars(Session& session, SessionFollower& follower, ActionRegistry& actions,
                             IconLibrary& icons, ProjectTreeModel* projectModel,
                             QWidget* selectorPage, QWidget* propertyPage, QObject* parent)
    : QObject(parent), m_session(session), m_actions(actions), m_icons(icons) {
    m_pages[0] = selectorPage;
    m_pages[1] = propertyPage;
    // The hint windows belong to the selector page's top-level window; without a selector page
    // this object owns them, so they are still deleted.
    QWidget* owner = selectorPage ? selectorPage->window() : nullptr;
    m_hints = new HintWindows(owner);
    if (!owner)
        m_hints->setParent(this);
    // Without a registered ToolbarsAction, Toggled is reached only through startUp, which then
    // passes false.
    if (QAction* action = m_actions.action("ToolbarsAction"))
        connect(action, &QAction::toggled, this, &ThemeToolbars::Toggled);
    ConnectProject(follower, projectModel);
}

ThemeToolbars::~ThemeToolbars() = default;

void ThemeToolbars::setThemeViews(const ThemePages& pages) {
    m_views[0] = pages.view(ThemeKind::Selectors);
    m_models[0] = pages.model(ThemeKind::Selectors);
    m_views[1] = pages.view(ThemeKind::Properties);
    m_models[1] = pages.model(ThemeKind::Properties);
}

void ThemeToolbars::setColors(const TreeColors& colors) {
    m_hints->setColors(colors);
}

const std::vector<ToolbarButton>& ThemeToolbars::buttons(ToolbarKind kind) const {
    return m_content[Slot(kind)].buttons;
}

// Does nothing unless an earlier Toggled(true) was put off. It rereads the action's checked state
// rather than assuming true, so a bar the user unchecked in the meantime is not built.
void ThemeToolbars::startUp() {
    if (!m_waitingForIcons)
        return;
    m_waitingForIcons = false;
    QAction* action = m_actions.action("ToolbarsAction");
    Toggled(action && action->isChecked());
}

void ThemeToolbars::Toggled(bool on) {
    // Build runs at most once; later toggles only change visibility. A put-off request leaves
    // m_bars null, so the loop below hides or shows nothing.
    if (on && !m_built) {
        // Buttons without a picture are left out: wait until the icons have been read.
        if (!m_icons.iconsLoaded()) {
            m_waitingForIcons = true;
            return;
        }
        Build();
    }
    for (QToolBar* bar : m_bars)
        if (bar)
            bar->setVisible(on);
    // The bars are made visible first because refreshButtons returns early while nothing is
    // showing; the syncs run before it so the down states are read afterwards.
    if (on) {
        SyncSelectorThemes(m_session);
        SyncPropertyThemes(m_session);
        refreshButtons();
    }
}

void ThemeToolbars::Build() {
    m_built = true;
    for (ToolbarKind kind : {ToolbarKind::Selectors, ToolbarKind::Properties}) {
        const int i = Slot(kind);
        QWidget* page = m_pages[i];
        // A missing page leaves its slot's bar null and its button list empty, so buttons()
        // returns an empty vector for that kind.
        if (!page)
            continue;
        auto* bar = new QToolBar(QString::fromLatin1(kBarNames[i]), page);
        bar->setObjectName(QString::fromLatin1(kBarNames[i]));
        bar->setIconSize(QSize(16, 16));
        bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
        bar->setMovable(false);
        bar->setFloatable(false);
        // Kept hidden until Toggled sets the visibility after Build returns.
        bar->hide();
        m_bars[i] = bar;
        // Must follow the assignment to m_bars[i], because Fill takes the bar from there.
        Fill(kind);
        // On a page whose layout is not a QVBoxLayout, the bar stays a child of the page but is
        // never placed in a layout.
        if (auto* layout = qobject_cast<QVBoxLayout*>(page->layout()))
            layout->insertWidget(0, bar);
    }
}

void ThemeToolbars::Fill(ToolbarKind kind) {
    Bar& content = m_content[Slot(kind)];
    QToolBar* bar = m_bars[Slot(kind)];
    content.buttons = LoadToolbarButtons(ToolbarFilePath(kind), kind, m_icons);
    content.actions.clear();
    for (std::size_t index = 0; index < content.buttons.size(); ++index) {
        const ToolbarButton& button = content.buttons[index];
        if (button.Separator) {
            bar->addSeparator();
            // The null entry keeps actions[i] matched to buttons[i], so refreshButtons and Clicked
            // can share one index.
            content.actions.push_back(nullptr);
            continue;
        }
        const HintParts hint = SplitHint(button.Hint);
        QAction* action = bar->addAction(m_icons.icon(button.ImageIndex), Text(button.Caption));
        action->setCheckable(true);
        action->setToolTip(Text(hint.toolTip));
        action->setStatusTip(Text(hint.statusTip));
        connect(action, &QAction::triggered, this,
                [this, kind, index](bool down) { Clicked(kind, index, down); });
        // Qt emits pressed on the mouse press and triggered only after the release, so
        // DeclarationButtonPressed runs before the click's DeclarationButtonClick.
        if (kind == ToolbarKind::Properties)
            if (auto* tool = qobject_cast<QToolButton*>(bar->widgetForAction(action)))
                connect(tool, &QAbstractButton::pressed, this,
                        [this] { DeclarationButtonPressed(m_session); });
        content.actions.push_back(action);
    }
}

void ThemeToolbars::Clicked(ToolbarKind kind, std::size_t index, bool down) {
    // at() checks the index against the current list and throws if it is out of range.
    const ToolbarButton button = m_content[Slot(kind)].buttons.at(index);
    // Selector buttons pass their caption, and declaration buttons pass their name and value; the
    // node the core returns may be null, and ShowNode ignores a null node.
    if (kind == ToolbarKind::Selectors)
        ShowNode(ThemeKind::Selectors, SelectorButtonClick(m_session, button.Caption, down));
    else
        ShowNode(ThemeKind::Properties,
                 DeclarationButtonClick(m_session, button.Name, button.Value, down));
    // Clicking has already toggled the action's check mark in Qt; this call resets it to what the
    // project now holds.
    refreshButtons();
}

void ThemeToolbars::ShowNode(ThemeKind kind, ThemeNode* node) {
    const int i = kind == ThemeKind::Selectors ? 0 : 1;
    QTreeView* view = m_views[i];
    ThemeTreeModel* model = m_models[i];
    // Does nothing until setThemeViews has supplied a view and a model, or when the node cannot be
    // found in that model.
    if (!node || !view || !model)
        return;
    const QModelIndex index = model->index(node);
    if (!index.isValid())
        return;
    // Expands only nodes flagged Expanded; selecting and scrolling happen in every case.
    if (node->Expanded)
        view->expand(index);
    view->setCurrentIndex(index);
    view->scrollTo(index);
}

bool ThemeToolbars::Showing() const {
    for (QToolBar* bar : m_bars)
        if (bar && !bar->isHidden())
            return true;
    return false;
}

void ThemeToolbars::refreshButtons() {
    // Cleared first, so a change that arrives after this pass can queue another refresh.
    m_refreshQueued = false;
    if (!Showing())
        return;
    const Project& project = m_session.GetProject();
    for (ToolbarKind kind : {ToolbarKind::Selectors, ToolbarKind::Properties}) {
        const Bar& content = m_content[Slot(kind)];
        for (std::size_t i = 0; i < content.buttons.size(); ++i)
            if (QAction* action = content.actions[i])
                action->setChecked(ToolbarButtonDown(project, kind, content.buttons[i]));
    }
}

// Changes come in bursts (a file read, a sync): the buttons follow once it is over.
void ThemeToolbars::ScheduleRefresh() {
    // At most one refresh is pending at a time. Changes made while no bar is showing are dropped,
    // and Toggled(true) refreshes when the bars appear.
    if (m_refreshQueued || !Showing())
        return;
    m_refreshQueued = true;
    // A zero-delay timer fires once control returns to the event loop, after the current burst.
    // Passing this as the context drops the call if the object is destroyed first.
    QTimer::singleShot(0, this, &ThemeToolbars::refreshButtons);
}

void ThemeToolbars::ConnectProject(SessionFollower& follower, ProjectTreeModel* projectModel) {
    // Without a project model, only the follower's signal triggers a refresh.
    if (projectModel) {
        const auto schedule = [this] { ScheduleRefresh(); };
        connect(projectModel, &QAbstractItemModel::dataChanged, this, schedule);
        connect(projectModel, &QAbstractItemModel::rowsInserted, this, schedule);
        connect(projectModel, &QAbstractItemModel::rowsRemoved, this, schedule);
        connect(projectModel, &QAbstractItemModel::rowsMoved, this, schedule);
        connect(projectModel, &QAbstractItemModel::layoutChanged, this, schedule);
        connect(projectModel, &QAbstractItemModel::modelReset, this, schedule);
    }
    // A new active style or rule.
    connect(&follower, &SessionFollower::activeItemsDerived, this, &ThemeToolbars::ScheduleRefresh);
}

} // namespace plimo
