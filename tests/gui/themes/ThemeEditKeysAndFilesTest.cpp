// The theme trees' quick keys and caption editor in the real window, and saving a theme or
// exporting a page, with the files checked on disk.
#include "support/TestPaths.h"
#include "support/ThemeEditFixture.h"

using namespace plimo;
using namespace plimo::theme_edit_fixture;

class ThemeEditKeysAndFilesTest : public QObject, private ThemeEditFixture {
    Q_OBJECT
private slots:
    void initTestCase() { InitTestCase(this); }
    void init() { Init(); }
    void cleanup() { Cleanup(); }
    void enterRenamesAndSaveThemeWritesTheFile();
    void captionEditorTakesTheColorOfTheItem();
    void altDelRemovesTheContentThenTheItem();
    void ctrlKeypadPlusAndMinusExpandAndCollapse();
    void saveAsHtmlPageRenamesAndWritesThePage();
    void themeDialogsOfferThemeFilesOnly();
    void collapsingOverTheFocusedItemFocusesTheCollapsedNode();
};

void ThemeEditKeysAndFilesTest::enterRenamesAndSaveThemeWritesTheFile() {
    Start();
    constexpr ThemeKind kind = ThemeKind::Properties;
    ShowTree(kind);
    const QModelIndex top = Row(kind, {"Box", "Margins", "margin-top"});
    Focus(kind, top);

    // Esc leaves the caption as it was.
    Key(View(kind), Qt::Key_Return);
    auto* editor = qobject_cast<CaptionEditor*>(QApplication::focusWidget());
    QVERIFY(editor);
    QCOMPARE(editor->text(), QString("margin-top"));
    QVERIFY(!editor->hasSelectedText());
    QTest::keyClicks(editor, "xyz");
    Key(editor, Qt::Key_Escape);
    QCOMPARE(QApplication::focusWidget(), View(kind));
    QCOMPARE(top.data().toString(), QString("margin-top"));

    // Enter, new text, Enter: the caption is the text without its outer blanks.
    Key(View(kind), Qt::Key_Return);
    editor = qobject_cast<CaptionEditor*>(QApplication::focusWidget());
    QVERIFY(editor);
    Key(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, "  margin-block-start  ");
    Key(editor, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(QApplication::focusWidget(), View(kind));
    QCOMPARE(top.data().toString(), QString("margin-block-start"));

    // Save Theme on the theme writes it over its file in the program folder's copy.
    QString shown;
    m_script->then(TypeFileName("Box.xml", &shown));
    // The file dialog's own question about replacing the file.
    m_script->then([](QWidget* widget) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        QVERIFY(box);
        QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
    });
    Choose(RightClick(kind, Row(kind, {"Box"})), "Save Theme");
    QVERIFY(m_script->done());
    QCOMPARE(shown, QString("Save Theme|Box.xml"));
    const std::string saved = ThemeFile("Themes/Properties/Box.xml");
    QVERIFY2(saved.find("<theme>Box\r\n\t<group>Margins\r\n\t\t<property>margin-block-start"
                        "</property>\r\n\t\t<property values=\"Test lengths\">margin-left"
                        "</property>\r\n") != std::string::npos,
             saved.c_str());
    QCOMPARE(ReadFileText(std::string(PLIMO_DATA) + "/Themes/Properties/properties.init")
                 .find("<theme>Box</theme>"),
             std::string::npos);
}

void ThemeEditKeysAndFilesTest::captionEditorTakesTheColorOfTheItem() {
    Start();
    struct Case {
        ThemeKind kind;
        QStringList path;
        QColor color;
    };
    const TreeColors colors;
    const QColor text = View(ThemeKind::Properties)->palette().color(QPalette::Text);
    const Case cases[] = {
        {ThemeKind::Selectors, {"Edits", "p"}, colors.SelectorColor},
        {ThemeKind::Selectors, {"Edits", "Headings"}, QColor(Qt::black)},
        {ThemeKind::Properties, {"Box", "color"}, colors.PropertyColor},
        {ThemeKind::Properties, {"Box", "Margins"}, text},
    };
    for (const Case& c : cases) {
        const QString name = c.path.join('/');
        ShowTree(c.kind);
        const QModelIndex index = Row(c.kind, c.path);
        Focus(c.kind, index);
        Key(View(c.kind), Qt::Key_Return);
        auto* editor = qobject_cast<CaptionEditor*>(QApplication::focusWidget());
        QVERIFY2(editor, qPrintable(name));
        QCOMPARE(editor->textColor(), c.color);
        // Over the text cell, reaching 3 pixels above the row and 1 to the right.
        const QRect row = View(c.kind)->visualRect(index);
        QCOMPARE(editor->geometry().top(), row.top() - ThemeItemDelegate::kEditorRaise);
        QCOMPARE(editor->geometry().bottom(), row.bottom());
        QVERIFY(editor->geometry().left() > row.left());
        QVERIFY(editor->width() >= ThemeItemDelegate::kMinEditorWidth);
        Key(editor, Qt::Key_Escape);
    }
    // A narrow column still gives room to type.
    QTreeView* view = View(ThemeKind::Selectors);
    ShowTree(ThemeKind::Selectors);
    const QModelIndex p = Row(ThemeKind::Selectors, {"Edits", "p"});
    Focus(ThemeKind::Selectors, p);
    view->header()->setSectionResizeMode(QHeaderView::Interactive);
    view->setColumnWidth(0, view->visualRect(p).left() + 30);
    Key(view, Qt::Key_Return);
    auto* editor = qobject_cast<CaptionEditor*>(QApplication::focusWidget());
    QVERIFY(editor);
    QCOMPARE(editor->width(), ThemeItemDelegate::kMinEditorWidth);
    Key(editor, Qt::Key_Escape);
}

void ThemeEditKeysAndFilesTest::altDelRemovesTheContentThenTheItem() {
    Start();
    constexpr ThemeKind kind = ThemeKind::Properties;
    ShowTree(kind);
    const QModelIndex box = Row(kind, {"Box"});
    Row(kind, {"Box", "Margins", "margin-left"}); // Margins open, margin-left closed
    const QModelIndex color = Row(kind, {"Box", "color"});
    Focus(kind, color);
    Key(View(kind), Qt::Key_Delete, Qt::AltModifier);
    QCOMPARE(Model(kind).rowCount(color), 0);
    QCOMPARE(color.data().toString(), QString("color"));
    Key(View(kind), Qt::Key_Delete, Qt::AltModifier);
    QVERIFY(!Child(Model(kind), box, "color", Qt::DisplayRole).isValid());
    // The row shown above it takes the focus.
    QCOMPARE(Focused(kind)->Caption(), std::string("margin-left"));
    QCOMPARE(View(kind)->currentIndex().data().toString(), QString("margin-left"));
}

void ThemeEditKeysAndFilesTest::ctrlKeypadPlusAndMinusExpandAndCollapse() {
    Start();
    constexpr ThemeKind kind = ThemeKind::Properties;
    ShowTree(kind);
    QTreeView* view = View(kind);
    const QModelIndex box = Row(kind, {"Box"});
    Focus(kind, box);
    Key(view, Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier);
    for (const QStringList& path :
         {QStringList{"Box"}, QStringList{"Box", "Margins"},
          QStringList{"Box", "Margins", "margin-left"}, QStringList{"Box", "color"}}) {
        const QModelIndex index = Find(kind, path);
        QVERIFY2(view->isExpanded(index), qPrintable(path.join('/')));
    }
    // The other themes stay as they were.
    QVERIFY(!view->isExpanded(Find(kind, {"Typography"})));

    const QModelIndex color = Find(kind, {"Box", "color"});
    Focus(kind, color);
    Key(view, Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier);
    // Everything closes but the way to the focused item.
    QVERIFY(view->isExpanded(box));
    QVERIFY(!view->isExpanded(color));
    QVERIFY(!view->isExpanded(Find(kind, {"Box", "Margins"})));
    QCOMPARE(view->currentIndex(), color);
}

void ThemeEditKeysAndFilesTest::saveAsHtmlPageRenamesAndWritesThePage() {
    Start();
    constexpr ThemeKind kind = ThemeKind::Properties;
    ShowTree(kind);
    const QModelIndex box = Row(kind, {"Box"});

    // Cancel: no page, no new name.
    m_script->then(Cancel());
    Choose(RightClick(kind, box), "Save as HTML Page");
    QVERIFY(m_script->done());
    QCOMPARE(box.data().toString(), QString("Box"));
    QVERIFY(!fs::exists(m_dir->Path() / "Themes/Properties/Box.html"));

    QString shown;
    m_script->then(TypeFileName("Export", &shown));
    Choose(RightClick(kind, box), "Save as HTML Page");
    QVERIFY(m_script->done());
    QCOMPARE(shown, QString("Save Theme|Box.html"));
    QCOMPARE(box.data().toString(), QString("Export"));
    QVERIFY(View(kind)->isExpanded(box));
    const std::string page = ThemeFile("Themes/Properties/Export.html");
    const std::string expected =
        "<html>\r\n<head>\r\n"
        "<link rel=\"stylesheet\" type=\"text/css\" href=\"style1.css\" />\r\n"
        "</head>\r\n<body>\r\n"
        "<span class=\"theme\">Export\r\n"
        "\t<span class=\"group\">Margins\r\n"
        "\t\t<span class=\"property\">margin-top</span>\r\n";
    QVERIFY2(page.starts_with(expected), page.c_str());
    QVERIFY2(page.find("\t\t\t<span class=\"value\">1px</span>\r\n") != std::string::npos,
             page.c_str());
    QVERIFY2(page.ends_with("</span>\r\n</body>\r\n</html>\r\n"), page.c_str());
}

void ThemeEditKeysAndFilesTest::themeDialogsOfferThemeFilesOnly() {
    // Beside the themes the folder holds their list, a backup and an exported page.
    m_dir->Write("Themes/Selectors/Edits.xml.bak", kSelectorTheme);
    m_dir->Write("Themes/Selectors/Edits.html", "<html></html>");
    Start();
    constexpr ThemeKind kind = ThemeKind::Selectors;
    ShowTree(kind);
    const int themes = Model(kind).rowCount();

    QStringList listed;
    QStringList filters;
    QString suffix;
    m_script->then([&](QWidget* widget) {
        auto* dialog = qobject_cast<QFileDialog*>(widget);
        QVERIFY(dialog);
        filters = dialog->nameFilters();
        suffix = dialog->defaultSuffix();
        QTRY_VERIFY(Listed(dialog).contains("Edits.xml"));
        listed = Listed(dialog);
        // Typed by hand, a file that is no theme is refused: the dialog comes again.
        TypeFileName("selectors.init")(widget);
    });
    // A name without its extension is the theme file of that name.
    m_script->then(TypeFileName("Pseudo-elements"));
    Choose(RightClick(kind, Row(kind, {"Edits", "p"})), "Add/Theme");
    QVERIFY(m_script->done());
    QCOMPARE(m_script->answered, QStringList({"Add Theme", "Add Theme"}));
    QCOMPARE(filters, QStringList({"Selector themes (*.xml)"}));
    QCOMPARE(suffix, QString("xml"));
    for (const QString& name : listed)
        QVERIFY2(name.endsWith(".xml"), qPrintable(listed.join(", ")));
    QCOMPARE(Model(kind).rowCount(), themes + 1);
    const QModelIndex added = Model(kind).index(themes, 0);
    QCOMPARE(added.data().toString(), QString("Pseudo-elements"));
    QVERIFY(Model(kind).rowCount(added) > 0);

    // Save Theme with a name typed bare writes the theme file of that name. Typed key by key
    // into the focused box, as a user does: only then does the list let go of the file the
    // dialog proposed.
    m_script->then([](QWidget* widget) {
        auto* edit = widget->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(edit);
        widget->activateWindow();
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());
        edit->selectAll();
        QTest::keyClicks(edit, "Mine");
        QMetaObject::invokeMethod(widget, "accept", Qt::QueuedConnection);
    });
    Choose(RightClick(kind, Row(kind, {"Edits"})), "Save Theme");
    QVERIFY(m_script->done());
    QCOMPARE(Model(kind).index(0, 0).data().toString(), QString("Mine"));
    QVERIFY(ThemeFile("Themes/Selectors/Mine.xml").find("<theme>Mine\r\n") != std::string::npos);
    QVERIFY(!fs::exists(m_dir->Path() / "Themes/Selectors/Mine"));
}

void ThemeEditKeysAndFilesTest::collapsingOverTheFocusedItemFocusesTheCollapsedNode() {
    Start();
    constexpr ThemeKind kind = ThemeKind::Properties;
    ShowTree(kind);
    QTreeView* view = View(kind);
    const QModelIndex left = Row(kind, {"Box", "Margins", "margin-left"});
    Focus(kind, left);
    const QModelIndex margins = Find(kind, {"Box", "Margins"});
    // A click on the branch arrow closes "Margins" over the focused item.
    const QRect row = view->visualRect(margins);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      QPoint(row.left() - view->indentation() / 2, row.center().y()));
    QVERIFY(!view->isExpanded(margins));
    QCOMPARE(view->currentIndex(), margins);
    QCOMPARE(Focused(kind), Model(kind).nodeAt(margins));

    // The keys act on the row the user sees: Enter edits its caption...
    Key(view, Qt::Key_Return);
    auto* editor = qobject_cast<CaptionEditor*>(QApplication::focusWidget());
    QVERIFY(editor);
    QCOMPARE(editor->text(), QString("Margins"));
    Key(editor, Qt::Key_Escape);
    // ...and Alt+Del deletes its content, the hidden item with it.
    Key(view, Qt::Key_Delete, Qt::AltModifier);
    QCOMPARE(Model(kind).rowCount(margins), 0);
    QCOMPARE(margins.data().toString(), QString("Margins"));
    QVERIFY(Find(kind, {"Box", "color"}).isValid());
}

QTEST_MAIN(ThemeEditKeysAndFilesTest)
#include "ThemeEditKeysAndFilesTest.moc"
