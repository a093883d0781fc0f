// The theme tool bars on the real window: F6 builds and shows them from the program's
// lists, their buttons follow the focused rule and change the project, and their hints
// color the selector or property name.
#include "gui/themes/ThemeToolbars.h"

#include "core/engine/StringUtils.h"
#include "core/project/Project.h"
#include "core/project/ProjectItem.h"
#include "gui/common/ActionRegistry.h"
#include "gui/project/ProjectTreeModel.h"
#include "gui/shell/MainWindow.h"
#include "gui/themes/ColorHints.h"
#include "gui/themes/ThemeTreeModel.h"
#include "support/Fixtures.h"
#include "support/ImageInk.h"
#include "support/ModelSearch.h"
#include "support/TempDir.h"
#include "support/TestPaths.h"

#include <QAction>
#include <QHelpEvent>
#include <QLabel>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>
#include <filesystem>
#include <memory>

using namespace plimo;

namespace {

// Forced as the text color in Start, so hints can be read in pure black.
const QColor kText(0, 0, 0);
// The color expected for selector names in hints.
const QColor kSelector(0, 0, 255);
// The color expected for property names in hints.
const QColor kProperty(0, 128, 192);

// What a tool bar shows: captions, "-" for separators.
QStringList Captions(const QToolBar* bar) {
    QStringList out;
    // Captions in tool bar order, with "-" for each separator, so a whole bar compares as one
    // list.
    for (const QAction* action : bar->actions())
        out << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return out;
}

QAction* ActionNamed(const QToolBar* bar, const QString& caption) {
    // The first action with this exact caption, or null when none has it.
    for (QAction* action : bar->actions())
        if (action->text() == caption)
            return action;
    return nullptr;
}

// Saves a picture for a person to look at when PLIMO_GRAB_DIR names a folder.
void Keep(const QImage& image, const QString& name) {
    const QString folder = qEnvironmentVariable("PLIMO_GRAB_DIR");
    // Pictures are kept only when the variable names a folder; otherwise nothing is written.
    if (!folder.isEmpty())
        image.save(folder + QLatin1Char('/') + name);
}

} // namespace

// The program folder is made once for the whole run. Each test gets a fresh sheet folder in init
// and a window of its own from Start, and cleanup discards both.
class ThemeToolbarsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void f6BuildsAndShowsBothBarsFromTheLists();
    void downStatesFollowTheFocusedRule();
    void clickingButtonsChangesTheProject();
    void selectorButtonWithoutAStyleSheetMakesOne();
    void hintsColorTheNames();
    void selectorHintShowsOnlyTheSelector();

private:
    void Start(const QStringList& arguments);
    void PressF6();
    QModelIndex ClickItem(const QStringList& names);
    QToolButton* Button(QToolBar* bar, const QString& caption);
    ProjectItem* Rule(const std::string& selector);
    // The sheet folder with a trailing slash, which is the name of the top item that ClickItem
    // looks for in the project tree.
    QString Folder() const { return Q(m_sheetDir->Path().string() + "/"); }

    std::unique_ptr<TempDir> m_program;
    std::unique_ptr<TempDir> m_sheetDir;
    std::unique_ptr<MainWindow> m_window;
    // Points into the window's children, not owned; it is reset to null in cleanup.
    ThemeToolbars* m_bars = nullptr;
};

void ThemeToolbarsTest::initTestCase() {
    // A program folder of its own: the shipped data with small tool bar lists.
    m_program = std::make_unique<TempDir>();
    namespace fs = std::filesystem;
    // The shipped data folders are copied whole, so themes, icons and templates match the real
    // program.
    for (const char* folder : {"Themes", "Icons", "Templates"})
        fs::copy(fs::path(PLIMO_DATA) / folder, m_program->Path() / folder,
                 fs::copy_options::recursive);
    // Each line is "caption|long hint"; the empty line becomes a separator. The lines end in CRLF,
    // as in the shipped lists.
    m_program->Write("Toolbars/Selectors.txt", "h1|Main heading\r\n\r\np\r\n.no-such-class");
    // The last line has no picture at all: it is left out.
    m_program->Write("Toolbars/Properties.txt",
                     "color: red|Red text\r\n\r\nfont-weight: bold\r\nzz-unknown: 1px");
    // With the trailing slash, the window reads the tool bar lists written above.
    SetProgramFolder(m_program->Path().string() + "/");
}

void ThemeToolbarsTest::init() {
    m_sheetDir = std::make_unique<TempDir>();
    // Two rules: h1 sets color: red and p sets font-weight: bold. The down-state tests depend on
    // both.
    m_sheetDir->Write("main.css", "h1 { color: red }\r\np { font-weight: bold }\r\n");
}

void ThemeToolbarsTest::cleanup() {
    if (m_window) {
        // Answering No means closing a modified project never waits on a question, and the window
        // is then destroyed.
        m_window->closeQuestion = [](const std::string&) { return CloseAnswer::No; };
        m_window.reset();
    }
    m_bars = nullptr;
    // The sheet folder goes only after the window that had it open.
    m_sheetDir.reset();
}

void ThemeToolbarsTest::Start(const QStringList& arguments) {
    m_window = std::make_unique<MainWindow>(arguments);
    MainWindow& w = *m_window;
    // The window's own tool bars.
    m_bars = w.findChild<ThemeToolbars*>();
    QVERIFY(m_bars);
    // Black text on a white hint fill lets the hint test read exact pixel colors.
    TreeColors colors;
    colors.TextColor = kText;
    colors.HintColor = Qt::white;
    m_bars->setColors(colors);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Waits until the window reports that it has started before the bars' startUp runs.
    QTRY_VERIFY(w.started());
    m_bars->startUp();
}

void ThemeToolbarsTest::PressF6() {
    // The F6 shortcut is given to the active window, so the window is activated first.
    if (!m_window->isActiveWindow()) {
        m_window->activateWindow();
        QTRY_VERIFY(m_window->isActiveWindow());
    }
    QTest::keyClick(m_window.get(), Qt::Key_F6);
    // Lets the bars be built and shown before the caller checks them.
    QApplication::processEvents();
}

// Walks the names from the top of the project tree, expanding each parent so its children get
// rows. It returns an invalid index as soon as a name is missing, and otherwise clicks the center
// of the item's row.
QModelIndex ThemeToolbarsTest::ClickItem(const QStringList& names) {
    QTreeView* view = m_window->projectView();
    const ProjectTreeModel& model = *m_window->projectModel();
    QModelIndex index;
    for (const QString& name : names) {
        if (index.isValid())
            view->expand(index);
        index = Child(model, index, name);
        if (!index.isValid())
            return {};
    }
    // Scrolling makes visualRect point at a visible spot before the click.
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
    QApplication::processEvents();
    return index;
}

QToolButton* ThemeToolbarsTest::Button(QToolBar* bar, const QString& caption) {
    QAction* action = ActionNamed(bar, caption);
    // The button the tool bar made for the action, or null when no action has this caption.
    return action ? qobject_cast<QToolButton*>(bar->widgetForAction(action)) : nullptr;
}

ProjectItem* ThemeToolbarsTest::Rule(const std::string& selector) {
    // Searches only the direct children of the active style sheet by name; with no sheet, it
    // returns null.
    ProjectItem* style = m_window->session().Active().Style;
    for (std::size_t i = 0; style && i < style->ChildCount(); ++i)
        if (style->Child(i)->Name() == selector)
            return style->Child(i);
    return nullptr;
}

void ThemeToolbarsTest::f6BuildsAndShowsBothBarsFromTheLists() {
    Start({Q(*m_sheetDir / "main.css")});
    // The bars are not built before the first F6.
    QVERIFY(!m_bars->built());
    QVERIFY(!m_window->findChild<QToolBar*>("SelectorsToolbar"));

    PressF6();
    QVERIFY(m_window->actions()->action("ToolbarsAction")->isChecked());
    QToolBar* selectors = m_window->findChild<QToolBar*>("SelectorsToolbar");
    QToolBar* properties = m_window->findChild<QToolBar*>("PropertiesToolbar");
    QVERIFY(selectors && properties);
    QCOMPARE(selectors, m_bars->selectorsToolbar());
    // The selector buttons all have a picture (the general one at least).
    QCOMPARE(Captions(selectors), QStringList({"h1", "-", "p", ".no-such-class"}));
    QCOMPARE(Captions(properties), QStringList({"color: red", "-", "font-weight: bold"}));
    // Every non-separator button can be toggled and has an icon.
    for (QAction* action : selectors->actions() + properties->actions())
        QVERIFY(action->isSeparator() || (action->isCheckable() && !action->icon().isNull()));

    // Each bar lies above its tree on its page.
    QVERIFY(selectors->isVisible());
    QWidget* selectorTree = m_window->themeView(ThemeKind::Selectors);
    QCOMPARE(selectors->parentWidget(), selectorTree->parentWidget());
    QVERIFY(selectors->geometry().bottom() < selectorTree->geometry().top());
    // The property bar lives on page 1, so it becomes visible only once that page is current.
    m_window->pages()->setCurrentIndex(1);
    QTRY_VERIFY(properties->isVisible());
    QWidget* spaceTree = m_window->themeView(ThemeKind::Properties);
    QCOMPARE(properties->parentWidget(), spaceTree->parentWidget());
    QVERIFY(properties->geometry().bottom() < spaceTree->geometry().top());
    Keep(properties->grab().toImage(), "PropertiesToolbar.png");
    m_window->pages()->setCurrentIndex(0);
    Keep(selectors->grab().toImage(), "SelectorsToolbar.png");

    // F6 again hides both; once more shows the same bars (built once).
    PressF6();
    QVERIFY(selectors->isHidden() && properties->isHidden());
    PressF6();
    QVERIFY(!selectors->isHidden() && !properties->isHidden());
    QCOMPARE(m_window->findChildren<QToolBar*>("SelectorsToolbar").size(), 1);
    QCOMPARE(Captions(selectors).size(), 4);
}

void ThemeToolbarsTest::downStatesFollowTheFocusedRule() {
    Start({Q(*m_sheetDir / "main.css")});
    PressF6();
    QToolBar* selectors = m_bars->selectorsToolbar();
    QToolBar* properties = m_bars->propertiesToolbar();
    QAction* h1 = ActionNamed(selectors, "h1");
    QAction* p = ActionNamed(selectors, "p");
    QAction* other = ActionNamed(selectors, ".no-such-class");
    QAction* red = ActionNamed(properties, "color: red");
    QAction* bold = ActionNamed(properties, "font-weight: bold");

    QVERIFY(ClickItem({Folder(), "main.css", "h1"}).isValid());
    // h1 and p are both down because the sheet has both rules. red is down because the h1 rule
    // declares color: red.
    QTRY_VERIFY(h1->isChecked() && p->isChecked());
    QVERIFY(!other->isChecked());
    QTRY_VERIFY(red->isChecked());
    QVERIFY(!bold->isChecked());

    QVERIFY(ClickItem({Folder(), "main.css", "p"}).isValid());
    QTRY_VERIFY(bold->isChecked());
    QVERIFY(!red->isChecked());

    // A change of the rule made elsewhere (the value typed in) shows as well.
    ProjectItem* weight = Rule("p")->FirstChild();
    weight->Data.Value = "normal";
    m_window->session().Tree().NotifyChanged(weight);
    QTRY_VERIFY(!bold->isChecked());

    // The sheet itself: no rule is active, no declaration button is down.
    QVERIFY(ClickItem({Folder(), "main.css"}).isValid());
    // With the sheet selected, declaration buttons go up, but selector buttons still show the
    // sheet's rules.
    QTRY_VERIFY(!red->isChecked());
    QVERIFY(h1->isChecked());
}

void ThemeToolbarsTest::clickingButtonsChangesTheProject() {
    Start({Q(*m_sheetDir / "main.css")});
    PressF6();
    QVERIFY(ClickItem({Folder(), "main.css", "h1"}).isValid());
    ProjectItem* h1 = Rule("h1");
    QVERIFY(h1);
    const auto declared = [&](const std::string& name, const std::string& value) {
        // True only for a visible child whose name and value both match, so a hidden declaration
        // counts as absent.
        for (std::size_t i = 0; i < h1->ChildCount(); ++i)
            if (h1->Child(i)->Visible && h1->Child(i)->Name() == name &&
                h1->Child(i)->Data.Value == value)
                return true;
        return false;
    };

    // The property page shows the bar; a click puts the declaration into the rule.
    m_window->pages()->setCurrentIndex(1);
    QToolBar* properties = m_bars->propertiesToolbar();
    QTRY_VERIFY(properties->isVisible());
    QToolButton* bold = Button(properties, "font-weight: bold");
    QVERIFY(bold && !bold->isChecked());
    QTest::mouseClick(bold, Qt::LeftButton);
    QVERIFY(declared("font-weight", "bold"));
    QVERIFY(bold->isChecked());
    // The second status panel reports the project as modified.
    QCOMPARE(m_window->statusPanel(1)->text(), QString("Modified"));
    // The property tree shows the property acted on.
    QTreeView* space = m_window->themeView(ThemeKind::Properties);
    QCOMPARE(space->currentIndex().data().toString(), QString("font-weight"));
    QCOMPARE(space->currentIndex().data(Qt::CheckStateRole).toInt(), int(Qt::Checked));

    // Released: the declaration is hidden again.
    QTest::mouseClick(bold, Qt::LeftButton);
    // Releasing hides the declaration; declared() skips hidden children.
    QVERIFY(!declared("font-weight", "bold"));
    QVERIFY(!bold->isChecked());

    // The selector bar: releasing p hides the rule, pressing it brings the same rule back.
    m_window->pages()->setCurrentIndex(0);
    QToolBar* selectors = m_bars->selectorsToolbar();
    QTRY_VERIFY(selectors->isVisible());
    QToolButton* p = Button(selectors, "p");
    ProjectItem* rule = Rule("p");
    QVERIFY(rule && p->isChecked());
    // Releasing p clears the same rule's Visible flag, and pressing again sets it, so the object
    // found before stays valid.
    QTest::mouseClick(p, Qt::LeftButton);
    QVERIFY(!rule->Visible);
    QVERIFY(!p->isChecked());
    QTest::mouseClick(p, Qt::LeftButton);
    QVERIFY(rule->Visible);
    QVERIFY(p->isChecked());
    QCOMPARE(m_window->themeView(ThemeKind::Selectors)->currentIndex().data().toString(),
             QString("p"));

    // A selector no theme knows is appended to the sheet.
    QToolButton* other = Button(selectors, ".no-such-class");
    QTest::mouseClick(other, Qt::LeftButton);
    ProjectItem* added = Rule(".no-such-class");
    QVERIFY(added && added->Visible);
    // The new rule becomes the sheet's last child.
    QCOMPARE(m_window->session().Active().Style->LastChild(), added);
    QVERIFY(other->isChecked());
}

void ThemeToolbarsTest::selectorButtonWithoutAStyleSheetMakesOne() {
    // Started without a sheet; pressing a selector button creates "style1.css" and puts the rule
    // in it.
    Start({});
    PressF6();
    QToolButton* h1 = Button(m_bars->selectorsToolbar(), "h1");
    QVERIFY(h1 && !h1->isChecked());
    QTest::mouseClick(h1, Qt::LeftButton);
    ProjectItem* style = m_window->session().Active().Style;
    QVERIFY(style);
    QCOMPARE(style->Name(), std::string("style1.css"));
    QVERIFY(Rule("h1"));
    QVERIFY(h1->isChecked());
}

void ThemeToolbarsTest::hintsColorTheNames() {
    Start({Q(*m_sheetDir / "main.css")});
    PressF6();
    m_window->pages()->setCurrentIndex(1);
    QToolBar* properties = m_bars->propertiesToolbar();
    QTRY_VERIFY(properties->isVisible());
    QToolButton* red = Button(properties, "color: red");
    QVERIFY(red);

    // The short hint shows over the button, the long one in the third status panel.
    const QPoint at = red->rect().center();
    // A tool-tip event sent straight to the button, so no hover delay is involved.
    QHelpEvent help(QEvent::ToolTip, at, red->mapToGlobal(at));
    QApplication::sendEvent(red, &help);
    ColorHint* hint = m_bars->hints()->shown();
    QVERIFY(qobject_cast<PropertyHint*>(hint));
    QCOMPARE(hint->text(), QString("color: red"));
    // The long hint from the list ("Red text") appears in the third status panel.
    QTest::mouseMove(red);
    QTRY_COMPARE(m_window->statusPanel(2)->text(), QString("Red text"));

    const QImage image = hint->grab().toImage();
    Keep(image, "PropertyHint.png");
    // The frame in the text color, the rest in the hint color.
    QCOMPARE(QColor(image.pixel(0, 0)), kText);
    QCOMPARE(QColor(image.pixel(image.width() - 1, image.height() - 1)), kText);
    QCOMPARE(QColor(image.pixel(1, 1)), QColor(Qt::white));
    // "color" in the property color, ": red" in the text color.
    const int nameWidth = hint->fontMetrics().horizontalAdvance("color");
    // The name area starts at the hint's left padding and stays one pixel inside the top and
    // bottom frame.
    const QRect name(ColorHint::kLeft, 1, nameWidth, image.height() - 2);
    const QRect rest(ColorHint::kLeft + nameWidth + 1, 1, image.width() - nameWidth - 6,
                     image.height() - 2);
    QVERIFY(Ink(image, name, kProperty) > 10);
    QCOMPARE(Ink(image, name, kText), 0);
    QVERIFY(Ink(image, rest, kText) > 5);
    QCOMPARE(Ink(image, rest, kProperty), 0);

    // Leaving the button takes the hint away.
    QEvent leave(QEvent::Leave);
    // A Leave event alone is enough to take the hint away.
    QApplication::sendEvent(red, &leave);
    QVERIFY(!m_bars->hints()->shown());

    // A button of the main tool bar gets the plain colored hint.
    QToolBar* main = m_window->mainToolBar();
    QAction* open = m_window->actions()->action("OpenFile");
    auto* openButton = qobject_cast<QToolButton*>(main->widgetForAction(open));
    QVERIFY(openButton);
    // A main tool bar button gets a plain ColorHint showing the action's own tooltip, with no
    // property color.
    QHelpEvent mainHelp(QEvent::ToolTip, {4, 4}, openButton->mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(openButton, &mainHelp);
    ColorHint* plain = m_bars->hints()->shown();
    QVERIFY(plain && !qobject_cast<PropertyHint*>(plain) && !qobject_cast<SelectorHint*>(plain));
    QCOMPARE(plain->text(), open->toolTip());
    const QImage plainImage = plain->grab().toImage();
    QVERIFY(Ink(plainImage, plainImage.rect().adjusted(1, 1, -1, -1), kText) > 10);
    QCOMPARE(Ink(plainImage, plainImage.rect(), kProperty), 0);
    m_bars->hints()->hideHint();

    // The trees keep their own hints.
    QVERIFY(!m_bars->hints()->showHint(m_window->themeView(ThemeKind::Properties), {}));
}

void ThemeToolbarsTest::selectorHintShowsOnlyTheSelector() {
    Start({Q(*m_sheetDir / "main.css")});
    PressF6();
    QToolButton* h1 = Button(m_bars->selectorsToolbar(), "h1");
    QVERIFY(h1);
    QHelpEvent help(QEvent::ToolTip, {4, 4}, h1->mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(h1, &help);
    auto* hint = qobject_cast<SelectorHint*>(m_bars->hints()->shown());
    QVERIFY(hint);
    QCOMPARE(hint->text(), QString("h1"));
    QImage image = hint->grab().toImage();
    Keep(image, "SelectorHint.png");
    QVERIFY(Ink(image, image.rect().adjusted(1, 1, -1, -1), kSelector) > 10);
    QCOMPARE(Ink(image, image.rect().adjusted(1, 1, -1, -1), kText), 0);

    // A hint with a " -" shows the part before it only, and is sized to it.
    hint->setText("a:hover - links under the pointer");
    image = hint->grab().toImage();
    // The grabbed width is the selector's advance plus kLeft on each side.
    QCOMPARE(image.width(),
             hint->fontMetrics().horizontalAdvance("a:hover") + 2 * ColorHint::kLeft);
    QVERIFY(Ink(image, image.rect().adjusted(1, 1, -1, -1), kSelector) > 10);
    QCOMPARE(Ink(image, image.rect().adjusted(1, 1, -1, -1), kText), 0);
}

QTEST_MAIN(ThemeToolbarsTest)
#include "ThemeToolbarsTest.moc"
