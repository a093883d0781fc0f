// An installed copy in the real window: a theme the user saves goes to their own data folder,
// the shipped one stays as it was, and the next start reads the user's copy.
#include "core/app/ThemeLoading.h"
#include "core/engine/UserData.h"
#include "support/ThemeEditFixture.h"

using namespace plimo;
using namespace plimo::theme_edit_fixture;

class UserDataWindowTest : public QObject, private ThemeEditFixture {
    Q_OBJECT
private slots:
    void initTestCase() { InitTestCase(this); }
    void init() {
        Init();
        m_user = std::make_unique<TempDir>();
        SetUserDataFolder((m_user->Path() / "plimo-css-editor").string());
    }
    void cleanup() {
        Cleanup();
        SetUserDataFolder("");
        m_user.reset();
    }
    void savedThemeLandsInTheUserFolderAndIsReadBack();

private:
    std::unique_ptr<TempDir> m_user;
};

void UserDataWindowTest::savedThemeLandsInTheUserFolderAndIsReadBack() {
    const std::string shipped = ThemeFile("Themes/Properties/Box.xml");
    const std::string shippedList = ThemeFile("Themes/Properties/properties.init");
    Start();
    constexpr ThemeKind kind = ThemeKind::Properties;
    ShowTree(kind);
    const QModelIndex top = Row(kind, {"Box", "Margins", "margin-top"});
    QVERIFY(top.isValid());
    ThemeNode* node = Model(kind).nodeAt(top);
    node->Data.Caption = "margin-block-start";
    Tree(kind).NotifyChanged(node);

    QString shown;
    m_script->then([&shown](QWidget* widget) {
        if (auto* dialog = qobject_cast<QFileDialog*>(widget))
            shown = dialog->directory().absolutePath();
        TypeFileName("Box.xml")(widget);
    });
    Choose(RightClick(kind, Row(kind, {"Box"})), "Save Theme");
    QVERIFY(m_script->done());
    // The dialog opened in the user's folder, where the theme was written.
    QCOMPARE(shown, QString::fromStdString(
                        (m_user->Path() / "plimo-css-editor/Themes/Properties").string()));
    const std::string saved = m_user->Read("plimo-css-editor/Themes/Properties/Box.xml");
    QVERIFY2(saved.find("margin-block-start") != std::string::npos, saved.c_str());
    QCOMPARE(ThemeFile("Themes/Properties/Box.xml"), shipped);

    // Closing leaves the unchanged lists alone; the next start reads the user's theme.
    m_window->closeQuestion = [](const std::string&) { return CloseAnswer::No; };
    m_window->close();
    SaveThemeListsAtExit(m_window->session());
    m_window.reset();
    QCOMPARE(ThemeFile("Themes/Properties/properties.init"), shippedList);
    QVERIFY(!std::filesystem::exists(m_user->Path() /
                                     "plimo-css-editor/Themes/Properties/properties.init"));
    Start();
    ShowTree(kind);
    QVERIFY(Row(kind, {"Box", "Margins", "margin-block-start"}).isValid());
    QVERIFY(!Find(kind, {"Box", "Margins", "margin-top"}).isValid());
}

QTEST_MAIN(UserDataWindowTest)
#include "UserDataWindowTest.moc"
