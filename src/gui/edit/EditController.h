#pragma once

#include "core/app/FindCommands.h"

#include <QObject>
#include <functional>

class QComboBox;
class QLineEdit;
class QTreeView;
class QWidget;

namespace plimo {

class ActionRegistry;
class Session;
class ColorPage;
class FontPage;
class FilePage;
class ThemePages;
class ThemeTreeModel;

// Copy, Cut and Paste by the control in focus, and Find First / Find Next with the search
// box of the main tool bar. The project and theme trees go through the item clipboard;
// edit boxes and the code view do their own.
class EditController : public QObject {
    Q_OBJECT
public:
    EditController(Session& session, ActionRegistry& actions, QWidget* window);

    // The theme trees a find selects in, by kind.
    void setThemeViews(const ThemePages& pages);
    // The code view's own search (text, match case, whole word, from the start).
    std::function<bool(const QString&, bool, bool, bool)> findInCode;
    // The page the find searches in is shown by the window; this shows the tree.
    std::function<void(QTreeView*)> showTree;

    QComboBox* searchBox() const { return m_searchBox; }
    // A page just shown: its tree locates the active project item as Find First does,
    // while the input focus stays where it is.
    void locateActiveItem();
    // Switches Copy, Cut and Paste as the control that took the focus allows.
    void focusMoved(QWidget* now);

    // The code view, with the focus, moved its caret or selection: the box turns back to
    // its normal colors and, under "Auto Fill", takes the text the caret read-out offers.
    void codeCaretMoved(const QString& autoFillText);
    // Whether the box shows that the last search found nothing (white on red).
    bool showsNotFound() const { return m_notFound; }

private:
    void connectActions();
    void find(bool next, bool fromStart, bool focusTree = true);
    void showFound(const FindResult& result);
    static bool runOwn(QWidget* widget, const char* slot);
    // The edit box that holds a control's text, if it has one.
    static QLineEdit* editOf(QWidget* widget);
    void bindSearchOptions();
    void autoSearch(const QString& text);
    bool searchCode(const QString& text, bool fromStart);
    void showNotFound(bool notFound);

    Session& m_session;
    ActionRegistry& m_actions;
    QWidget* m_window;
    QComboBox* m_searchBox = nullptr;
    SearchBox m_search;
    QTreeView* m_views[3] = {};
    ThemeTreeModel* m_models[3] = {};
    ColorPage* m_colorPage = nullptr;
    FontPage* m_fontPage = nullptr;
    FilePage* m_filePage = nullptr;
    bool m_notFound = false;
};

} // namespace plimo
