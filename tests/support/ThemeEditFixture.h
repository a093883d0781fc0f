#pragma once
// The real window over a copy of the program folder with small themes of our own, its theme
// trees clicked, right-clicked and typed into: shared by the tests that edit the themes. The
// program folder is a copy, so the shipped themes are never written.
#include "core/engine/StringUtils.h"
#include "core/themes/ThemeTree.h"
#include "gui/common/ActionRegistry.h"
#include "gui/common/TreeColors.h"
#include "gui/shell/MainWindow.h"
#include "gui/themes/CaptionEditor.h"
#include "gui/themes/ThemeEditController.h"
#include "gui/themes/ThemeItemDelegate.h"
#include "gui/themes/ThemeTreeModel.h"
#include "support/Fixtures.h"
#include "support/ModalScript.h"
#include "support/ModelSearch.h"
#include "support/TempDir.h"
#include "support/TestPaths.h"

#include <QAbstractButton>
#include <QAction>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTreeView>
#include <QtTest>
#include <filesystem>
#include <memory>

namespace plimo::theme_edit_fixture {

namespace fs = std::filesystem;

// Small themes of our own beside the shipped ones, listed first.
inline constexpr const char* kSelectorTheme = "<?xml version=\"1.0\"?>\r\n<theme>Edits\r\n"
                                              "\t<group>Headings\r\n"
                                              "\t\t<selector>h1</selector>\r\n"
                                              "\t\t<selector>h2</selector>\r\n"
                                              "\t</group>\r\n"
                                              "\t<group>Empty</group>\r\n"
                                              "\t<selector>p</selector>\r\n"
                                              "\t<item>plain</item>\r\n"
                                              "</theme>\r\n";
inline constexpr const char* kPropertyTheme =
    "<?xml version=\"1.0\"?>\r\n<theme>Box\r\n"
    "\t<group>Margins\r\n"
    "\t\t<property>margin-top</property>\r\n"
    "\t\t<property values=\"Test lengths\">margin-left</property>\r\n"
    "\t</group>\r\n"
    "\t<property>color\r\n"
    "\t\t<value>red</value>\r\n"
    "\t\t<value>blue</value>\r\n"
    "\t</property>\r\n"
    "\t<paragraph>note</paragraph>\r\n"
    "</theme>\r\n";
inline constexpr const char* kValueSet = "<?xml version=\"1.0\"?>\r\n<theme>Test lengths\r\n"
                                         "\t<value>0</value>\r\n"
                                         "\t<value>1px</value>\r\n"
                                         "</theme>\r\n";

// A menu's entries as the user reads them: "-" for a separator, no shortcut column.
inline QStringList Entries(const QMenu* menu) {
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text().section('\t', 0, 0));
    return texts;
}

// An entry by its path of captions, "Change/Item Type/Group".
inline QAction* Entry(const QMenu* menu, const QString& path) {
    QAction* found = nullptr;
    for (const QString& caption : path.split('/')) {
        found = nullptr;
        for (QAction* action : menu ? menu->actions() : QList<QAction*>())
            if (!action->isSeparator() && action->text().section('\t', 0, 0) == caption)
                found = action;
        if (!found)
            return nullptr;
        menu = found->menu();
    }
    return found;
}

// Answers a theme file dialog with a name typed into its file box; the name it showed
// first is kept.
inline std::function<void(QWidget*)> TypeFileName(const QString& name, QString* shown = nullptr) {
    return [name, shown](QWidget* widget) {
        auto* dialog = qobject_cast<QFileDialog*>(widget);
        QVERIFY(dialog);
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(edit);
        if (shown)
            *shown = dialog->windowTitle() + '|' + edit->text();
        edit->setText(name);
        // Later: the dialog may ask about replacing a file, and the script answers that.
        QMetaObject::invokeMethod(dialog, &QDialog::accept, Qt::QueuedConnection);
    };
}

// The names a file dialog lists in its folder, once it has read them.
inline QStringList Listed(QFileDialog* dialog) {
    auto* list = dialog->findChild<QAbstractItemView*>(QStringLiteral("listView"));
    if (!list)
        return {};
    QStringList names;
    const QModelIndex root = list->rootIndex();
    for (int row = 0; row < list->model()->rowCount(root); ++row)
        names << list->model()->index(row, 0, root).data().toString();
    return names;
}

inline std::function<void(QWidget*)> Cancel() {
    return [](QWidget* widget) { qobject_cast<QDialog*>(widget)->reject(); };
}

// Owns the window and the folder of one test; the test class forwards its set-up slots here.
class ThemeEditFixture {
protected:
    void InitTestCase(QObject* owner);
    void Init();
    void Cleanup();
    void Start();
    void ShowTree(ThemeKind kind);
    QTreeView* View(ThemeKind kind) const { return m_window->themeView(kind); }
    ThemeTreeModel& Model(ThemeKind kind) const { return *m_window->themeModel(kind); }
    ThemeTree& Tree(ThemeKind kind) const { return m_window->session().TreeOf(kind); }
    // The row of a path of captions from the top level, made visible.
    QModelIndex Row(ThemeKind kind, const QStringList& path);
    // The row of a path of captions, as it is (nothing opened).
    QModelIndex Find(ThemeKind kind, const QStringList& path) const;
    // Focuses a row as a click does.
    void Focus(ThemeKind kind, const QModelIndex& index);
    ThemeNode* Focused(ThemeKind kind) const { return Tree(kind).Focused(); }
    // A right click at a point of the tree; the menu that popped up, if any.
    QMenu* RightClick(ThemeKind kind, const QPoint& pos, Qt::KeyboardModifiers modifiers = {});
    QMenu* RightClick(ThemeKind kind, const QModelIndex& index) {
        return RightClick(kind, View(kind)->visualRect(index).center());
    }
    // Chooses an entry of the open menu by its path of captions, as the mouse does.
    void Choose(QMenu* menu, const QString& path);
    void CloseMenus();
    void Key(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    std::string ThemeFile(const std::string& relative) const { return m_dir->Read(relative); }

    std::unique_ptr<TempDir> m_dir;
    std::unique_ptr<MainWindow> m_window;
    ThemeEditController* m_controller = nullptr;
    ModalScript* m_script = nullptr;
};

inline void ThemeEditFixture::InitTestCase(QObject* owner) {
    m_script = new ModalScript(owner);
}

inline void ThemeEditFixture::Init() {
    m_script->clear();
    m_dir = std::make_unique<TempDir>();
    const fs::path data(PLIMO_DATA);
    fs::copy(data / "Themes", m_dir->Path() / "Themes", fs::copy_options::recursive);
    for (const char* folder : {"Icons", "Images"})
        fs::create_directory_symlink(data / folder, m_dir->Path() / folder);
    m_dir->Write("Themes/Selectors/Edits.xml", kSelectorTheme);
    m_dir->Write("Themes/Selectors/selectors.init",
                 "<selectors>\r\n\t<theme>Edits</theme>\r\n\t<theme>Pseudo-elements</theme>\r\n"
                 "</selectors>\r\n");
    m_dir->Write("Themes/Properties/Box.xml", kPropertyTheme);
    m_dir->Write("Themes/Properties/properties.init",
                 "<properties>\r\n\t<theme>Box</theme>\r\n\t<theme>Typography</theme>\r\n"
                 "</properties>\r\n");
    m_dir->Write("Themes/Values/Test lengths.xml", kValueSet);
    m_dir->Write("Themes/Values/values.init",
                 "<values>\r\n\t<theme>Test lengths</theme>\r\n\t<theme>Borders</theme>\r\n"
                 "</values>\r\n");
    SetProgramFolder(m_dir->Path().string());
}

inline void ThemeEditFixture::Cleanup() {
    CloseMenus();
    if (m_window) {
        m_window->closeQuestion = [](const std::string&) { return CloseAnswer::No; };
        m_window.reset();
    }
    m_controller = nullptr;
    m_dir.reset();
    SetProgramFolder(PLIMO_DATA);
    QVERIFY2(m_script->unexpected.isEmpty(), qPrintable(m_script->unexpected.join(", ")));
    QVERIFY2(m_script->done(), "a dialog the test expected never showed");
}

inline void ThemeEditFixture::Start() {
    m_window = std::make_unique<MainWindow>();
    MainWindow& w = *m_window;
    // The window's own controller.
    m_controller = w.findChild<ThemeEditController*>();
    QVERIFY(m_controller);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTRY_VERIFY(w.started());
    w.activateWindow();
    QTRY_VERIFY(w.isActiveWindow());
}

inline void ThemeEditFixture::ShowTree(ThemeKind kind) {
    m_window->pages()->setCurrentIndex(kind == ThemeKind::Selectors    ? 0
                                       : kind == ThemeKind::Properties ? 1
                                                                       : 2);
    View(kind)->setFocus();
    QTRY_VERIFY(View(kind)->hasFocus());
}

inline QModelIndex ThemeEditFixture::Row(ThemeKind kind, const QStringList& path) {
    QModelIndex index;
    for (const QString& caption : path) {
        if (index.isValid())
            View(kind)->expand(index);
        index = Child(Model(kind), index, caption, Qt::DisplayRole);
        if (!index.isValid())
            return {};
    }
    View(kind)->scrollTo(index);
    return index;
}

inline QModelIndex ThemeEditFixture::Find(ThemeKind kind, const QStringList& path) const {
    QModelIndex index;
    for (const QString& caption : path)
        index = Child(Model(kind), index, caption, Qt::DisplayRole);
    return index;
}

inline void ThemeEditFixture::Focus(ThemeKind kind, const QModelIndex& index) {
    QTreeView* view = View(kind);
    view->scrollTo(index);
    // A click on the focused item would start its caption editor after a pause.
    if (view->currentIndex() == index)
        return;
    QRect rect = view->visualRect(index);
    // Right of the check control, so the click does not toggle it.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      QPoint(rect.left() + 40, rect.center().y()));
    QCOMPARE(Focused(kind), Model(kind).nodeAt(index));
}

inline QMenu* ThemeEditFixture::RightClick(ThemeKind kind, const QPoint& pos,
                                           Qt::KeyboardModifiers modifiers) {
    QWidget* viewport = View(kind)->viewport();
    QTest::mousePress(viewport, Qt::RightButton, modifiers, pos);
    QTest::mouseRelease(viewport, Qt::RightButton, modifiers, pos);
    // Qt Test's clicks bring no context menu event; the desktop sends one with the click.
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, viewport->mapToGlobal(pos), modifiers);
    QApplication::sendEvent(viewport, &event);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    // As a user's hand would, the click on an entry comes after the menu took the focus.
    if (menu &&
        !QTest::qWaitFor([menu] { return QGuiApplication::focusWindow() == menu->windowHandle(); }))
        qWarning("the menu never took the focus");
    return menu;
}

inline void ThemeEditFixture::Choose(QMenu* menu, const QString& path) {
    const QStringList steps = path.split('/');
    for (int i = 0; i < steps.size(); ++i) {
        QAction* action = Entry(menu, steps[i]);
        QVERIFY2(action, qPrintable(steps[i]));
        QVERIFY2(action->isEnabled(), qPrintable(steps[i]));
        if (i + 1 == steps.size()) {
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
            break;
        }
        // Resting on a sub-menu's entry opens it.
        menu->setActiveAction(action);
        QMenu* sub = action->menu();
        QTRY_VERIFY(sub->isVisible());
        QTRY_COMPARE(QGuiApplication::focusWindow(), sub->windowHandle());
        menu = sub;
    }
    QApplication::processEvents();
}

inline void ThemeEditFixture::CloseMenus() {
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
}

inline void ThemeEditFixture::Key(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(target, key, modifiers);
    QApplication::processEvents();
}

} // namespace plimo::theme_edit_fixture
