#pragma once
// The real window with two style sheets opened, its trees, and the drop menus and dialogs
// answered as a user would: shared by the tests that drag between the trees.
#include "core/engine/StringUtils.h"
#include "core/project/Project.h"
#include "gui/dragdrop/DragDropMark.h"
#include "gui/dragdrop/TreeDragController.h"
#include "gui/project/ProjectTreeModel.h"
#include "gui/shell/MainWindow.h"
#include "gui/themes/ThemeTreeModel.h"
#include "support/Fixtures.h"
#include "support/ModalScript.h"
#include "support/ModelSearch.h"
#include "support/TempDir.h"
#include "support/TestPaths.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QPainter>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>
#include <QtTest>
#include <deque>
#include <functional>
#include <memory>

namespace plimo::tree_drag_fixture {

// Answers the drop menus in order: the caption to choose, or an empty text to close the
// menu without a choice. A menu with no answer left is closed and recorded.
class MenuAnswers : public QObject {
public:
    explicit MenuAnswers(QObject* parent = nullptr) : QObject(parent) {
        m_timer.setInterval(10);
        connect(&m_timer, &QTimer::timeout, this, [this] { Poll(); });
        m_timer.start();
    }
    void then(const QString& caption) { m_answers.push_back(caption); }
    bool done() const { return m_answers.empty(); }
    void clear() {
        m_answers.clear();
        shown.clear();
        disabled.clear();
        unexpected = 0;
    }

    // The captions of every menu shown, and those of its items that were disabled.
    QList<QStringList> shown;
    QList<QStringList> disabled;
    int unexpected = 0;
    // Runs with each menu before it is answered (a picture is taken).
    std::function<void(QMenu*)> onShow;

private:
    void Poll() {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu || menu == m_current || !menu->isVisible())
            return;
        m_current = menu;
        QStringList captions;
        QStringList off;
        for (QAction* action : menu->actions()) {
            if (action->isSeparator())
                continue;
            captions << action->text();
            if (!action->isEnabled())
                off << action->text();
        }
        shown << captions;
        disabled << off;
        if (onShow)
            onShow(menu);
        if (m_answers.empty()) {
            ++unexpected;
            menu->close();
            return;
        }
        const QString answer = m_answers.front();
        m_answers.pop_front();
        for (QAction* action : menu->actions())
            if (!answer.isEmpty() && action->text() == answer) {
                menu->setActiveAction(action);
                QTest::keyClick(menu, Qt::Key_Return);
                return;
            }
        menu->close();
    }

    QTimer m_timer;
    std::deque<QString> m_answers;
    QPointer<QMenu> m_current;
};

// Every row's text, indented by depth: what a tree shows, to compare before and after.
QStringList Rows(const QAbstractItemModel& model, const QModelIndex& parent = {}, int depth = 0) {
    QStringList rows;
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        rows << QString(depth, QLatin1Char(' ')) + index.data().toString();
        rows << Rows(model, index, depth + 1);
    }
    return rows;
}

QModelIndex Shown(const QAbstractItemModel& model, const QModelIndex& parent, const QString& text) {
    return Child(model, parent, text, Qt::DisplayRole);
}

// Owns the window of one test; the test class forwards its set-up slots here.
class TreeDragFixture {
protected:
    void InitTestCase(QObject* owner);
    void Init();
    void Cleanup();
    void Start();
    QTreeView* Project() const { return m_window->projectView(); }
    ProjectTreeModel& ProjectRows() const { return *m_window->projectModel(); }
    QTreeView* Theme(ThemeKind kind) const { return m_window->themeView(kind); }
    ThemeTreeModel& ThemeRows(ThemeKind kind) const { return *m_window->themeModel(kind); }
    // A project row by the names of its path below the folder items (a declaration by its
    // property name).
    QModelIndex Item(const QStringList& names);
    // Focuses a project item by clicking it, as the user does before looking at the themes.
    void ClickItem(const QStringList& names);
    // A row of the document theme of main.css in a theme tree, by its path of texts.
    QModelIndex DocumentItem(ThemeKind kind, const QStringList& names);
    // Presses on the source row, pulls past the drag distance, moves over the target row at
    // the mode's height (over empty space without a target), and releases there.
    void Drag(QTreeView* from, const QModelIndex& source, QTreeView* to, const QModelIndex& target,
              DropMode mode, const std::function<void()>& whileOver = {});
    QPoint PointIn(QTreeView* view, const QModelIndex& index, DropMode mode) const;
    ProjectItem* ItemAt(const QModelIndex& index) const { return ProjectRows().itemAt(index); }

    std::unique_ptr<TempDir> m_dir;
    std::unique_ptr<MainWindow> m_window;
    TreeDragController* m_drags = nullptr;
    ModalScript* m_dialogs = nullptr;
    MenuAnswers* m_menus = nullptr;
};

inline void TreeDragFixture::InitTestCase(QObject* owner) {
    SetProgramFolder(PLIMO_DATA);
    m_dialogs = new ModalScript(owner);
    m_menus = new MenuAnswers(owner);
}

inline void TreeDragFixture::Init() {
    m_dialogs->clear();
    m_menus->clear();
    m_menus->onShow = nullptr;
    m_dir = std::make_unique<TempDir>();
    for (const char* file : {"css/main.css", "css/parts/base.css", "css/extra.css"})
        m_dir->Write(file, Fixture(std::string("site/") + file));
}

inline void TreeDragFixture::Cleanup() {
    if (m_window) {
        m_window->closeQuestion = [](const std::string&) { return CloseAnswer::No; };
        m_window.reset();
    }
    m_dir.reset();
    QVERIFY(!QApplication::overrideCursor());
    QCOMPARE(m_menus->unexpected, 0);
    QVERIFY2(m_menus->done(), "a menu the test expected never showed");
    QVERIFY2(m_dialogs->unexpected.isEmpty(), qPrintable(m_dialogs->unexpected.join(", ")));
}

inline void TreeDragFixture::Start() {
    m_window = std::make_unique<MainWindow>(QStringList{Q(*m_dir / "css/main.css")});
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QTRY_VERIFY(m_window->started());
    // The input focus is checked after drops: the window must be the active one.
    m_window->activateWindow();
    QTRY_VERIFY(m_window->isActiveWindow());
    m_window->openPaths({Q(*m_dir / "css/extra.css")});
    // The window brings its own controller once it installs one.
    m_drags = m_window->findChild<TreeDragController*>();
    if (!m_drags) {
        m_drags =
            new TreeDragController(m_window->session(), Project(), &ProjectRows(), m_window.get());
        for (ThemeKind kind : {ThemeKind::Selectors, ThemeKind::Properties, ThemeKind::Values})
            m_drags->addThemeTree(kind, Theme(kind), &ThemeRows(kind));
    }
    // The sheets are read (focusing reads a file), main.css last so it is the active one.
    ClickItem({"extra.css"});
    ClickItem({"main.css", "body"});
}

inline QModelIndex TreeDragFixture::Item(const QStringList& names) {
    // Each opened file sits in a folder item of its own.
    for (int top = 0; top < ProjectRows().rowCount(); ++top) {
        QModelIndex index = ProjectRows().index(top, 0);
        for (const QString& name : names) {
            Project()->expand(index);
            index = Child(ProjectRows(), index, name);
            if (!index.isValid())
                break;
        }
        if (index.isValid())
            return index;
    }
    return {};
}

inline void TreeDragFixture::ClickItem(const QStringList& names) {
    const QModelIndex index = Item(names);
    QVERIFY2(index.isValid(), qPrintable(names.join('/') + "\n" + Rows(ProjectRows()).join('\n')));
    Project()->scrollTo(index);
    QTest::mouseClick(Project()->viewport(), Qt::LeftButton, {},
                      PointIn(Project(), index, DropMode::On));
    QCOMPARE(Project()->currentIndex(), index);
}

inline QModelIndex TreeDragFixture::DocumentItem(ThemeKind kind, const QStringList& names) {
    const ThemeTreeModel& model = ThemeRows(kind);
    QModelIndex index = Shown(model, {}, "main.css");
    for (const QString& name : names)
        index = Shown(model, index, name);
    return index;
}

inline QPoint TreeDragFixture::PointIn(QTreeView* view, const QModelIndex& index,
                                       DropMode mode) const {
    if (!index.isValid())
        return QPoint(view->viewport()->width() / 2, view->viewport()->height() - 2);
    const QRect row = view->visualRect(index);
    // Right of the check box and the image, on the text.
    const int x = row.left() + std::min(row.width() / 2, row.height() * 3);
    switch (mode) {
    case DropMode::Above:
        return {x, row.top() + 1};
    case DropMode::Below:
        return {x, row.bottom() - 1};
    default:
        return {x, row.center().y()};
    }
}

inline void TreeDragFixture::Drag(QTreeView* from, const QModelIndex& source, QTreeView* to,
                                  const QModelIndex& target, DropMode mode,
                                  const std::function<void()>& whileOver) {
    QVERIFY(source.isValid());
    from->scrollTo(source);
    if (target.isValid())
        to->scrollTo(target);
    QApplication::processEvents();
    const QPoint over = PointIn(to, target, mode);
    // The drop menus open at the pointer; moved there before the button goes down.
    QCursor::setPos(to->viewport()->mapToGlobal(over));
    const QPoint press = PointIn(from, source, DropMode::On);
    QTest::mousePress(from->viewport(), Qt::LeftButton, {}, press);
    QCOMPARE(from->currentIndex(), QModelIndex(source));
    QTest::mouseMove(from->viewport(), press + QPoint(QApplication::startDragDistance() + 1, 0));
    QVERIFY(m_drags->dragging());
    QTest::mouseMove(to->viewport(), over);
    QCOMPARE(m_drags->hoverMode(), target.isValid() ? mode : DropMode::Nowhere);
    if (whileOver)
        whileOver();
    QTest::mouseRelease(to->viewport(), Qt::LeftButton, {}, over);
    QVERIFY(!m_drags->dragging());
}

} // namespace plimo::tree_drag_fixture
