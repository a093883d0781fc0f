/*
 * Routes the window's Copy, Cut and Paste actions and its find actions. A clipboard action first
 * runs the core command on the Session; when that returns false, the focused widget, or the
 * nearest ancestor with a slot of that name, does the work itself. Find First and Find Next pass
 * the search box's text to FindInSpace and act on the target it returns: the Files, Colors or
 * Fonts page searches on its own, a theme tree selects the found item, or the code view searches
 * through findInCode. The box turns white on red when a code search finds nothing, and focusMoved
 * switches the clipboard actions to suit the control in focus.
 */
#include "gui/edit/EditController.h"

#include "core/app/ClipboardCommands.h"
#include "core/app/Session.h"
#include "core/app/ThemeKinds.h"
#include "gui/common/ActionRegistry.h"
#include "gui/common/TextCodec.h"
#include "gui/pickers/ColorPage.h"
#include "gui/pickers/FilePage.h"
#include "gui/pickers/FontPage.h"
#include "gui/preview/SubBrowser.h"
#include "gui/themes/ThemePages.h"
#include "gui/themes/ThemeTreeModel.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPalette>
#include <QTreeView>

namespace plimo {

EditController::EditController(Session& session, ActionRegistry& actions, QWidget* window)
    : QObject(window), m_session(session), m_actions(actions), m_window(window) {
    m_searchBox = new QComboBox(window);
    m_searchBox->setObjectName(QStringLiteral("SearchEdit"));
    m_searchBox->setEditable(true);
    // Typed text is not added to the list; find rebuilds the list from the search history instead.
    m_searchBox->setInsertPolicy(QComboBox::NoInsert);
    m_searchBox->setMinimumContentsLength(14);
    m_searchBox->setStatusTip(QStringLiteral("The text looked for"));
    // It searches the code view, so it is enabled while the Code page shows.
    m_searchBox->setEnabled(false);
    connectActions();
}

void EditController::setThemeViews(const ThemePages& pages) {
    for (ThemeKind kind : {ThemeKind::Selectors, ThemeKind::Properties, ThemeKind::Values}) {
        m_views[std::size_t(kind)] = pages.view(kind);
        m_models[std::size_t(kind)] = pages.model(kind);
    }
    m_colorPage = pages.colorPage();
    m_fontPage = pages.fontPage();
    m_filePage = pages.filePage();
}

// Returns nullptr for any other control, so callers treat that as a control without its own text
// box.
QLineEdit* EditController::editOf(QWidget* widget) {
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        return edit;
    // A spin box's and an editable combo box's own edit box hold the text.
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget))
        return spin->findChild<QLineEdit*>();
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        return combo->lineEdit();
    return nullptr;
}

// invokeMethod fails when an object has no slot of that name, so the loop walks up the parents
// until one takes the call. For example, a focused spin box hands copy() to its inner QLineEdit. A
// null widget, or no taker up to the top, gives false.
bool EditController::runOwn(QWidget* widget, const char* slot) {
    // Edit boxes, the code view and the preview browsers offer copy(), cut() and paste()
    // slots; a box made of an edit box does its work through that.
    if (QLineEdit* edit = editOf(widget))
        widget = edit;
    for (QWidget* w = widget; w; w = w->parentWidget())
        if (QMetaObject::invokeMethod(w, slot))
            return true;
    return false;
}

// Actions missing from the registry are skipped. The lambdas capture each table row by value, and
// its pointers lead to string literals, so they stay valid after the table goes.
void EditController::connectActions() {
    const struct {
        const char* id;
        bool (*command)(Session&);
        const char* own;
    } clipboard[] = {{"CopyAction", &Copy, "copy"},
                     {"CutAction", &Cut, "cut"},
                     {"PasteAction", &Paste, "paste"}};
    for (const auto& c : clipboard)
        if (QAction* action = m_actions.action(c.id))
            connect(action, &QAction::triggered, this, [this, c] {
                if (!c.command(m_session))
                    runOwn(QApplication::focusWidget(), c.own);
            });
    // Find First searches from the start without stepping on; Find Next steps on from the current
    // match; Return in the box does neither.
    if (QAction* first = m_actions.action("CSSFindFirst"))
        connect(first, &QAction::triggered, this, [this] { find(false, true); });
    if (QAction* next = m_actions.action("CSSFindItem"))
        connect(next, &QAction::triggered, this, [this] { find(true, false); });
    bindSearchOptions();
    connect(m_searchBox->lineEdit(), &QLineEdit::returnPressed, this,
            [this] { find(false, false); });
    // textEdited fires only for the user's typing, never for setEditText, so text that find or
    // Auto Fill puts in the box starts no search.
    connect(m_searchBox->lineEdit(), &QLineEdit::textEdited, this, &EditController::autoSearch);
}

// Each toggle writes straight into the session's code tool settings through a pointer, so those
// settings must outlive this controller.
void EditController::bindSearchOptions() {
    CodeToolSettings& tools = m_session.Code().Tools;
    const struct {
        const char* id;
        bool* state;
    } options[] = {{"MatchCase", &tools.MatchCase},
                   {"WholeWord", &tools.WholeWord},
                   {"AutoSearch", &tools.AutoSearch},
                   {"AutoFill", &tools.AutoFill}};
    for (const auto& o : options) {
        QAction* option = m_actions.action(o.id);
        if (!option)
            continue;
        option->setCheckable(true);
        option->setChecked(*o.state);
        bool* state = o.state;
        connect(option, &QAction::toggled, this, [state](bool on) { *state = on; });
    }
}

void EditController::autoSearch(const QString& text) {
    // Only what the user types searches, and only on the code page.
    if (!m_session.Code().Tools.AutoSearch || m_session.Page() != MainPage::Code ||
        !m_searchBox->lineEdit()->hasFocus())
        return;
    searchCode(text, true);
}

// With no code search set, or with empty text, the box goes back to normal colors and the result
// is false.
bool EditController::searchCode(const QString& text, bool fromStart) {
    if (!findInCode || text.isEmpty()) {
        showNotFound(false);
        return false;
    }
    const CodeToolSettings& tools = m_session.Code().Tools;
    const bool found = findInCode(text, tools.MatchCase, tools.WholeWord, fromStart);
    showNotFound(!found);
    return found;
}

// The palette is taken from the combo box, not from its edit box, so passing false puts the normal
// colors back on the edit box.
void EditController::showNotFound(bool notFound) {
    m_notFound = notFound;
    QLineEdit* edit = m_searchBox->lineEdit();
    QPalette colors = m_searchBox->palette();
    if (notFound) {
        colors.setColor(QPalette::Base, Qt::red);
        colors.setColor(QPalette::Text, Qt::white);
    }
    edit->setPalette(colors);
}

void EditController::codeCaretMoved(const QString& autoFillText) {
    if (m_session.Code().Tools.AutoFill)
        m_searchBox->setEditText(autoFillText);
    showNotFound(false);
}

// focusTree false makes showFound stop after selecting, before it calls showTree or moves the
// focus.
void EditController::locateActiveItem() {
    find(false, true, false);
}

// The box text goes to the core as UTF-8 bytes; a None target means nothing is shown.
void EditController::find(bool next, bool fromStart, bool focusTree) {
    m_search.text = ToBytes(m_searchBox->currentText(), TextEncoding::Utf8);
    const FindResult result = FindInSpace(m_session, m_search, next, fromStart, focusTree);
    if (result.target == FindTarget::None)
        return;
    // The Colors page looks for its marks (the current value) in its own list.
    if (result.target == FindTarget::FileTree) {
        if (m_filePage)
            m_filePage->find(focusTree);
        return;
    }
    if (result.target == FindTarget::ColorTree) {
        if (m_colorPage)
            m_colorPage->findMark(next, fromStart, focusTree);
        return;
    }
    if (result.target == FindTarget::FontTree) {
        if (m_fontPage)
            m_fontPage->findMark(next, fromStart, focusTree);
        return;
    }
    m_searchBox->setEditText(FromBytes(result.searchText));
    // clear() also empties the edit text, so the found text is set again after the list is rebuilt
    // from the history.
    if (m_searchBox->count() != int(m_search.history.size())) {
        m_searchBox->clear();
        for (const std::string& text : m_search.history)
            m_searchBox->addItem(FromBytes(text));
        m_searchBox->setEditText(FromBytes(result.searchText));
    }
    showFound(result);
}

// A code view target runs the code view's own search. Targets that ThemeKindOf maps to no kind,
// and kinds whose tree was never set through setThemeViews, show nothing.
void EditController::showFound(const FindResult& result) {
    if (result.target == FindTarget::CodeView) {
        searchCode(FromBytes(result.searchText), result.fromStart);
        return;
    }
    const auto kind = ThemeKindOf(result.target);
    if (!kind)
        return;
    QTreeView* view = m_views[std::size_t(*kind)];
    ThemeTreeModel* model = m_models[std::size_t(*kind)];
    if (!view || !model)
        return;
    // When nothing was found, the tree's selection and current item are cleared, so no stale item
    // stays marked.
    const QModelIndex index = result.found ? model->index(result.found) : QModelIndex();
    if (index.isValid()) {
        if (result.expand)
            view->expand(index);
        view->setCurrentIndex(index);
        view->scrollTo(index);
    } else {
        view->clearSelection();
        view->setCurrentIndex(QModelIndex());
    }
    if (!result.focusTree)
        return;
    if (showTree)
        showTree(view);
    view->setFocus();
}

// Focus changes outside this window, such as in dialogs, leave the actions as they are. Copy is
// enabled everywhere except the selector preview; Cut and Paste are also disabled in the theme
// trees and in any control inside a preview browser.
void EditController::focusMoved(QWidget* now) {
    if (!now || !m_window->isAncestorOf(now))
        return;
    const bool themeTree = now == m_views[0] || now == m_views[1] || now == m_views[2];
    // A preview's browser shows a page that can be copied from, never changed.
    bool browser = false;
    for (QWidget* w = now; w && !browser; w = w->parentWidget())
        browser = qobject_cast<SubBrowser*>(w) != nullptr;
    // The element choice of the selector preview holds no text to copy or replace.
    const bool noText = now->objectName() == QLatin1String("SelectorPreview");
    QAction* copy = m_actions.action("CopyAction");
    QAction* cut = m_actions.action("CutAction");
    QAction* paste = m_actions.action("PasteAction");
    if (!copy || !cut || !paste)
        return;
    copy->setEnabled(!noText);
    cut->setEnabled(!themeTree && !browser && !noText);
    paste->setEnabled(!themeTree && !browser && !noText);
    // Sort acts on the project tree's focused item, so only while that tree has the focus.
    if (QAction* sort = m_actions.action("CSSSort"))
        sort->setEnabled(now->objectName() == QLatin1String("CSSTree"));
    // An edit box takes the caret to the end of its text, ready for what is pasted.
    if (QLineEdit* edit = editOf(now))
        edit->end(false);
}

} // namespace plimo
