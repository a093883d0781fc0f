/*
 * Drives each modal dialog through DialogRunners as a user would: every test installs a script
 * with Answer, then calls a Run function whose dialog hands itself to that script once shown, and
 * compares the returned value with what the script typed, clicked or pressed. The helpers find
 * widgets by object name, send keys to the focused widget and click near a widget's left edge, so
 * the dialogs must keep those object names and focus rules for the tests to reach them. cleanup
 * clears the auto-answer after every test, since scripts capture that test's locals by reference.
 */
#include "gui/desktop/dialogs/ChooseDialog.h"
#include "gui/desktop/dialogs/DialogRunners.h"
#include "gui/desktop/dialogs/TextQueryDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextCursor>
#include <functional>

using namespace plimo;

// Registers std::optional<Choice> with the meta-type system so it can be a QTest data column and
// be read back with QFETCH in choosePreselectionAndEnabling.
Q_DECLARE_METATYPE(std::optional<Choice>)

namespace {

// The dialogs are answered from inside their own event loop, as a user would: the script
// runs once the dialog shows; whatever it leaves open is cancelled so no test can hang.
void Answer(std::function<void(QDialog*)> script) {
    // The script is moved into the hook so it outlives this call; tests that run several dialogs
    // call Answer again before each run that needs a different script.
    DialogRunners::setAutoAnswer([script = std::move(script)](QDialog* dialog) {
        script(dialog);
        // Checked after the script so a dialog it already accepted or rejected is left alone; one
        // still open, as when OK is clicked with nothing to choose, ends as cancelled.
        if (dialog->isVisible())
            dialog->reject();
    });
}

// Searches by object name at any depth below the dialog and returns null when no child of that
// type has the name.
template <typename T> T* Child(QDialog* dialog, const char* name) {
    return dialog->findChild<T*>(QString::fromLatin1(name));
}

// Keys go where the user's keys would go: to the widget that has the focus.
void Press(QDialog* dialog, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // Falls back to the dialog itself when nothing has the focus, so keys such as Esc still reach
    // the dialog.
    QWidget* target = dialog->focusWidget() ? dialog->focusWidget() : dialog;
    QTest::keyClick(target, key, modifiers);
}

// Typed character by character; letters outside ASCII come as text without a key code.
void Type(QDialog* dialog, const QString& text) {
    for (QChar c : text) {
        // Below 0x80 the char overload of keyClick gives Qt a key code as a real key press would;
        // every other character goes as text only, and either way a focused widget is needed.
        if (c.unicode() < 0x80)
            QTest::keyClick(dialog->focusWidget(), char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, dialog->focusWidget(), Qt::Key_unknown, QString(c),
                                Qt::NoModifier);
    }
}

void Click(QWidget* widget) {
    // Clicks 6 pixels in from the left edge at mid-height, a point inside the widget however wide
    // it is laid out.
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(6, widget->height() / 2));
}

void ClickOk(QDialog* dialog) {
    Click(Child<QPushButton>(dialog, "okButton"));
}

// A 16 by 16 pixmap of one colour, used wherever a test needs an icon that is not null.
QIcon Swatch(Qt::GlobalColor color) {
    QPixmap pixmap(16, 16);
    pixmap.fill(color);
    return QIcon(pixmap);
}

// Set PLIMO_DIALOG_GRABS to a folder to get a picture of every dialog as it shows.
void Grab(QDialog* dialog, const QString& name) {
    // Does nothing unless the variable names a folder; each picture is saved there as name plus
    // .png.
    const QString folder = qEnvironmentVariable("PLIMO_DIALOG_GRABS");
    if (!folder.isEmpty())
        dialog->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

using Text = std::optional<std::string>;

} // namespace

class DialogsTest : public QObject {
    Q_OBJECT
private slots:
    // Runs after each test function: clears the hook so a script holding references to a finished
    // test's locals is never called again.
    void cleanup() { DialogRunners::setAutoAnswer({}); }

    // Confirm and Clear: OK has the focus, so Return confirms; Esc and Cancel do not.
    void confirmAnswers_data() {
        // The key is stored as an int and cast back to Qt::Key in the test; the Cancel row leaves
        // it 0 because clickCancel takes the other path.
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("clickCancel");
        QTest::addColumn<bool>("expected");
        QTest::newRow("Return") << int(Qt::Key_Return) << false << true;
        QTest::newRow("Esc") << int(Qt::Key_Escape) << false << false;
        QTest::newRow("Cancel") << 0 << true << false;
    }
    void confirmAnswers() {
        QFETCH(int, key);
        QFETCH(bool, clickCancel);
        QFETCH(bool, expected);
        // Captured before any key or click, so it records where the dialog put the focus on
        // opening, which is what makes Return mean OK.
        QWidget* focused = nullptr;
        Answer([&](QDialog* dialog) {
            focused = dialog->focusWidget();
            if (clickCancel)
                Click(Child<QPushButton>(dialog, "cancelButton"));
            else
                Press(dialog, Qt::Key(key));
        });
        QCOMPARE(RunConfirmDialog(nullptr, "Confirm", "Save the theme?"), expected);
        QVERIFY(focused);
        QCOMPARE(focused->objectName(), QStringLiteral("okButton"));
    }

    void confirmShowsTheToolImageOnlyWhenGiven() {
        // Starts true so the check after the run fails if the script never ran to set it.
        bool iconShown = true;
        QString title;
        Answer([&](QDialog* dialog) {
            iconShown = Child<QLabel>(dialog, "iconLabel")->isVisible();
            title = dialog->windowTitle();
            Grab(dialog, QStringLiteral("confirm"));
            Press(dialog, Qt::Key_Return);
        });
        QVERIFY(RunConfirmDialog(nullptr, "Confirm", "Replace the file?"));
        QVERIFY(!iconShown);
        QCOMPARE(title, QStringLiteral("Confirm"));

        // RunClearDialog is given only a parent and an icon, so its title and text come from the
        // dialog itself, and with an icon the label must show.
        Answer([&](QDialog* dialog) {
            iconShown = Child<QLabel>(dialog, "iconLabel")->isVisible();
            title = dialog->windowTitle();
            QCOMPARE(Child<QLabel>(dialog, "textLabel")->text(), QStringLiteral("Clear Project?"));
            Grab(dialog, QStringLiteral("clear"));
            Press(dialog, Qt::Key_Escape);
        });
        QVERIFY(!RunClearDialog(nullptr, Swatch(Qt::red)));
        QVERIFY(iconShown);
        QCOMPARE(title, QStringLiteral("Clear"));
    }

    void chooseDialogsCarryTheirTexts_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<int>("toolImage");
        // Each row ties a ChoiceDialog kind to its title, its two radio texts and the number
        // ChooseDialog::toolImage must give; the kind travels as an int and comes back through
        // ChoiceDialog(kind).
        QTest::newRow("delete") << int(ChoiceDialog::Delete) << "Delete"
                                << "Delete Item"
                                << "Delete Contents" << 2;
        QTest::newRow("cut") << int(ChoiceDialog::Cut) << "Cut"
                             << "Cut Item"
                             << "Cut Contents" << 4;
        QTest::newRow("copy") << int(ChoiceDialog::Copy) << "Copy"
                              << "Copy Item"
                              << "Copy Contents" << 5;
        QTest::newRow("paste") << int(ChoiceDialog::Paste) << "Paste"
                               << "Paste as Text"
                               << "Paste as File(s)" << 6;
    }
    void chooseDialogsCarryTheirTexts() {
        QFETCH(int, kind);
        QFETCH(QString, caption);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(int, toolImage);
        QString title, firstText, secondText;
        Answer([&](QDialog* dialog) {
            title = dialog->windowTitle();
            firstText = Child<QRadioButton>(dialog, "firstChoice")->text();
            secondText = Child<QRadioButton>(dialog, "secondChoice")->text();
            Grab(dialog, QStringLiteral("choose-") + caption.toLower());
            Press(dialog, Qt::Key_Return);
        });
        // Both choices are enabled with First preselected, so Return must return First.
        auto answer = RunChooseDialog(nullptr, ChoiceDialog(kind), true, true, Choice::First,
                                      Swatch(Qt::blue));
        QCOMPARE(answer, std::optional<Choice>(Choice::First));
        QCOMPARE(title, caption);
        QCOMPARE(firstText, first);
        QCOMPARE(secondText, second);
        // toolImage is called on the class with the kind alone, so it is checked without a dialog.
        QCOMPARE(ChooseDialog::toolImage(ChoiceDialog(kind)), toolImage);
    }

    // OK carries out the checked choice; a disabled one is never checked, not even when it
    // was asked for, and with nothing enabled OK does nothing.
    void choosePreselectionAndEnabling_data() {
        QTest::addColumn<bool>("firstEnabled");
        QTest::addColumn<bool>("secondEnabled");
        QTest::addColumn<int>("preselected");
        QTest::addColumn<std::optional<Choice>>("expected");
        QTest::newRow("both, first asked")
            << true << true << int(Choice::First) << std::optional<Choice>(Choice::First);
        QTest::newRow("both, second asked")
            << true << true << int(Choice::Second) << std::optional<Choice>(Choice::Second);
        QTest::newRow("first disabled")
            << false << true << int(Choice::First) << std::optional<Choice>(Choice::Second);
        QTest::newRow("second disabled")
            << true << false << int(Choice::Second) << std::optional<Choice>(Choice::First);
        // Traces: first disabled with First asked gives Second, since a disabled choice is never
        // checked and the other one is; with both disabled nothing is checked, OK does nothing,
        // and Answer's reject turns the result into an empty optional.
        QTest::newRow("none enabled")
            << false << false << int(Choice::First) << std::optional<Choice>();
    }
    void choosePreselectionAndEnabling() {
        QFETCH(bool, firstEnabled);
        QFETCH(bool, secondEnabled);
        QFETCH(int, preselected);
        QFETCH(std::optional<Choice>, expected);
        // Only OK is clicked, so the result shows which radio button the dialog checked on
        // opening.
        Answer([](QDialog* dialog) { ClickOk(dialog); });
        QCOMPARE(RunChooseDialog(nullptr, ChoiceDialog::Delete, firstEnabled, secondEnabled,
                                 Choice(preselected)),
                 expected);
    }

    void aDisabledChoiceCannotBeClicked() {
        Answer([](QDialog* dialog) {
            // First is disabled here, so the click must not check it and OK still returns the
            // preselected Second.
            Click(Child<QRadioButton>(dialog, "firstChoice"));
            ClickOk(dialog);
        });
        QCOMPARE(RunChooseDialog(nullptr, ChoiceDialog::Paste, false, true, Choice::Second),
                 std::optional<Choice>(Choice::Second));
    }

    void aClickedChoiceIsTakenAndEscTakesNothing() {
        Answer([](QDialog* dialog) {
            Click(Child<QRadioButton>(dialog, "secondChoice"));
            ClickOk(dialog);
        });
        QCOMPARE(RunChooseDialog(nullptr, ChoiceDialog::Cut, true, true, Choice::First),
                 std::optional<Choice>(Choice::Second));

        // Esc after a click still cancels: the clicked choice is dropped and the empty optional
        // comes back.
        Answer([](QDialog* dialog) {
            Click(Child<QRadioButton>(dialog, "secondChoice"));
            Press(dialog, Qt::Key_Escape);
        });
        QCOMPARE(RunChooseDialog(nullptr, ChoiceDialog::Cut, true, true, Choice::First),
                 std::optional<Choice>());
    }

    // An empty box proposes the first media type, with every entry's icon looked up.
    void mediaProposesTheFirstEntryWithIcons() {
        QStringList asked;
        QString okText;
        int iconsShown = 0;
        Answer([&](QDialog* dialog) {
            auto* box = Child<QComboBox>(dialog, "mediaBox");
            for (int i = 0; i < box->count(); ++i)
                iconsShown += box->itemIcon(i).isNull() ? 0 : 1;
            okText = Child<QPushButton>(dialog, "okButton")->text();
            Grab(dialog, QStringLiteral("media"));
            ClickOk(dialog);
        });
        // Records each text the dialog asks an icon for, in order; the callback gives a null icon
        // only for @media tv.
        auto icons = [&](const std::string& text) {
            asked << QString::fromStdString(text);
            return text == "@media tv" ? QIcon() : Swatch(Qt::green);
        };
        // An empty initial text makes the box propose its first entry, @media all, and OK returns
        // it unchanged.
        QCOMPARE(RunMediaDialog(nullptr, {}, "Add", icons), Text("@media all"));
        QCOMPARE(okText, QStringLiteral("Add"));
        // List equality means the lookup is made once per entry and in the order of mediaEntries.
        QCOMPARE(asked, MediaDialog::mediaEntries());
        // The ten media types, then today's queries (print is one of the types).
        QCOMPARE(asked.size(), 13);
        for (const char* query :
             {"@media (max-width: 600px)", "@media (prefers-color-scheme: dark)",
              "@media (prefers-reduced-motion: reduce)", "@media print"})
            QVERIFY2(asked.contains(QLatin1String(query)), query);
        // 13 entries were looked up and only @media tv got a null icon, so 12 show one.
        QCOMPARE(iconsShown, 12);
    }

    void mediaTakesTypedTextAndKeepsWhatItWasGiven() {
        Answer([](QDialog* dialog) {
            // Type sends to the focused widget, so the box's text field must have the focus on
            // opening.
            Type(dialog, QStringLiteral("@media screen and (min-width: 40em)"));
            Press(dialog, Qt::Key_Return);
        });
        QCOMPARE(RunMediaDialog(nullptr, {}, "Add"), Text("@media screen and (min-width: 40em)"));

        QString okText;
        Answer([&](QDialog* dialog) {
            okText = Child<QPushButton>(dialog, "okButton")->text();
            ClickOk(dialog);
        });
        // Given an initial query and a caption, OK without edits returns the query as given and
        // the OK button carries the caption.
        QCOMPARE(RunMediaDialog(nullptr, "@media print", "Change"), Text("@media print"));
        QCOMPARE(okText, QStringLiteral("Change"));

        Answer([](QDialog* dialog) {
            Type(dialog, QStringLiteral("@media tv"));
            Press(dialog, Qt::Key_Escape);
        });
        // Esc discards the typed text and the initial value alike, giving an empty optional.
        QCOMPARE(RunMediaDialog(nullptr, "@media print", "Change"), Text());
    }

    // What the user types is the answer, letter for letter: neither completed to an entry
    // of the list nor changed to the case of one.
    void mediaKeepsWhatIsTyped_data() {
        QTest::addColumn<QString>("typed");
        // Each row is a prefix of an entry, an entry in other case, a partial or own query, or an
        // entry with more after it; the answer must still equal the typed text exactly.
        QTest::newRow("the start of an entry") << "@media p";
        QTest::newRow("an entry in other case") << "@media PRINT";
        QTest::newRow("the start of a query") << "@media (max-width: 60";
        QTest::newRow("a query of one's own") << "@media (max-width: 800px)";
        QTest::newRow("an entry and more") << "@media print and (orientation: landscape)";
    }
    void mediaKeepsWhatIsTyped() {
        QFETCH(QString, typed);
        // Both ways of accepting are tried, Return and a click on OK, so each must keep the typed
        // text.
        for (bool byReturn : {true, false}) {
            Answer([&](QDialog* dialog) {
                Type(dialog, typed);
                if (byReturn)
                    Press(dialog, Qt::Key_Return);
                else
                    ClickOk(dialog);
            });
            QCOMPARE(RunMediaDialog(nullptr, {}, "Add"), Text(typed.toStdString()));
        }
    }

    // A query picked from the list is taken as it stands.
    void mediaOffersTodaysQueries() {
        Answer([](QDialog* dialog) {
            auto* box = Child<QComboBox>(dialog, "mediaBox");
            // Picked by setting the index directly; findText matches the whole entry text,
            // case-sensitively by default.
            box->setCurrentIndex(
                box->findText(QStringLiteral("@media (prefers-color-scheme: dark)")));
            ClickOk(dialog);
        });
        QCOMPARE(RunMediaDialog(nullptr, {}, "Add"), Text("@media (prefers-color-scheme: dark)"));
    }

    void mediaBytesSurvive() {
        // The input holds a byte above 0x7F; left untouched it must come back byte for byte.
        const std::string latin1 = "@media \xE9\x63ran";
        Answer([](QDialog* dialog) { ClickOk(dialog); });
        QCOMPARE(RunMediaDialog(nullptr, latin1, "Change"), Text(latin1));

        Answer([](QDialog* dialog) {
            // End first, so the typed text is appended rather than put wherever the caret opened;
            // the expected value adds the typed character as one byte after the given bytes.
            QTest::keyClick(dialog->focusWidget(), Qt::Key_End);
            Type(dialog, QString::fromUtf8(" \xC3\xA0"));
            ClickOk(dialog);
        });
        QCOMPARE(RunMediaDialog(nullptr, latin1, "Change"), Text(latin1 + " \xE0"));
    }

    // The caret waits inside the closing "*/" of an existing comment.
    void commentCaretSitsTwoBeforeTheEnd_data() {
        QTest::addColumn<QByteArray>("initial");
        QTest::addColumn<int>("caret");
        QTest::newRow("comment") << QByteArray("/*note*/") << 6;
        QTest::newRow("empty") << QByteArray() << 0;
        QTest::newRow("one character") << QByteArray("x") << 0;
        QTest::newRow("two lines") << QByteArray("/* a\r\n b */") << 8;
    }
    void commentCaretSitsTwoBeforeTheEnd() {
        QFETCH(QByteArray, initial);
        QFETCH(int, caret);
        int position = -1;
        Answer([&](QDialog* dialog) {
            position = Child<QPlainTextEdit>(dialog, "commentEdit")->textCursor().position();
            ClickOk(dialog);
        });
        // Only OK is clicked, so a value always comes back; what is checked is where the caret was
        // when the dialog opened.
        QVERIFY(RunCommentDialog(nullptr, initial.toStdString(), "OK"));
        QCOMPARE(position, caret);
    }

    void commentTypedAtTheCaret() {
        Answer([](QDialog* dialog) {
            Type(dialog, QStringLiteral(" more"));
            ClickOk(dialog);
        });
        QCOMPARE(RunCommentDialog(nullptr, "/*note*/", "OK"), Text("/*note more*/"));

        Answer([](QDialog* dialog) {
            Type(dialog, QStringLiteral("gone"));
            Press(dialog, Qt::Key_Escape);
        });
        QCOMPARE(RunCommentDialog(nullptr, "/*note*/", "OK"), Text());
    }

    void commentShowsTheCodeFontLargerInTheCommentColor() {
        // A 9-point code font is given and the editor is expected at 12, three points larger, in
        // the given comment colour.
        CommentLook look;
        look.codeFont = QFont(QStringLiteral("DejaVu Sans Mono"), 9);
        look.commentColor = QColor(128, 0, 64);
        QFont font;
        QColor color;
        QString okText;
        Answer([&](QDialog* dialog) {
            auto* edit = Child<QPlainTextEdit>(dialog, "commentEdit");
            font = edit->font();
            color = edit->palette().color(QPalette::Text);
            okText = Child<QPushButton>(dialog, "okButton")->text();
            ClickOk(dialog);
        });
        // Empty initial text with caption Add, which the OK button must show.
        QVERIFY(RunCommentDialog(nullptr, {}, "Add", look));
        QCOMPARE(font.pointSizeF(), 12.0);
        QCOMPARE(font.family(), QStringLiteral("DejaVu Sans Mono"));
        QCOMPARE(color, QColor(128, 0, 64));
        QCOMPARE(okText, QStringLiteral("Add"));

        Answer([&](QDialog* dialog) {
            auto* edit = Child<QPlainTextEdit>(dialog, "commentEdit");
            font = edit->font();
            color = edit->palette().color(QPalette::Text);
            Grab(dialog, QStringLiteral("comment"));
            ClickOk(dialog);
        });
        QVERIFY(RunCommentDialog(nullptr, "/* The page's colours:\r\n   blue on white */", "OK"));
        QCOMPARE(font.pointSizeF(), 13.0);
        QCOMPARE(color, QColor(0, 128, 0));
    }

    // Line breaks: untouched text keeps its bytes; a typed break is CR LF unless the comment
    // came with bare line feeds.
    void commentLineBreaksAndBytesSurvive_data() {
        QTest::addColumn<QByteArray>("initial");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("untouched CR LF")
            << QByteArray("/* a\r\n b */") << QString() << QByteArray("/* a\r\n b */");
        QTest::newRow("untouched LF")
            << QByteArray("/* a\n b */") << QString() << QByteArray("/* a\n b */");
        // A break typed into an empty comment has no line ends to follow, so Return yields CR LF:
        // "a\nb" gives "a\r\nb".
        QTest::newRow("typed break, new comment")
            << QByteArray() << QStringLiteral("a\nb") << QByteArray("a\r\nb");
        QTest::newRow("typed break, CR LF comment")
            << QByteArray("/* a\r\n b */") << QStringLiteral("\nc")
            << QByteArray("/* a\r\n b \r\nc*/");
        QTest::newRow("typed break, LF comment")
            << QByteArray("/* a\n b */") << QStringLiteral("\nc") << QByteArray("/* a\n b \nc*/");
        QTest::newRow("latin-1 untouched")
            << QByteArray("/* caf\xE9 */") << QString() << QByteArray("/* caf\xE9 */");
        QTest::newRow("latin-1 edited")
            << QByteArray("/* caf\xE9 */") << QString::fromUtf8("\xC3\xA8")
            << QByteArray("/* caf\xE9 \xE8*/");
    }
    void commentLineBreaksAndBytesSurvive() {
        QFETCH(QByteArray, initial);
        QFETCH(QString, typed);
        QFETCH(QByteArray, expected);
        Answer([&](QDialog* dialog) {
            // Return stands in for each \n, so a break reaches the editor as a key press, as the
            // user's would.
            for (QChar c : typed) {
                if (c == QLatin1Char('\n'))
                    Press(dialog, Qt::Key_Return);
                else
                    Type(dialog, QString(c));
            }
            ClickOk(dialog);
        });
        QCOMPARE(RunCommentDialog(nullptr, initial.toStdString(), "OK"),
                 Text(expected.toStdString()));
    }

    void textQueryProposesTheOldValueWhole() {
        QString title, prompt;
        Answer([&](QDialog* dialog) {
            title = dialog->windowTitle();
            prompt = Child<QLabel>(dialog, "promptLabel")->text();
            Grab(dialog, QStringLiteral("text-query"));
            // The result is only the typed text, so the old value must open fully selected and be
            // replaced as a whole.
            Type(dialog, QStringLiteral("@charset \"utf-8\";"));
            Press(dialog, Qt::Key_Return);
        });
        QCOMPARE(RunTextQuery(nullptr, "Edit", "New value", "@charset \"latin1\";"),
                 Text("@charset \"utf-8\";"));
        QCOMPARE(title, QStringLiteral("Edit"));
        QCOMPARE(prompt, QStringLiteral("New value"));

        Answer([](QDialog* dialog) {
            Type(dialog, QStringLiteral("x"));
            Press(dialog, Qt::Key_Escape);
        });
        QCOMPARE(RunTextQuery(nullptr, "Edit", "New value", "@charset \"latin1\";"), Text());
    }

    void textQueryBytesSurvive() {
        const std::string latin1 = "@namespace \xA7 url(x)";
        Answer([](QDialog* dialog) { ClickOk(dialog); });
        QCOMPARE(RunTextQuery(nullptr, "Edit", "New value", latin1), Text(latin1));

        Answer([](QDialog* dialog) {
            // End drops the selection of the whole old value, so ";" is appended instead of
            // replacing it.
            QTest::keyClick(dialog->focusWidget(), Qt::Key_End);
            Type(dialog, QStringLiteral(";"));
            ClickOk(dialog);
        });
        QCOMPARE(RunTextQuery(nullptr, "Edit", "New value", latin1), Text(latin1 + ";"));
    }

    // Modal and centred on the window that asks.
    void dialogsAreModalAndCentredOnTheirParent() {
        QWidget window;
        // The parent is shown and exposed first so its frame geometry is real when the dialog
        // centres on it.
        window.setGeometry(100, 100, 900, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QPoint offset;
        bool modal = false;
        Answer([&](QDialog* dialog) {
            modal = dialog->isModal();
            // Compares frame centres, so window decorations count on both sides; the check allows
            // 40 pixels of Manhattan length.
            offset = dialog->frameGeometry().center() - window.frameGeometry().center();
            ClickOk(dialog);
        });
        QVERIFY(RunTextQuery(&window, "Edit", "New value", "a"));
        QVERIFY(modal);
        QVERIFY2(offset.manhattanLength() < 40,
                 qPrintable(QStringLiteral("offset %1,%2").arg(offset.x()).arg(offset.y())));
    }
};

QTEST_MAIN(DialogsTest)
#include "DialogsTest.moc"
