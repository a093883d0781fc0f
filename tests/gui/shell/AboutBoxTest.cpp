/*
 * Checks the About dialog from outside, through the widgets it builds: its labels, a label named
 * "AboutIcon" and its button box. One test looks for the build's version and the credited
 * libraries among the label texts, one sets an application icon before the box exists and checks
 * that the box shows it, and a data-driven test shows the box modal and closes it with Esc or with
 * OK.
 */
#include "gui/shell/AboutBox.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace plimo;

namespace {
// findChildren searches the whole tree, so labels nested in layouts or frames count too; callers
// only ask whether a text is present, so the order does not matter.
QStringList LabelTexts(const QWidget& box) {
    QStringList texts;
    for (const QLabel* label : box.findChildren<QLabel*>())
        texts << label->text();
    return texts;
}
} // namespace

class AboutBoxTest : public QObject {
    Q_OBJECT
private slots:
    void showsTheProgramAndItsVersion() {
        AboutBox box;
        QCOMPARE(box.windowTitle(), QStringLiteral("About"));
        const QStringList texts = LabelTexts(box);
        // One version for the program: the build's, which plimo-cli --version prints too.
        QVERIFY(texts.contains(QStringLiteral("Plimo CSS editor " PLIMO_VERSION)));
        QVERIFY(!texts.join(QLatin1Char(' ')).contains(QLatin1String("RC3")));
        const QString credits = texts.join(QLatin1Char(' '));
        for (const char* library : {"Qt", "QScintilla", "HTML Tidy"})
            QVERIFY2(credits.contains(QLatin1String(library)), library);
        QVERIFY(box.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok));
    }

    void showsTheApplicationIcon() {
        // The icon is set before the box is built, so the box must take it up when it is built;
        // any non-null picture will do, here a red square of 16 pixels.
        QPixmap picture(16, 16);
        picture.fill(Qt::red);
        QApplication::setWindowIcon(QIcon(picture));
        AboutBox box;
        const QLabel* icon = box.findChild<QLabel*>(QStringLiteral("AboutIcon"));
        QVERIFY(icon);
        QVERIFY(!icon->pixmap().isNull());
        QVERIFY(!box.windowIcon().isNull());
        QApplication::setWindowIcon(QIcon());
    }

    void escapeAndOkClose_data() {
        QTest::addColumn<bool>("useEscape");
        QTest::newRow("Esc") << true;
        QTest::newRow("OK") << false;
    }
    void escapeAndOkClose() {
        QFETCH(bool, useEscape);
        AboutBox box;
        box.setModal(true);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        if (useEscape)
            QTest::keyClick(&box, Qt::Key_Escape);
        else
            box.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        QVERIFY(!box.isVisible());
    }
};

QTEST_MAIN(AboutBoxTest)
#include "AboutBoxTest.moc"
