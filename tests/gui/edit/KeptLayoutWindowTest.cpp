// Saving from the window keeps the file's layout: a color changed in the value bar changes
// that one line of the file.
#include "support/EditingFlowFixture.h"

using namespace plimo;
using namespace plimo::editing_flow_fixture;

// Checks that a color retyped in the value bar and saved with Ctrl+S changes only that
// declaration's line in the file, using the shared editing-flow fixture.
class KeptLayoutWindowTest : public QObject, private EditingFlowFixture {
    Q_OBJECT
private slots:
    void initTestCase() { InitTestCase(this); }
    void init() { Init(); }
    void cleanup() { Cleanup(); }
    void aColorChangedInTheValueBarChangesOneLine();
};

void KeptLayoutWindowTest::aColorChangedInTheValueBarChangesOneLine() {
    Start({Q(SitePath("css/main.css"))});
    const QString folder = Q(m_dir->Path().string() + "/css/");
    QVERIFY(ClickItem({folder, "main.css", ".intro", "color"}).isValid());
    ProjectItem* declaration = m_window->session().Active().Property;
    QVERIFY(declaration);
    QCOMPARE(declaration->Data.Value, std::string("#555"));

    ValueToolBar* bar = m_window->valueBar();
    bar->valueEdit()->setFocus();
    // Ctrl+A selects the whole old value, so the typed text replaces "#555" instead of being added
    // to it.
    Key(bar->valueEdit(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(bar->valueEdit(), "#c00");
    // The declaration already holds the new value before any save, so the value bar writes into
    // the item while typing.
    QCOMPARE(declaration->Data.Value, std::string("#c00"));
    Key(bar->valueEdit(), Qt::Key_S, Qt::ControlModifier);

    std::string expected = Fixture("site/css/main.css");
    const std::size_t at = expected.find("  color: #555;");
    QVERIFY(at != std::string::npos);
    // 14 is the length of "  color: #555;" (two spaces, "color:", a space, "#555", ";"), so the
    // one old line is replaced and every other byte of the fixture must come back unchanged.
    expected.replace(at, 14, "  color: #c00;");
    QCOMPARE(ReadFileText(SitePath("css/main.css")), expected);
    QCOMPARE(m_window->statusPanel(1)->text(), QString("Saved"));
}

QTEST_MAIN(KeptLayoutWindowTest)
#include "KeptLayoutWindowTest.moc"
