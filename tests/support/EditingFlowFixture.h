#pragma once
// The real window over a copy of the sample site, with its dialogs answered as a user would:
// shared by the tests of a user's session, keys and clicks first, then the files on disk.
#include "core/engine/StringUtils.h"
#include "core/project/Project.h"
#include "gui/code/CodeEditor.h"
#include "gui/common/ActionRegistry.h"
#include "gui/edit/EditController.h"
#include "gui/project/ProjectController.h"
#include "gui/project/ProjectTreeModel.h"
#include "gui/shell/MainWindow.h"
#include "gui/themes/ThemeTreeModel.h"
#include "gui/themes/ValueSpinBox.h"
#include "gui/themes/ValueToolBar.h"
#include "support/Fixtures.h"
#include "support/ModalScript.h"
#include "support/ModelSearch.h"
#include "support/TempDir.h"
#include "support/TestPaths.h"

#include <QAbstractButton>
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeView>
#include <QtTest>
#include <filesystem>
#include <memory>

namespace plimo::editing_flow_fixture {

// Clicks a dialog's button by its object name.
inline void Click(QWidget* dialog, const char* name) {
    auto* button = dialog->findChild<QAbstractButton*>(QString::fromLatin1(name));
    QVERIFY2(button, name);
    QTest::mouseClick(button, Qt::LeftButton);
}

// A step that answers a choice dialog with one of its two choices and OK.
inline std::function<void(QWidget*)> Choose(const char* choice) {
    return [choice](QWidget* dialog) {
        Click(dialog, choice);
        Click(dialog, "okButton");
    };
}

// A step that answers a message box with one of its standard buttons, keeping its text.
inline std::function<void(QWidget*)> Answer(QMessageBox::StandardButton button,
                                            QStringList* texts) {
    return [button, texts](QWidget* widget) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        QVERIFY(box);
        if (texts)
            *texts << box->text();
        QTest::mouseClick(box->button(button), Qt::LeftButton);
    };
}

// Owns the window and the site of one test; the test class forwards its set-up slots here.
class EditingFlowFixture {
protected:
    void InitTestCase(QObject* owner);
    void Init();
    void Cleanup();
    void Start(const QStringList& arguments);
    // Focuses a project item by clicking it; the path is of names from the top level.
    QModelIndex ClickItem(const QStringList& names);
    void Key(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Adds a comment to the focused item through the comment dialog (Alt+C).
    void AddComment(const QString& text);
    QTreeView* View() const { return m_window->projectView(); }
    ProjectTreeModel& Model() const { return *m_window->projectModel(); }
    std::string SitePath(const std::string& relative) const { return *m_dir / relative; }

    std::unique_ptr<TempDir> m_dir;
    std::unique_ptr<MainWindow> m_window;
    ModalScript* m_script = nullptr;
};

inline void EditingFlowFixture::InitTestCase(QObject* owner) {
    SetProgramFolder(PLIMO_DATA);
    m_script = new ModalScript(owner);
}

inline void EditingFlowFixture::Init() {
    m_script->clear();
    m_dir = std::make_unique<TempDir>();
    for (const char* file : {"css/main.css", "css/parts/base.css", "css/extra.css", "index.html"})
        m_dir->Write(file, Fixture(std::string("site/") + file));
}

inline void EditingFlowFixture::Cleanup() {
    if (m_window) {
        m_window->closeQuestion = [](const std::string&) { return CloseAnswer::No; };
        m_window.reset();
    }
    m_dir.reset();
    QVERIFY2(m_script->unexpected.isEmpty(), qPrintable(m_script->unexpected.join(", ")));
    QVERIFY2(m_script->done(), "a dialog the test expected never showed");
}

inline void EditingFlowFixture::Start(const QStringList& arguments) {
    m_window = std::make_unique<MainWindow>(arguments);
    m_window->show();
    // Not "active": a message of the start-up may hold the focus.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QTRY_VERIFY(m_window->started());
}

inline void EditingFlowFixture::Key(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    // Shortcuts reach only the active window.
    if (!QApplication::activeModalWidget() && !m_window->isActiveWindow()) {
        m_window->activateWindow();
        QTRY_VERIFY(m_window->isActiveWindow());
    }
    QTest::keyClick(target, key, modifiers);
    QApplication::processEvents();
}

inline QModelIndex EditingFlowFixture::ClickItem(const QStringList& names) {
    QModelIndex index;
    for (const QString& name : names) {
        if (index.isValid())
            View()->expand(index);
        index = Child(Model(), index, name);
        if (!index.isValid())
            return {};
    }
    View()->scrollTo(index);
    const QRect rect = View()->visualRect(index);
    QTest::mouseClick(View()->viewport(), Qt::LeftButton, {}, rect.center());
    return index;
}

inline void EditingFlowFixture::AddComment(const QString& text) {
    m_script->then([text](QWidget* dialog) {
        QTest::keyClicks(dialog->focusWidget(), text);
        Click(dialog, "okButton");
    });
    Key(View(), Qt::Key_C, Qt::AltModifier);
    QTRY_VERIFY(m_script->done());
}

} // namespace plimo::editing_flow_fixture
