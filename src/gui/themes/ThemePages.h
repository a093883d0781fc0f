#pragma once

#include "core/app/ProjectCommands.h"
#include "core/app/Session.h"
#include "core/themes/SpaceData.h"

#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <optional>

class QIcon;
class QTabWidget;
class QTreeView;
class QWidget;

namespace plimo {

class ActionRegistry;
class ColorPage;
class FontPage;
class FilePage;
class IconLibrary;
class TreeDragController;
class ThemeTreeModel;
class ValueToolBar;

// The Selectors, Properties and Values pages of the main page control: for each theme
// kind its view and its model over the session's tree, and on the Values page the value
// bar and the page control of the value pickers. Controllers take this one object.
class ThemePages : public QObject {
    Q_OBJECT
public:
    using ImageSource = std::function<QIcon(int)>;

    // Adds the three pages to pages, in ThemeKind's order.
    ThemePages(Session& session, IconLibrary& icons, const ImageSource& imageOf, QTabWidget* pages,
               QObject* parent = nullptr);

    QTreeView* view(ThemeKind kind) const { return m_views[Index(kind)]; }
    ThemeTreeModel* model(ThemeKind kind) const { return m_models[Index(kind)]; }
    QWidget* page(ThemeKind kind) const { return m_pages[Index(kind)]; }
    ValueToolBar* valueBar() const { return m_valueBar; }
    QTabWidget* valuesPages() const { return m_valuesPages; }
    ColorPage* colorPage() const { return m_colorPage; }
    FontPage* fontPage() const { return m_fontPage; }
    FilePage* filePage() const { return m_filePage; }
    // The kind whose view this is, if it is one of them.
    std::optional<ThemeKind> kindOfView(const QWidget* widget) const;

    // Shows the kind's page with its focused item current and the view focused.
    void showPage(ThemeKind kind);
    // Shows the Values page with the box taking the input.
    void showValueBox(ValueBox box);
    // One of these pages has just been shown (false for other pages): the session follows.
    bool pageShown(MainPage page);
    // Enter edits the focused item's caption in the trees, a double click locates a selector
    // or property item in the project.
    void connectCaptionEditing(ActionRegistry& actions, QWidget* window);
    // The theme trees take part in drags as sources and targets, the Files page as a source.
    void addDragTrees(TreeDragController& drags);

    // The models go before the session's trees; the views must be gone by then.
    void deleteModels();

signals:
    // A message from the value bar for the status bar.
    void message(const QString& text);

private:
    static std::size_t Index(ThemeKind kind) { return static_cast<std::size_t>(kind); }
    QWidget* BuildTreePage(ThemeKind kind, const ImageSource& imageOf);
    QWidget* BuildValuePage(const ImageSource& imageOf);
    void FollowCurrentRows();
    // A page of the Values tab became current: the session follows.
    void SubPageShown();

    Session& m_session;
    IconLibrary& m_icons;
    QTabWidget* m_pageControl;
    std::array<QTreeView*, 3> m_views{};
    std::array<ThemeTreeModel*, 3> m_models{};
    std::array<QWidget*, 3> m_pages{};
    ValueToolBar* m_valueBar = nullptr;
    QTabWidget* m_valuesPages = nullptr;
    ColorPage* m_colorPage = nullptr;
    FontPage* m_fontPage = nullptr;
    FilePage* m_filePage = nullptr;
};

} // namespace plimo
