#include "support/Fixtures.h"

#include <QObject>
#include <QTest>

// The fixture reader the widget tests share.
class FixturesTest : public QObject {
    Q_OBJECT
private slots:
    void fixturesAreRead() {
        QVERIFY(Fixture("site/css/main.css").find("body") != std::string::npos);
    }

    // A missing fixture fails the test that asked for it; read as "" it would pass checks
    // that compare a file with it when that file is missing too.
    void aMissingFixtureFailsTheTest() {
        QEXPECT_FAIL("", "the fixture is not there", Continue);
        const std::string text = Fixture("site/css/no-such-fixture.css");
        // Reached with the expected failure still pending (a pass counted as a failure)
        // when the missing fixture did not fail the test.
        QVERIFY(text.empty());
    }
};

QTEST_GUILESS_MAIN(FixturesTest)
#include "FixturesTest.moc"
