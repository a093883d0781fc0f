/*
 * Drives the options window through the main window it belongs to, then checks what the rest of
 * the program shows and what lands on disk. Each test builds a fresh main window over a scratch
 * copy of a style sheet, with the user's and the system's config folders pointed into that scratch
 * folder. The options window is reached through the main window's options wiring child, and its
 * items are looked up by "Group.Name" keys. Dialogs the program would open (color, font, trash,
 * running the window) are replaced by hooks the test sets, and any dialog the watch did not expect
 * fails the test in cleanup.
 */
#include "gui/options/OptionsWindow.h"

#include "core/engine/StringUtils.h"
#include "core/options/OptionsStream.h"
#include "gui/code/CodeEditor.h"
#include "gui/code/CodeToolBar.h"
#include "gui/common/ActionRegistry.h"
#include "gui/common/TreeLook.h"
#include "gui/desktop/DialogUi.h"
#include "gui/options/OptionsInspector.h"
#include "gui/pickers/ColorPage.h"
#include "gui/project/ProjectItemDelegate.h"
#include "gui/shell/MainWindow.h"
#include "gui/shell/OptionsWiring.h"
#include "gui/themes/ThemeItemDelegate.h"
#include "gui/themes/ValueToolBar.h"
#include "support/DialogWatch.h"
#include "support/Fixtures.h"
#include "support/TempDir.h"
#include "support/TestPaths.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeView>
#include <QtTest>
#include <filesystem>
#include <memory>

using namespace plimo;
namespace fs = std::filesystem;

namespace {

// How much of a view's rendering is of one color.
double Share(QWidget* view, const QColor& color) {
    // The widget is rendered off its own paint path, so the result does not depend on what covers
    // it on screen.
    const QImage image = view->grab().toImage();
    qint64 same = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            same += QColor(image.pixel(x, y)) == color;
    // A null image has no pixels, so this returns 0 instead of dividing zero by zero.
    return image.isNull() ? 0 : double(same) / (qint64(image.width()) * image.height());
}

} // namespace

class OptionsWindowTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void aColorChangedRepaintsEveryTree();
    void savedOptionsAreKeptForTheNextRun();
    void reloadChangesOnlyWhatTheFileHolds();
    void defaultGivesEighteenPixelRowsAndCourier();
    void removedFolderIsMadeAgainBySave();
    void colorItemsReadNamesAndCssColors();
    void fontItemsOfferFixedPitchOnlyForCode();
    void theCommandOpensTheWindow();

private:
    void OpenWindow();
    // The wiring is found as a child of the main window and dereferenced directly, so a window
    // built without it makes every helper below crash.
    OptionsWiring& Wiring() { return *m_window->findChild<OptionsWiring*>(); }
    OptionsWindow& Options() { return *Wiring().optionsWindow(); }
    // Items are named by their store key, for example "Colors.BackgroundColor" or
    // "Trees.NodeHeight".
    QTreeWidgetItem* Item(const char* name) { return Options().inspector()->item(name); }

    // The scratch folder is declared before the window, but cleanup resets the window first so it
    // never outlives the files it has open.
    std::unique_ptr<TempDir> m_dir;
    std::unique_ptr<MainWindow> m_window;
    DialogWatch m_dialogs;
};

void OptionsWindowTest::initTestCase() {
    // Set once for the whole run, before any window is built.
    SetProgramFolder(PLIMO_DATA);
    m_dialogs.Start();
}

void OptionsWindowTest::init() {
    m_dialogs.Clear();
    // Each test gets its own scratch folder, so stores saved by one test are never read by the
    // next.
    m_dir = std::make_unique<TempDir>();
    // The user's and the system's store folders are scratch folders of the test.
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(*m_dir / "config"));
    // Both store folders live under the scratch folder, so saving never touches the real user's or
    // system's options.
    qputenv("XDG_CONFIG_DIRS", QByteArray::fromStdString(*m_dir / "system"));
}

void OptionsWindowTest::cleanup() {
    if (m_window)
        m_window->closeQuestion = [](const std::string&) { return CloseAnswer::No; };
    m_window.reset();
    m_dir.reset();
    // A dialog that showed up with nothing planned for it fails the test, and its title is listed
    // in the message.
    QVERIFY2(m_dialogs.Unexpected().isEmpty(), qPrintable(m_dialogs.Unexpected().join(", ")));
}

void OptionsWindowTest::OpenWindow() {
    const std::string sheet = m_dir->Write("css/main.css", Fixture("site/css/main.css"));
    m_window = std::make_unique<MainWindow>(QStringList{QString::fromStdString(sheet)});
    // A fixed size gives the trees room to paint, which the pixel shares measured later rely on.
    m_window->resize(1000, 700);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // Showing is not enough; the window finishes its start-up later, so the test waits for it.
    QTRY_VERIFY(m_window->started());
}

void OptionsWindowTest::aColorChangedRepaintsEveryTree() {
    OpenWindow();
    const QColor cream(255, 244, 200);
    OptionsInspector* inspector = Options().inspector();
    QVERIFY(inspector->setText(Item("Colors.BackgroundColor"), "rgb(255,244,200)"));
    QVERIFY(inspector->setText(Item("Colors.SelectorColor"), "lime"));
    // The text is shown as typed here, unlike the named forms other colors collapse to.
    QCOMPARE(Item("Colors.BackgroundColor")->text(1), QString("rgb(255,244,200)"));

    // Each tree, shown in its page, is painted on the new background.
    m_window->projectView()->expandAll();
    QVERIFY2(Share(m_window->projectView()->viewport(), cream) > 0.5, "project tree");
    for (ThemeKind kind : {ThemeKind::Selectors, ThemeKind::Properties, ThemeKind::Values}) {
        // Each theme kind's value is its page index in the main window's pages.
        m_window->pages()->setCurrentIndex(int(kind));
        QTreeView* view = m_window->themeView(kind);
        // Switching pages shows the view only once the events have been handled, hence the
        // retrying wait.
        QTRY_VERIFY(view->isVisible());
        QVERIFY2(Share(view->viewport(), cream) > 0.5, qPrintable(view->objectName()));
        auto* delegate = qobject_cast<ThemeItemDelegate*>(view->itemDelegate());
        // "lime" is the CSS name for pure green, so the delegate's selector color must be (0, 255,
        // 0).
        QCOMPARE(delegate->colors().SelectorColor, QColor(0, 255, 0));
    }
    m_window->pages()->setCurrentIndex(int(ThemeKind::Values));
    m_window->valuesPages()->setCurrentWidget(m_window->themePages()->colorPage());
    QTreeView* colors = m_window->themePages()->colorPage()->view();
    QTRY_VERIFY(colors->isVisible());
    // The color list only has to be about a third cream, a lower bar than the trees above.
    QVERIFY2(Share(colors->viewport(), cream) > 0.3, "color list");

    // The selector texts, the code view and the value bar follow too.
    auto* projectDelegate =
        qobject_cast<ProjectItemDelegate*>(m_window->projectView()->itemDelegate());
    QCOMPARE(projectDelegate->colors().SelectorColor, QColor(0, 255, 0));
    QCOMPARE(m_window->codeView()->settings().selectorColor, QColor(0, 255, 0));
    QCOMPARE(m_window->valueBar()->selectorEdit()->palette().color(QPalette::Text),
             QColor(0, 255, 0));
    // The comment editor takes the comment color.
    QVERIFY(Options().inspector()->setText(Item("Colors.CommentColor"), "purple"));
    auto& dialogs = dynamic_cast<DialogUi&>(m_window->session().Ui());
    // The CSS name "purple" is (128, 0, 128).
    QCOMPARE(dialogs.commentLook().commentColor, QColor(128, 0, 128));
    QCOMPARE(dialogs.commentLook().codeFont.family(), QString("Courier"));

    // Screenshots are taken only when the variable is set; its value is the folder the pictures go
    // to.
    if (qEnvironmentVariableIsSet("PLIMO_SHOTS")) {
        Options().show();
        QVERIFY(QTest::qWaitForWindowExposed(&Options()));
        Options().grab().save(qEnvironmentVariable("PLIMO_SHOTS") + "/options-window.png");
        m_window->grab().save(qEnvironmentVariable("PLIMO_SHOTS") + "/options-main-window.png");
        Options().hide();
    }
}

void OptionsWindowTest::savedOptionsAreKeptForTheNextRun() {
    OpenWindow();
    QCOMPARE(Options().storeBox()->currentIndex(), 0);
    // Store 1 is the one kept in the user's config folder, as the paths checked below show.
    Options().storeBox()->setCurrentIndex(1);
    QVERIFY(Options().inspector()->setText(Item("Trees.NodeHeight"), "24"));
    QVERIFY(Options().inspector()->setText(Item("Colors.CommentColor"), "#123456"));
    // Tool states changed through the main window's actions are saved with the options too and
    // must come back on the next run.
    m_window->actions()->action("Gutter")->setChecked(true);
    m_window->actions()->action("ShorthandsKeep")->trigger();
    m_window->actions()->action("KeepFileLayout")->setChecked(false);
    Options().action("SaveTB")->trigger();
    const std::string folder = *m_dir / "config/Plimo CSS editor/Options";
    QVERIFY(fs::exists(folder + "/Options.bin"));
    QVERIFY(fs::exists(folder + "/Options.xml"));
    // Saving the user store writes nothing under the program folder.
    QVERIFY(!fs::exists(std::string(PLIMO_DATA) + "/Options"));
    m_window->close();
    // The window is destroyed, so the checks below see only what the second window read back from
    // disk.
    m_window.reset();

    OpenWindow();
    // The second window starts on the store that was chosen when saving, not on store 0.
    QCOMPARE(Wiring().store().Index(), 1);
    QCOMPARE(Wiring().store().Current().Trees.NodeHeight, 24u);
    QCOMPARE(Item("Trees.NodeHeight")->text(1), QString("24"));
    // A hex color comes back in rgb() form: 0x12, 0x34, 0x56 are 18, 52, 86.
    QCOMPARE(Item("Colors.CommentColor")->text(1), QString("rgb(18,52,86)"));
    auto* delegate = qobject_cast<ProjectItemDelegate*>(m_window->projectView()->itemDelegate());
    QCOMPARE(delegate->nodeHeight(), 24);
    QCOMPARE(delegate->colors().CommentColor, QColor(0x12, 0x34, 0x56));
    QVERIFY(m_window->actions()->action("Gutter")->isChecked());
    QVERIFY(m_window->session().Code().Tools.Gutter);
    QVERIFY(m_window->actions()->action("ShorthandsKeep")->isChecked());
    QCOMPARE(m_window->session().GetProject().Shorthands(), ShorthandMode::Keep);
    QVERIFY(!m_window->actions()->action("KeepFileLayout")->isChecked());
    QVERIFY(!m_window->session().GetProject().Format().KeepLayout);
}

void OptionsWindowTest::reloadChangesOnlyWhatTheFileHolds() {
    OpenWindow();
    // A stream holding the node height alone.
    m_dir->Write("config/Plimo CSS editor/Options/Options.bin",
                 std::string("TPF0\x08TOptions\x00", 14) + "\x10Trees.NodeHeight" +
                     std::string("\x02\x1e\x00\x00", 4));
    // Choosing the user store makes Reload read the file just written.
    Options().storeBox()->setCurrentIndex(1);
    QVERIFY(Options().inspector()->setText(Item("Trees.Indent"), "30"));
    QVERIFY(Options().inspector()->setText(Item("Colors.TextColor"), "maroon"));
    QVERIFY(Options().action("ReloadTB")->isEnabled());
    Options().action("ReloadTB")->trigger();
    // The node height comes from the file, while the indent and text color typed before the reload
    // keep their unsaved values because the file has none for them.
    QCOMPARE(Wiring().store().Current().Trees.NodeHeight, 30u);
    QCOMPARE(Wiring().store().Current().Trees.Indent, 30u);
    QCOMPARE(Item("Colors.TextColor")->text(1), QString("maroon"));
    // The reloaded indent reaches the project tree at once.
    QCOMPARE(m_window->projectView()->indentation(), 30);

    // Reload reads the remembered states too, and the code tool bar shows them.
    m_dir->Write("config/Plimo CSS editor/Options/Options.xml",
                 "<Options><MainForm><Indent_Checked>Yes</Indent_Checked>"
                 "<IndentSpinEdit_Value>7</IndentSpinEdit_Value>"
                 "<Gutter_Checked>True</Gutter_Checked></MainForm></Options>");
    Options().action("ReloadTB")->trigger();
    QCOMPARE(m_window->codeToolBar()->indentBox()->value(), 7);
    QVERIFY(m_window->codeToolBar()->indentBox()->isEnabled());
    QVERIFY(m_window->actions()->action("Indent")->isChecked());
    QVERIFY(m_window->actions()->action("Gutter")->isChecked());
    QCOMPARE(m_window->session().GetProject().Format().IndentWidth, 7);

    // A corrupt file: the defaults, the file gone, the reason in the status bar.
    const std::string cut =
        m_dir->Write("config/Plimo CSS editor/Options/Options.bin", "TPF0\x08TOp");
    Options().action("ReloadTB")->trigger();
    // 18 is the default indent the store falls back to.
    QCOMPARE(Wiring().store().Current().Trees.Indent, 18u);
    // The unreadable file is deleted, so the next reload does not meet it again.
    QVERIFY(!fs::exists(cut));
    QVERIFY(!Options().statusBar()->currentMessage().isEmpty());
}

void OptionsWindowTest::defaultGivesEighteenPixelRowsAndCourier() {
    OpenWindow();
    QVERIFY(Options().inspector()->setText(Item("Trees.NodeHeight"), "30"));
    QVERIFY(Options().inspector()->setText(Item("Trees.LineStyle"), "lsSolid"));
    // The hook replaces the font dialog; activating the code font item calls it and takes the
    // returned font.
    Options().inspector()->chooseFont = [](const QFont&, bool) {
        return QFont("DejaVu Serif", 14);
    };
    Options().inspector()->activate(Item("Fonts.CodeFont"));
    QCOMPARE(m_window->codeView()->settings().font.pointSize(), 14);
    // Text that is not a number is refused, the item keeps its value, and the status bar names the
    // bad text.
    QVERIFY(!Options().inspector()->setText(Item("Trees.NodeHeight"), "tall"));
    QVERIFY(Options().statusBar()->currentMessage().contains("tall"));

    Options().action("DefaultsTB")->trigger();
    // Defaults also clears the error left in the status bar.
    QVERIFY(Options().statusBar()->currentMessage().isEmpty());
    auto* delegate = qobject_cast<ProjectItemDelegate*>(m_window->projectView()->itemDelegate());
    QCOMPARE(delegate->nodeHeight(), 18);
    // Both the project tree and the values tree get the default row height, dotted lines and shown
    // lines.
    for (QTreeView* view : {m_window->projectView(), m_window->themeView(ThemeKind::Values)}) {
        QCOMPARE(TreeNodeHeight(view), 18);
        QCOMPARE(TreeLineStyle(view), LineStyle::Dotted);
        QVERIFY(TreeLinesShown(view));
    }
    QCOMPARE(m_window->codeView()->settings().font.family(), QString("Courier"));
    QCOMPARE(m_window->codeView()->settings().font.pointSize(), 10);
    // Fonts are shown as "[family, size]".
    QCOMPARE(Item("Fonts.CodeFont")->text(1), QString("[Courier, 10]"));
    QCOMPARE(Item("Trees.NodeHeight")->text(1), QString("18"));
}

void OptionsWindowTest::removedFolderIsMadeAgainBySave() {
    OpenWindow();
    Options().storeBox()->setCurrentIndex(1);
    // Remove stays disabled until the store's folder exists on disk.
    QVERIFY(!Options().action("RemoveTB")->isEnabled());
    Options().action("SaveTB")->trigger();
    QVERIFY(Options().action("RemoveTB")->isEnabled());
    const std::string folder = *m_dir / "config/Plimo CSS editor/Options";
    const std::string trash = *m_dir / "trash";
    // The hook moves the whole options folder to a scratch path instead of the desktop trash and
    // reports where it went.
    Options().moveToTrash = [&](const std::string& path) {
        std::error_code error;
        // The error_code form reports failure through the result instead of throwing.
        fs::rename(path, trash, error);
        return TrashResult{!error, trash};
    };
    Options().action("RemoveTB")->trigger();
    QVERIFY(!fs::exists(folder));
    // Options.bin sits directly under the trash path, so the folder itself was moved, not its
    // files one by one.
    QVERIFY(fs::exists(trash + "/Options.bin"));
    QVERIFY(!Options().action("RemoveTB")->isEnabled());
    // With the folder gone there is nothing to remove or reload.
    QVERIFY(!Options().action("ReloadTB")->isEnabled());
    Options().action("SaveTB")->trigger();
    // Save makes the removed folder again.
    QVERIFY(fs::exists(folder + "/Options.bin"));
    QVERIFY(Options().action("ReloadTB")->isEnabled());
}

void OptionsWindowTest::colorItemsReadNamesAndCssColors() {
    OpenWindow();
    OptionsInspector* inspector = Options().inspector();
    // The shown name is the key's last part with spaces put between its words.
    QCOMPARE(Item("Colors.FocusedSelectionColor")->text(0), QString("Focused Selection Color"));
    // A system color keeps its name.
    QCOMPARE(Item("Colors.TextColor")->text(1), QString("WindowText"));
    QCOMPARE(Item("Colors.SelectorColor")->text(1), QString("blue"));
    QCOMPARE(Item("Colors.FocusedSelectionColor")->text(1), QString("rgb(224,224,224)"));
    // Each typed text must be accepted and shown in its normalized form: a CSS color with a name
    // shows as that name ("#00f" as "blue", the hsl() form of pure red as "red"), one without
    // keeps the rgb() form, and spaces around the text are dropped.
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {{"ButtonFace", "ButtonFace"},
                 {"navy", "navy"},
                 {"#00f", "blue"},
                 {"hsl(0, 100%, 50%)", "red"},
                 {"rgb(1,2,3)", "rgb(1,2,3)"},
                 {"  teal ", "teal"}};
    for (const auto& c : cases) {
        QVERIFY2(inspector->setText(Item("Colors.HintColor"), c.typed), c.typed);
        QCOMPARE(Item("Colors.HintColor")->text(1), QString(c.shown));
    }
    // A text that is no color is refused and the last accepted value, "teal", stays.
    QVERIFY(!inspector->setText(Item("Colors.HintColor"), "bluish"));
    QCOMPARE(Item("Colors.HintColor")->text(1), QString("teal"));
    QVERIFY(Options().statusBar()->currentMessage().contains("bluish"));

    // A click on the swatch opens the color dialog; its color comes back as a CSS text.
    Options().show();
    QVERIFY(QTest::qWaitForWindowExposed(&Options()));
    QColor offered;
    QColor picked(0, 0, 255);
    // The hook replaces the color dialog and records the color it was opened with.
    inspector->chooseColor = [&](const QColor& initial) {
        offered = initial;
        return std::optional<QColor>(picked);
    };
    QTreeWidgetItem* item = Item("Colors.CommentColor");
    inspector->scrollToItem(item);
    const QRect value = inspector->visualItemRect(item);
    // The click lands 8 pixels into the value column, on the swatch drawn before the text.
    const QPoint swatch(inspector->header()->sectionViewportPosition(1) + 8, value.center().y());
    QTest::mouseClick(inspector->viewport(), Qt::LeftButton, {}, swatch);
    // The comment color starts as CSS green, (0, 128, 0), and that is what the dialog is offered.
    QCOMPARE(offered, QColor(0, 128, 0));
    // The picked color is shown as its CSS name when it has one.
    QCOMPARE(item->text(1), QString("blue"));
    picked = QColor(10, 20, 30);
    QTest::mouseClick(inspector->viewport(), Qt::LeftButton, {}, swatch);
    QCOMPARE(item->text(1), QString("rgb(10,20,30)"));
    // The store takes the picked color itself, not only the text.
    QCOMPARE(Wiring().store().Current().Colors.CommentColor, RGB(10, 20, 30));
}

void OptionsWindowTest::fontItemsOfferFixedPitchOnlyForCode() {
    OpenWindow();
    OptionsInspector* inspector = Options().inspector();
    bool fixedOnly = false;
    // The flag passed to the hook says whether the dialog is limited to fixed-pitch fonts.
    inspector->chooseFont = [&](const QFont&, bool fixed) {
        fixedOnly = fixed;
        QFont font("DejaVu Sans", 12);
        font.setBold(true);
        return std::optional<QFont>(font);
    };
    inspector->activate(Item("Fonts.CodeFont"));
    QVERIFY(fixedOnly);
    inspector->activate(Item("Fonts.DefaultFont"));
    QVERIFY(!fixedOnly);
    QCOMPARE(Item("Fonts.DefaultFont")->text(1), QString("[DejaVu Sans, 12]"));
    // The bold flag of the chosen font is kept in the store's style bits.
    QCOMPARE(Wiring().store().Current().Fonts.DefaultFont.Style, unsigned(FontBold));
    // The default font is the one the project tree uses.
    QCOMPARE(m_window->projectView()->font().pointSize(), 12);
    QVERIFY(m_window->projectView()->font().bold());
    // A cancelled dialog changes nothing.
    inspector->chooseFont = [](const QFont&, bool) { return std::optional<QFont>(); };
    inspector->activate(Item("Fonts.DefaultFont"));
    QCOMPARE(Item("Fonts.DefaultFont")->text(1), QString("[DejaVu Sans, 12]"));
}

void OptionsWindowTest::theCommandOpensTheWindow() {
    OpenWindow();
    QAction* command = m_window->actions()->action("ActionOptions");
    // The command is reached by Ctrl+Shift+F11 and also sits on the main tool bar.
    QCOMPARE(command->shortcut(), QKeySequence("Ctrl+Shift+F11"));
    QVERIFY(m_window->mainToolBar()->actions().contains(command));
    OptionsWindow* shown = nullptr;
    // The hook takes the place of running the window, so the test gets the window back without a
    // modal loop.
    Wiring().runWindow = [&](OptionsWindow* window) { shown = window; };
    QTest::keyClick(m_window.get(), Qt::Key_F11, Qt::ControlModifier | Qt::ShiftModifier);
    // The shortcut opens the same options window the wiring holds, not a new one.
    QCOMPARE(shown, &Options());
    QCOMPARE(shown->windowTitle(), QString("Options"));
    // The window is kept on top of the main window.
    QVERIFY(shown->windowFlags() & Qt::WindowStaysOnTopHint);
}

QTEST_MAIN(OptionsWindowTest)
#include "OptionsWindowTest.moc"
