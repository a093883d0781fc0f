/*
 * Drives the color page of the main window against a temporary style sheet whose h1 rule declares
 * a width and a red color, and whose p rule sets a margin. After each user action it checks the
 * marks in the color list, the value box, the focused project item and the code view. init writes
 * the sheet and opens a fresh MainWindow, and cleanup closes it and fails on any dialog the
 * DialogWatch did not expect. Most tests call Focus to pick a row in the project tree, then
 * ShowColors, before reading rows through Item. FakePortal answers the portal's PickColor call on
 * a private bus for the Wayland test.
 */
#include "gui/pickers/ColorPage.h"

#include "core/engine/StringUtils.h"
#include "core/project/Project.h"
#include "gui/code/CodeEditor.h"
#include "gui/common/ActionRegistry.h"
#include "gui/pickers/ColorListModel.h"
#include "gui/pickers/Dropper.h"
#include "gui/project/ProjectTreeModel.h"
#include "gui/shell/MainWindow.h"
#include "gui/themes/ThemePages.h"
#include "gui/themes/ValueSpinBox.h"
#include "gui/themes/ValueToolBar.h"
#include "support/DialogWatch.h"
#include "support/ModelSearch.h"
#include "support/TempDir.h"
#include "support/TestPaths.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDir>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QPainter>
#include <QProcess>
#include <QSignalSpy>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>
#include <memory>

using namespace plimo;

namespace {

// The desktop portal's color picker as a test plays it: answers each request with a fixed
// color, or with a refusal.
class FakePortal : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Screenshot")
public:
    // Keeps the connection the object is exported on, so the deferred Response signal goes out on
    // that same bus.
    explicit FakePortal(const QDBusConnection& bus) : m_bus(bus) {}
    // Sent as the Response code: 0 delivers the color, and the Wayland test sets 1 so the pick
    // ends as cancelled.
    uint response = 0;
    // Components range from 0 to 1; the defaults times 255 give 51, 102 and 153, the
    // rgb(51,102,153) the Wayland test expects.
    double red = 0.2, green = 0.4, blue = 0.6;

public slots:
    // Builds the request object path from the caller's unique bus name and its handle_token
    // option, returns that path at once and sends the Response signal on it afterwards.
    QDBusObjectPath PickColor(const QString&, const QVariantMap& options,
                              const QDBusMessage& message) {
        // The unique name loses its leading colon and has its dots turned into underscores, so
        // ":1.42" becomes "1_42" in the path.
        QString sender = message.service().mid(1);
        sender.replace('.', '_');
        const QString path = "/org/freedesktop/portal/desktop/request/" + sender + "/" +
                             options.value("handle_token").toString();
        // Deferred to the event loop so the method reply carrying the path is sent before the
        // Response signal that refers to it.
        QTimer::singleShot(0, this, [this, path] {
            QDBusMessage signal =
                QDBusMessage::createSignal(path, "org.freedesktop.portal.Request", "Response");
            // The color travels as a structure of three doubles inside the results map, under the
            // "color" key.
            QDBusArgument color;
            color.beginStructure();
            color << red << green << blue;
            color.endStructure();
            signal << response << QVariantMap{{"color", QVariant::fromValue(color)}};
            m_bus.send(signal);
        });
        return QDBusObjectPath(path);
    }

private:
    QDBusConnection m_bus;
};

} // namespace

// QTest runs each private slot as one test, with init before it and cleanup after it; the private
// helpers share the window and page that Open sets up.
class ColorPageTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void modelPassesTheTester();
    void switchingToThePageFocusesTheColorDeclarationAndMarksItsValue();
    void aCheckedColorGoesIntoTheProjectAndTheCodeView();
    void theFormatBoxRewritesTheValue();
    void theDialogAndTheDropperWriteOnlyOverAColor();
    void theDropperTakesThePixelUnderThePointer();
    void changeOnAColorDeclarationOpensThePage();
    void headingClicksSortAndComeBack();
    void findFirstAndNextGoFromMarkToMark();
    void onWaylandTheDesktopPortalPicksTheColor();
    void theMarksAreRadioButtons();

private:
    void Open();
    // Focuses a declaration of the rule h1 by its property name (the rule for "").
    void Focus(const QString& property);
    void ShowColors();
    QString Value() const;
    QString Code() const;
    QModelIndex Item(const QString& group, const QString& name) const;

    // Holds the temporary folder with css/main.css; cleanup resets it after the window, so the
    // files outlive the window.
    std::unique_ptr<TempDir> m_dir;
    std::unique_ptr<MainWindow> m_window;
    std::string m_sheetPath;
    // Started once for the whole run and cleared before each test, so cleanup reports only the
    // dialogs of that test.
    DialogWatch m_dialogs;
    // Owned by m_window; each Open takes it anew, and it no longer points to a live page once
    // cleanup resets the window.
    ColorPage* m_page = nullptr;
};

void ColorPageTest::initTestCase() {
    SetProgramFolder(PLIMO_DATA);
    m_dialogs.Start();
}

void ColorPageTest::init() {
    m_dialogs.Clear();
    m_dir = std::make_unique<TempDir>();
    // The tests rely on h1 having one declaration that is no color (width: 5px) and one that is
    // (color: red).
    m_sheetPath = m_dir->Write("css/main.css", "h1 { width: 5px; color: red }\np { margin: 0 }\n");
    Open();
}

void ColorPageTest::cleanup() {
    if (m_window) {
        // Answers the window's close question with No instead of asking, so destroying the window
        // does not stop at a question.
        m_window->closeQuestion = [](const std::string&) { return CloseAnswer::No; };
        m_window.reset();
    }
    m_dir.reset();
    // Checked last, after the window and folder are gone; the names of any unexpected dialogs are
    // joined into the failure text.
    QVERIFY2(m_dialogs.Unexpected().isEmpty(), qPrintable(m_dialogs.Unexpected().join(", ")));
}

void ColorPageTest::Open() {
    m_window = std::make_unique<MainWindow>(QStringList{QString::fromStdString(m_sheetPath)});
    m_window->show();
    // Waits for the window to be exposed, then polls until started() is true, before the page is
    // looked up.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QTRY_VERIFY(m_window->started());
    m_page = m_window->themePages()->colorPage();
    QVERIFY(m_page);
}

void ColorPageTest::Focus(const QString& property) {
    ProjectTreeModel& model = *m_window->projectModel();
    // Row 0 of the project model is the folder that holds main.css; each level is expanded before
    // the next child is looked up under it.
    const QModelIndex directory = model.index(0, 0);
    const QModelIndex sheet = Child(model, directory, "main.css");
    m_window->projectView()->expand(directory);
    m_window->projectView()->expand(sheet);
    const QModelIndex rule = Child(model, sheet, "h1");
    QVERIFY(rule.isValid());
    m_window->projectView()->expand(rule);
    // An empty property selects the h1 rule row itself.
    const QModelIndex target = property.isEmpty() ? rule : Child(model, rule, property);
    QVERIFY(target.isValid());
    // The project view gets the keyboard focus first; then the target becomes its current and only
    // selected row.
    m_window->projectView()->setFocus();
    m_window->projectView()->selectionModel()->setCurrentIndex(target,
                                                               QItemSelectionModel::ClearAndSelect);
}

void ColorPageTest::ShowColors() {
    // Index 2 is the main page that the CSSEdit test finds current once the color page opens.
    m_window->pages()->setCurrentIndex(2);
    m_window->valuesPages()->setCurrentWidget(m_page);
    QVERIFY(m_page->isVisible());
    // Item and the mark checks read the built rows, so the model must be built by the time the
    // page is visible.
    QVERIFY(m_page->model()->built());
}

QString ColorPageTest::Value() const {
    // Text of the value tool bar's value box, where the page writes the chosen color.
    return m_window->valueBar()->valueEdit()->text();
}

QString ColorPageTest::Code() const {
    return m_window->codeView()->text();
}

// Finds the group heading among the top-level rows by its display text, then the named color under
// that heading.
QModelIndex ColorPageTest::Item(const QString& group, const QString& name) const {
    const ColorListModel& model = *m_page->model();
    const QModelIndex heading = Child(model, {}, group, Qt::DisplayRole);
    return Child(model, heading, name, Qt::DisplayRole);
}

void ColorPageTest::modelPassesTheTester() {
    ColorListModel model;
    // From here on the tester watches every signal of the model, so building, marking and sorting
    // below are all checked.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.build();
    // Six top-level rows, the group headings, and seven columns.
    QCOMPARE(model.rowCount(), 6);
    QCOMPARE(model.columnCount(), 7);
    QCOMPARE(model.headerData(4, Qt::Horizontal, Qt::ToolTipRole).toString(), QString("Hue"));
    // Marks what matches white, then sorts by clicking column 0, then column 4 three times, then
    // column 1, so the tester sees rows move; finally it syncs to a text that names no color.
    model.synchroniseMarks("white");
    for (int column : {0, 4, 4, 4, 1})
        model.headerClick(column);
    model.synchroniseMarks("nothing");
    // Numbers are right-aligned, headings and special items have none.
    const QModelIndex red = Child(model, model.index(0, 0), "red", Qt::DisplayRole);
    // Column 1 holds the red component, 255 for the keyword red, right-aligned.
    QCOMPARE(red.siblingAtColumn(1).data().toString(), QString("255"));
    QCOMPARE(red.siblingAtColumn(1).data(Qt::TextAlignmentRole).toInt(),
             int(Qt::AlignRight | Qt::AlignVCenter));
    // Top-level row 1 is a group heading, so its number column is empty.
    QCOMPARE(model.index(1, 1).data().toString(), QString());
    QCOMPARE(model.index(0, 0).data(Qt::CheckStateRole), QVariant());
}

void ColorPageTest::switchingToThePageFocusesTheColorDeclarationAndMarksItsValue() {
    // Starts on the width declaration to show that opening the page moves the focus to the rule's
    // color declaration.
    Focus("width");
    ShowColors();
    ProjectItem* focused = m_window->session().GetProject().Focused();
    QVERIFY(focused);
    QCOMPARE(focused->Name().str(), std::string("color"));
    QCOMPARE(Value(), QString("red"));
    // One value can mark several entries: the keyword red and the verbal Red both match, while the
    // similar Darkred does not.
    QCOMPARE(Item("Keyword", "red").data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QCOMPARE(Item("Verbal", "Red").data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QCOMPARE(Item("Verbal", "Darkred").data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    // The list has the focus on its first mark.
    QCOMPARE(m_page->view()->currentIndex(), Item("Keyword", "red"));

    // The marks follow what is typed into the value box.
    ValueSpinBox* box = m_window->valueBar()->valueEdit();
    box->setFocus();
    // Cleared first, so the typed text is the whole value.
    box->setText(QString());
    QTest::keyClicks(box, "#8b0000");
    // Each keystroke reaches the focused declaration; after the last one it holds #8b0000, which
    // marks Darkred and unmarks red.
    QCOMPARE(m_window->session().GetProject().Focused()->Data.Value.str(), std::string("#8b0000"));
    QCOMPARE(Item("Verbal", "Darkred").data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QCOMPARE(Item("Keyword", "red").data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
}

void ColorPageTest::aCheckedColorGoesIntoTheProjectAndTheCodeView() {
    Focus("color");
    ShowColors();
    QTreeView* view = m_page->view();
    const QModelIndex alice = Item("Verbal", "Aliceblue");
    view->scrollTo(alice);
    // The click only makes Aliceblue the current row; Space then checks it.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(alice).center());
    QCOMPARE(view->currentIndex(), alice);
    QTest::keyClick(view, Qt::Key_Space);
    // The checked color is written in hexadecimal here, and it replaces red in both the value box
    // and the declaration.
    QCOMPARE(Value(), QString("#F0F8FF"));
    ProjectItem* declaration = m_window->session().GetProject().Focused();
    QCOMPARE(declaration->Data.Value.str(), std::string("#F0F8FF"));
    QCOMPARE(alice.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QCOMPARE(Item("Keyword", "red").data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    // The code view shows the rule as it is now.
    m_window->pages()->setCurrentIndex(3);
    QTRY_VERIFY2(Code().contains("#F0F8FF"), qPrintable(Code()));
    // No "red" left in the code shows that the old value was replaced, not added to.
    QVERIFY2(!Code().contains("red"), qPrintable(Code()));
}

void ColorPageTest::theFormatBoxRewritesTheValue() {
    Focus("color");
    ShowColors();
    QComboBox* format = m_page->formatBox();
    // The format box starts on Keyword because the value red is a keyword.
    QCOMPARE(format->currentText(), QString("Keyword"));
    struct Step {
        const char* format;
        const char* value;
    };
    // Each step picks a format and expects the same red rewritten in it: 100% per channel, the
    // short hex #F00, decimal 255s, then the keyword again.
    for (const Step& step : {Step{"Percentage", "rgb(100%,0%,0%)"}, Step{"Hexadecimal", "#F00"},
                             Step{"Decimal", "rgb(255,0,0)"}, Step{"Keyword", "red"}}) {
        const int target = format->findText(step.format);
        format->setFocus();
        // Walks one entry per arrow key toward the target, down or up depending on which side of
        // the current entry it lies.
        while (format->currentIndex() != target)
            QTest::keyClick(format, format->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
        QCOMPARE(Value(), QString(step.value));
        QCOMPARE(m_window->session().GetProject().Focused()->Data.Value.str(),
                 std::string(step.value));
    }
    // A checked item is written in the chosen form.
    format->setCurrentIndex(format->findText("Decimal"));
    // Checking through setData while Decimal is chosen writes Aliceblue, F0F8FF, as
    // rgb(240,248,255).
    QVERIFY(m_page->model()->setData(Item("Verbal", "Aliceblue"), Qt::Checked, Qt::CheckStateRole));
    QCOMPARE(Value(), QString("rgb(240,248,255)"));
    // The value box's arrows write the stepped color in the chosen form too.
    ValueSpinBox* box = m_window->valueBar()->valueEdit();
    box->setFocus();
    // Here one step down lowers each component by 3, so 240,248,255 becomes 237,245,252, still
    // written in decimal.
    QTest::keyClick(box, Qt::Key_Down);
    QCOMPARE(Value(), QString("rgb(237,245,252)"));
    format->setCurrentIndex(format->findText("Keyword"));
    // #FDFDFD is 253 in each component; stepping up from it while Keyword is chosen gives a color
    // written as the keyword white.
    box->setText("#FDFDFD");
    box->stepBy(1);
    QCOMPARE(Value(), QString("white"));
}

void ColorPageTest::theDialogAndTheDropperWriteOnlyOverAColor() {
    Focus("color");
    ShowColors();
    QColor asked;
    // Replaces the color dialog with a callback that records the color the dialog would open on
    // and returns 0x336699.
    m_page->chooseColor = [&](const QColor& initial) {
        asked = initial;
        return QColor(0x33, 0x66, 0x99);
    };
    m_page->formatBox()->setCurrentIndex(m_page->formatBox()->findText("Hexadecimal"));
    m_page->dialogButton()->click();
    QCOMPARE(asked, QColor(255, 0, 0));
    // In Hexadecimal, 0x336699 comes out as the three-digit #369, because each pair is one digit
    // doubled.
    QCOMPARE(Value(), QString("#369"));

    // A value that is no color stays as it is: the dialog opens on gray.
    Focus("width");
    // With the values pages switched away from the color page, the width declaration stays
    // focused, as the 5px check confirms.
    m_window->valuesPages()->setCurrentIndex(0);
    QCOMPARE(Value(), QString("5px"));
    m_page->dialogButton()->click();
    // The callback still answers 0x336699, yet nothing is written over 5px.
    QCOMPARE(asked, QColor(128, 128, 128));
    QCOMPARE(Value(), QString("5px"));
    // A color taken from the dropper is ignored in the same way while the value is no color.
    m_page->takeColor(QColor(Qt::green));
    QCOMPARE(Value(), QString("5px"));
}

void ColorPageTest::theDropperTakesThePixelUnderThePointer() {
    Focus("color");
    ShowColors();
    m_page->formatBox()->setCurrentIndex(m_page->formatBox()->findText("Decimal"));
    // A window of a known color, alone where the pointer goes.
    QWidget probe;
    probe.setWindowFlags(Qt::FramelessWindowHint);
    probe.setAutoFillBackground(true);
    QPalette palette = probe.palette();
    palette.setColor(QPalette::Window, QColor(0x12, 0x34, 0x56));
    probe.setPalette(palette);
    probe.setGeometry(500, 400, 120, 120);
    probe.show();
    QVERIFY(QTest::qWaitForWindowExposed(&probe));
    m_window->hide();
    const QPoint over = probe.geometry().center();

    Dropper* dropper = m_page->dropper();
    // Sends a mouse event straight to the dropper with both the local and the global position; the
    // button is always left, and buttons gives what is held during the event.
    auto send = [&](QEvent::Type type, const QPoint& global, Qt::MouseButtons buttons) {
        QMouseEvent event(type, dropper->mapFromGlobal(QPointF(global)), QPointF(global),
                          Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(dropper, &event);
    };
    const QPoint start = dropper->mapToGlobal(dropper->rect().center());
    // Pressing on the dropper shows the square that follows the pointer.
    send(QEvent::MouseButtonPress, start, Qt::LeftButton);
    QVERIFY(dropper->square()->isVisible());
    send(QEvent::MouseMove, over, Qt::LeftButton);
    // The square follows the pointer and shows the pixel under it.
    QCOMPARE(dropper->square()->pos(), over + QPoint(16, -32));
    QCOMPARE(dropper->square()->palette().color(QPalette::Window), QColor(0x12, 0x34, 0x56));
    // The release carries no held buttons; it hides the square and writes 0x12, 0x34, 0x56 in
    // decimal form as rgb(18,52,86).
    send(QEvent::MouseButtonRelease, over, Qt::NoButton);
    QVERIFY(!dropper->square()->isVisible());
    QCOMPARE(Value(), QString("rgb(18,52,86)"));
    QCOMPARE(m_window->session().GetProject().Focused()->Data.Value.str(),
             std::string("rgb(18,52,86)"));
}

void ColorPageTest::changeOnAColorDeclarationOpensThePage() {
    Focus("width");
    // CSSEdit on a declaration that is no color leaves the color page closed.
    m_window->actions()->action("CSSEdit")->trigger();
    QVERIFY(m_window->valuesPages()->currentWidget() != m_page);
    Focus("color");
    m_window->actions()->action("CSSEdit")->trigger();
    // On the color declaration, CSSEdit switches to main page 2 and to the color page, with the
    // current value already marked.
    QCOMPARE(m_window->pages()->currentIndex(), 2);
    QCOMPARE(m_window->valuesPages()->currentWidget(), static_cast<QWidget*>(m_page));
    QCOMPARE(Item("Keyword", "red").data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    // Lets pending paints finish before the window is grabbed into ColorPage.png beside the test
    // binary.
    QApplication::processEvents();
    const QString file = QDir(QCoreApplication::applicationDirPath()).filePath("ColorPage.png");
    QVERIFY(m_window->grab().save(file));
}

void ColorPageTest::headingClicksSortAndComeBack() {
    Focus("color");
    ShowColors();
    QTreeView* view = m_page->view();
    QHeaderView* header = view->header();
    const QModelIndex verbal = Child(*m_page->model(), {}, "Verbal", Qt::DisplayRole);
    auto first = [&] { return m_page->model()->index(0, 0, verbal).data().toString(); };
    QCOMPARE(first(), QString("Aliceblue"));
    // A point 5 pixels inside the left edge of column 1, the red column, halfway down the header.
    const QPoint red(header->sectionViewportPosition(1) + 5, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, red);
    // The first click on a column sorts ascending and the second descending.
    QCOMPARE(header->sortIndicatorSection(), 1);
    QCOMPARE(first(), QString("Aqua")); // red 0, first of those in the order the list was built in
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, red);
    QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
    QCOMPARE(first(),
             QString("Bisque")); // the first with red 255 in the order the list was built in
    // A third click leaves sorting and restores the order the list was built in.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, red);
    QCOMPARE(first(), QString("Aliceblue"));
    // The marks stay on their items through the sorts.
    QCOMPARE(Item("Verbal", "Red").data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
}

void ColorPageTest::findFirstAndNextGoFromMarkToMark() {
    Focus("color");
    ShowColors();
    QTreeView* view = m_page->view();
    // Starts away from every mark, so FindFirst has to move.
    view->setCurrentIndex(Item("Grayscale", "0%"));
    // FindFirst goes to the first marked entry and FindItem to the next one; past the last mark
    // the view is left with no current row.
    m_window->actions()->action("CSSFindFirst")->trigger();
    QCOMPARE(view->currentIndex(), Item("Keyword", "red"));
    m_window->actions()->action("CSSFindItem")->trigger();
    QCOMPARE(view->currentIndex(), Item("Verbal", "Red"));
    m_window->actions()->action("CSSFindItem")->trigger();
    QVERIFY(!view->currentIndex().isValid());
}

void ColorPageTest::onWaylandTheDesktopPortalPicksTheColor() {
    // A private session bus, so that no real desktop answers.
    QProcess daemon;
    // Starts a separate session bus; with --print-address, the first line it prints is the address
    // both connections use.
    daemon.start("dbus-daemon", {"--session", "--nofork", "--print-address"});
    // If dbus-daemon cannot be started, the test is skipped, not failed.
    if (!daemon.waitForStarted(5000))
        QSKIP("dbus-daemon is not installed");
    QVERIFY(daemon.waitForReadyRead(5000));
    const QString address = QString::fromUtf8(daemon.readLine()).trimmed();
    {
        // Two named connections share the one bus: "portal" owns the portal service name and
        // exports FakePortal with all its slots, and "client" is handed to the dropper.
        QDBusConnection service = QDBusConnection::connectToBus(address, "portal");
        QVERIFY(service.isConnected());
        FakePortal portal(service);
        QVERIFY(service.registerService("org.freedesktop.portal.Desktop"));
        QVERIFY(service.registerObject("/org/freedesktop/portal/desktop", &portal,
                                       QDBusConnection::ExportAllSlots));
        QDBusConnection client = QDBusConnection::connectToBus(address, "client");
        QVERIFY(client.isConnected());

        Focus("color");
        ShowColors();
        m_page->formatBox()->setCurrentIndex(m_page->formatBox()->findText("Decimal"));
        Dropper* dropper = m_page->dropper();
        // Makes the dropper ask the portal over the client connection.
        dropper->usePortal(client);
        QSignalSpy messages(m_page, &ColorPage::message);
        QTest::mousePress(dropper, Qt::LeftButton);
        QTest::mouseRelease(dropper, Qt::LeftButton);
        // QTRY waits for the Response signal, which arrives after the call returns; 0.2, 0.4 and
        // 0.6 come out as rgb(51,102,153).
        QTRY_COMPARE(Value(), QString("rgb(51,102,153)"));
        QVERIFY(!dropper->square()->isVisible());
        QCOMPARE(m_window->session().GetProject().Focused()->Data.Value.str(),
                 std::string("rgb(51,102,153)"));

        // Cancelled on the desktop: a word in the status bar, the value stays.
        portal.response = 1;
        // Red 1 would read as 255 if the refused answer's color were used; the value staying
        // rgb(51,102,153) shows it is not.
        portal.red = 1;
        QTest::mousePress(dropper, Qt::LeftButton);
        QTRY_COMPARE(messages.size(), 1);
        QCOMPARE(Value(), QString("rgb(51,102,153)"));
        // Removed before FakePortal is destroyed at the end of the block.
        service.unregisterObject("/org/freedesktop/portal/desktop");
    }
    // Drops both named connections, then stops the daemon and waits for it to exit.
    QDBusConnection::disconnectFromBus("client");
    QDBusConnection::disconnectFromBus("portal");
    daemon.kill();
    daemon.waitForFinished();
}

QTEST_MAIN(ColorPageTest)
void ColorPageTest::theMarksAreRadioButtons() {
    Focus("color");
    ShowColors();
    QTreeView* view = m_page->view();
    // The indicator the list draws for a checked row, next to the style's radio button and
    // check box drawn in the same place.
    auto draw = [view](const QStyle* style, QStyle::PrimitiveElement element) {
        QImage image(20, 20, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        QStyleOptionViewItem option;
        option.initFrom(view);
        option.rect = QRect(2, 2, 16, 16);
        option.state = QStyle::State_Enabled | QStyle::State_On;
        style->drawPrimitive(element, &option, &painter, view);
        return image;
    };
    // The view's check indicator must match the application style's radio button pixel for pixel
    // and differ from its check box.
    const QImage mark = draw(view->style(), QStyle::PE_IndicatorItemViewItemCheck);
    QCOMPARE(mark, draw(QApplication::style(), QStyle::PE_IndicatorRadioButton));
    QVERIFY(mark != draw(QApplication::style(), QStyle::PE_IndicatorItemViewItemCheck));
}

#include "ColorPageTest.moc"
