/*
 * Checks ProjectTreeModel against the core ProjectTree it shows. Two helpers print the visible
 * core tree and the model's rows as indented lines tagged with each item's address; CHECK_OUTLINE
 * compares them after groups of edits, and the model side also checks that every index maps back
 * to its item. Edits come through tree calls, BatchUpdate, HideItem and ShowItem, and the style
 * parser, while QAbstractItemModelTester and signal spies watch the notices the model sends.
 * Further tests cover the data roles, kept image indexes, lazy loading through the fetch-more
 * hook, very large parents and a model destroyed before its tree. init makes any Qt warning fail
 * the test.
 */
#include "gui/project/ProjectTreeModel.h"

#include "core/project/DocumentLoader.h"
#include "core/project/EditOperations.h"
#include "core/project/FileAdder.h"
#include "core/project/ItemImages.h"
#include "core/project/Project.h"
#include "core/project/StyleTextParser.h"
#include "gui/common/TextCodec.h"
#include "support/TestPaths.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <functional>
#include <memory>

using namespace plimo;

namespace {

// ImageIndex is left at CSSData's default here; displayTexts sets it itself.
CSSData Data(ItemKind kind, std::string name, std::string value = {}, bool important = false) {
    CSSData data;
    data.Kind = kind;
    data.Name = std::move(name);
    data.Value = std::move(value);
    data.Important = important;
    return data;
}

// Two spaces per level, then the display text and the item's address in hex, so two items with the
// same text at the same depth still compare as different lines; depth 2 gives four leading spaces.
QString Line(int depth, const ProjectItem* item) {
    return QString(depth * 2, QLatin1Char(' ')) + ProjectTreeModel::displayText(*item) +
           QStringLiteral(" @%1").arg(quintptr(item), 0, 16);
}

// What a view must show: the visible items of the core tree, depth first.
void AddVisible(const ProjectTree& tree, const ProjectItem* parent, int depth, QStringList& out) {
    // A hidden child is left out together with its whole subtree, so an item below a hidden one
    // never appears, whatever its own flag says.
    for (std::size_t i = 0; i < tree.ChildCountOf(parent); ++i) {
        const ProjectItem* child = tree.ChildOf(parent, i);
        if (!child->Visible)
            continue;
        out << Line(depth, child);
        AddVisible(tree, child, depth + 1, out);
    }
}

// The walk starts from the null parent, which stands for the tree's top level.
QStringList VisibleOutline(const ProjectTree& tree) {
    QStringList out;
    AddVisible(tree, nullptr, 0, out);
    return out;
}

// What the model shows, with its indexes checked both ways on every row.
void AddRows(ProjectTreeModel& model, const QModelIndex& parent, int depth, QStringList& out) {
    // Each row is checked three ways: its parent, the index looked up from its item, and the
    // pointer stored in ItemPointerRole. A row with no item gets a line of its own and no descent.
    for (int row = 0; row < model.rowCount(parent); ++row) {
        QModelIndex index = model.index(row, 0, parent);
        const ProjectItem* item = model.itemAt(index);
        if (!item) {
            out << QStringLiteral("no item at row %1").arg(row);
            continue;
        }
        QString line = Line(depth, item);
        if (model.parent(index) != parent || model.index(item) != index ||
            index.data(ProjectTreeModel::ItemPointerRole).value<quintptr>() != quintptr(item))
            line += QStringLiteral(" (index does not map back)");
        out << line;
        AddRows(model, index, depth + 1, out);
    }
}

QStringList ModelOutline(ProjectTreeModel& model) {
    QStringList out;
    AddRows(model, QModelIndex(), 0, out);
    return out;
}

ProjectItem* ChildOfKind(ProjectItem* parent, ItemKind kind, std::size_t nth = 0) {
    // nth is only counted down for children of the wanted kind, since && skips the decrement
    // otherwise; nth 1 thus finds the second selector. Fewer matches give nullptr.
    for (std::size_t i = 0; i < parent->ChildCount(); ++i)
        if (parent->Child(i)->Kind() == kind && nth-- == 0)
            return parent->Child(i);
    return nullptr;
}

// Each rule holds two declarations; count 2 with prefix "p" gives ".p0 { color: red; top: 0px }"
// and ".p1 { color: red; top: 1px }".
std::string ManyRules(int count, const char* prefix) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += std::string(".") + prefix + std::to_string(i) +
                " { color: red; top: " + std::to_string(i) + "px }\n";
    return text;
}

} // namespace

// Compared as string lists, so a failure prints the first line where model and tree part.
#define CHECK_OUTLINE(model, tree) QCOMPARE(ModelOutline(model), VisibleOutline(tree))

// The project tree as the window's tree view sees it: rows, texts and every change.
class ProjectTreeModelTest : public QObject {
    Q_OBJECT
private slots:
    // init runs before each test function, so the pattern, which matches any non-empty message,
    // covers every one of them.
    void init() {
        // A model that breaks the view contract makes Qt warn: that is a failure here.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    }

    // The tester checks the model's notices after every single edit; CHECK_OUTLINE checks the rows
    // after each group.
    void followsEveryKindOfEdit() {
        Project project;
        ProjectTree& tree = project.Tree();
        ProjectTreeModel model(tree);
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);

        ProjectItem* dir = tree.AddChild(nullptr, Data(ItemKind::Directory, "/site/"));
        ProjectItem* sheet = tree.AddChild(dir, Data(ItemKind::StyleSheet, "main.css"));
        // The selectors inside @media are children of the media item, so the sheet's first direct
        // selector is body and its second is the h1, h2 rule.
        ParseStyleText(project, sheet,
                       "@import \"base.css\";\n/* top */\nbody { color: red; width: 0 }\n"
                       "@media print { a { color: black } p { display: none } }\n"
                       "h1, h2 { font-weight: bold !important; color: blue }\n");
        CHECK_OUTLINE(model, tree);
        ProjectItem* body = ChildOfKind(sheet, ItemKind::Selector, 0);
        ProjectItem* headings = ChildOfKind(sheet, ItemKind::Selector, 1);
        ProjectItem* media = ChildOfKind(sheet, ItemKind::Media);
        QVERIFY(body && headings && media);
        QCOMPARE(body->ChildCount(), std::size_t(2));

        // Insertions in every mode.
        tree.Insert(body, InsertMode::Before, Data(ItemKind::Selector, "ul"));
        tree.Insert(body, InsertMode::After, Data(ItemKind::Selector, "ol"));
        ProjectItem* first =
            tree.Insert(sheet, InsertMode::FirstChild, Data(ItemKind::Comment, "/* first */"));
        tree.AddChild(body, Data(ItemKind::Property, "margin", "0"));
        tree.AddChild(first, Data(ItemKind::Comment, "/* inner */"));
        CHECK_OUTLINE(model, tree);

        // Deletions and moves.
        tree.Delete(body->Child(0));
        // Removes p, the second selector inside @media.
        tree.Delete(ChildOfKind(media, ItemKind::Selector, 1));
        tree.Move(headings->Child(0), body, InsertMode::FirstChild);
        tree.Move(headings, sheet, InsertMode::FirstChild);
        // A null parent puts @media at the end of the top level; body then follows it there.
        tree.Move(media, nullptr, InsertMode::LastChild);
        tree.Move(body, media, InsertMode::After);
        CHECK_OUTLINE(model, tree);

        // Hiding and showing declarations and rules.
        ProjectItem* top = body->Child(0);
        ProjectItem* middle = body->Child(1);
        ProjectItem* last = body->Child(2);
        // Hiding all three declarations leaves body with no rows and no expand button.
        HideItem(project, middle);
        CHECK_OUTLINE(model, tree);
        HideItem(project, top);
        HideItem(project, last);
        QCOMPARE(model.rowCount(model.index(body)), 0);
        QVERIFY(!model.hasChildren(model.index(body)));
        ShowItem(project, last);
        CHECK_OUTLINE(model, tree);
        // A hidden rule takes its declarations out with it: neither it nor any child has an index.
        HideItem(project, body);
        QVERIFY(!model.index(body).isValid());
        QVERIFY(!model.index(last).isValid());
        HideItem(project, last); // below a hidden rule: nothing shows or goes
        ShowItem(project, top);
        ShowItem(project, body);
        CHECK_OUTLINE(model, tree);
        // Only font-weight shows: width is still hidden and margin was hidden again while body
        // was.
        QCOMPARE(model.rowCount(model.index(body)), 1);

        // A hidden item keeps hiding wherever it is moved to, and shows at its new place.
        tree.Move(middle, headings, InsertMode::FirstChild);
        CHECK_OUTLINE(model, tree);
        ShowItem(project, middle);
        QCOMPARE(model.index(middle), model.index(0, 0, model.index(headings)));
        CHECK_OUTLINE(model, tree);

        // Items that go take their hidden state along: new items are shown, also when the
        // pool hands them the address of a deleted hidden one.
        HideItem(project, middle);
        tree.Delete(middle);
        tree.Delete(body);
        for (int i = 0; i < 4; ++i)
            tree.AddChild(headings, Data(ItemKind::Property, "left", std::to_string(i)));
        CHECK_OUTLINE(model, tree);
        // All four new declarations show, none taken for the hidden width that was deleted.
        QCOMPARE(model.rowCount(model.index(headings)), int(headings->ChildCount()));

        tree.DeleteChildren(headings);
        CHECK_OUTLINE(model, tree);

        // Many insertions in one batch, mixed with the other edits.
        {
            // In one batch: 150 rules with two declarations each; every tenth rule's first
            // declaration hidden, the rules at 0, 30, 60, 90 and 120 hidden, the second
            // declaration deleted at 0, 40, 80 and 120, and a comment put before the heading rule
            // at every 25th.
            BatchUpdate batch(tree);
            ProjectItem* hiddenDeclaration = nullptr;
            for (int i = 0; i < 150; ++i) {
                ProjectItem* rule =
                    tree.AddChild(sheet, Data(ItemKind::Selector, ".b" + std::to_string(i)));
                tree.AddChild(rule, Data(ItemKind::Property, "color", "red"));
                tree.AddChild(rule, Data(ItemKind::Property, "top", std::to_string(i) + "px"));
                if (i % 10 == 0)
                    HideItem(project, rule->Child(0));
                // Rule 140's first declaration was hidden above, since 140 is a multiple of ten.
                if (i == 140)
                    hiddenDeclaration = rule->Child(0);
                if (i % 25 == 0)
                    tree.Insert(headings, InsertMode::Before, Data(ItemKind::Comment, "/* c */"));
                if (i % 30 == 0)
                    HideItem(project, rule);
                if (i % 40 == 0)
                    tree.Delete(rule->Child(1));
            }
            tree.Move(hiddenDeclaration, sheet, InsertMode::LastChild); // joins the new rules
            // With the hidden declaration now last, the second-last child is the rule .b149.
            tree.Delete(sheet->Child(sheet->ChildCount() - 2));
            tree.Move(sheet->LastChild(), headings, InsertMode::FirstChild);
            // Hidden and shown again inside the batch, the heading rule must end up shown with its
            // rows intact.
            HideItem(project, headings);
            ShowItem(project, headings);
        }
        CHECK_OUTLINE(model, tree);

        // After Clear the model has no rows, and the same tree can be filled again.
        tree.Clear();
        QCOMPARE(model.rowCount(), 0);
        ProjectItem* again = tree.AddChild(nullptr, Data(ItemKind::Directory, "/again/"));
        tree.AddChild(again, Data(ItemKind::StyleSheet, "a.css"));
        CHECK_OUTLINE(model, tree);
    }

    void batchAnnouncesEachRunOnce() {
        Project project;
        ProjectTree& tree = project.Tree();
        ProjectItem* sheet = tree.AddChild(nullptr, Data(ItemKind::StyleSheet, "/a.css"));
        ProjectTreeModel model(tree);
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

        // A parser appends rules and fills them: the view hears of the rules once.
        ParseStyleText(project, sheet, ManyRules(300, "p"));
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(inserted[0][0].value<QModelIndex>(), model.index(sheet));
        QCOMPARE(inserted[0][1].toInt(), 0);
        QCOMPARE(inserted[0][2].toInt(), 299);
        QCOMPARE(reset.count(), 0);
        CHECK_OUTLINE(model, tree);

        // Asked for during the batch, a new item is announced so that it can be selected.
        inserted.clear();
        {
            BatchUpdate batch(tree);
            ProjectItem* rule = tree.AddChild(sheet, Data(ItemKind::Selector, "em"));
            // Asking for an index during the batch makes the model announce the rule at once,
            // which is the one insertion counted so far.
            QModelIndex index = model.index(rule);
            QVERIFY(index.isValid());
            QCOMPARE(model.itemAt(index), rule);
            QCOMPARE(inserted.count(), 1);
            tree.AddChild(rule, Data(ItemKind::Property, "color", "red"));
            tree.AddChild(sheet, Data(ItemKind::Selector, "strong"));
            tree.Insert(sheet->Child(0), InsertMode::Before, Data(ItemKind::Selector, "b"));
        }
        // The three later additions each make a run of their own, one under em, one at the sheet's
        // end and one at row 0, so they add three notices to the first one.
        QCOMPARE(inserted.count(), 4);
        QCOMPARE(reset.count(), 0);
        CHECK_OUTLINE(model, tree);
    }

    void displayTexts_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("important");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QColor>("foreground");
        const QColor none;
        // The foreground colors the model is expected to use by default; the invalid color stands
        // for no foreground role at all.
        const QColor selector(0, 0, 255), comment(0, 128, 0);
        // A declaration shows as name, colon, space and value, with " ! important" appended when
        // flagged; an empty value keeps the trailing space.
        QTest::newRow("declaration")
            << int(ItemKind::Property) << QByteArray("margin") << QByteArray("0 auto") << false
            << QStringLiteral("margin: 0 auto") << none;
        QTest::newRow("important declaration")
            << int(ItemKind::Property) << QByteArray("color") << QByteArray("red") << true
            << QStringLiteral("color: red ! important") << none;
        QTest::newRow("declaration with an empty value")
            << int(ItemKind::Property) << QByteArray("content") << QByteArray() << false
            << QStringLiteral("content: ") << none;
        // A value held as Latin-1 bytes and one held as UTF-8 both show as their decoded text.
        QTest::newRow("Latin-1 value")
            << int(ItemKind::Property) << QByteArray("font-family")
            << QByteArray("Caf\xE9 Sans, serif") << false
            << QString::fromUtf8("font-family: Caf\xC3\xA9 Sans, serif") << none;
        QTest::newRow("UTF-8 value")
            << int(ItemKind::Property) << QByteArray("content") << QByteArray("\"\xE2\x80\x94\"")
            << false << QString::fromUtf8("content: \"\xE2\x80\x94\"") << none;
        QTest::newRow("rule") << int(ItemKind::Selector) << QByteArray("h1, .intro > p")
                              << QByteArray() << false << QStringLiteral("h1, .intro > p")
                              << selector;
        QTest::newRow("anonymous rule") << int(ItemKind::Selector) << QByteArray() << QByteArray()
                                        << false << QString() << selector;
        QTest::newRow("@media") << int(ItemKind::Media) << QByteArray("@media screen")
                                << QByteArray() << false << QStringLiteral("@media screen") << none;
        QTest::newRow("comment") << int(ItemKind::Comment) << QByteArray("/* note */")
                                 << QByteArray() << false << QStringLiteral("/* note */")
                                 << comment;
        QTest::newRow("at-statement")
            << int(ItemKind::AtRule) << QByteArray("@charset \"utf-8\"") << QByteArray() << false
            << QStringLiteral("@charset \"utf-8\"") << none;
        QTest::newRow("style sheet")
            << int(ItemKind::StyleSheet) << QByteArray("css/main.css") << QByteArray("p {}")
            << false << QStringLiteral("css/main.css") << none;
        QTest::newRow("@import item")
            << int(ItemKind::StyleSheet) << QByteArray("@import \"base.css\"") << QByteArray()
            << false << QStringLiteral("@import \"base.css\"") << none;
        QTest::newRow("document") << int(ItemKind::HTMLDocument) << QByteArray("index.html")
                                  << QByteArray("<html></html>") << false
                                  << QStringLiteral("index.html") << none;
        QTest::newRow("directory")
            << int(ItemKind::Directory) << QByteArray("/home/me/site/") << QByteArray() << false
            << QStringLiteral("/home/me/site/") << none;
    }
    void displayTexts() {
        QFETCH(int, kind);
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, value);
        QFETCH(bool, important);
        QFETCH(QString, shown);
        QFETCH(QColor, foreground);
        ProjectTree tree;
        // A single top-level item, so model.index(0, 0) is that item.
        CSSData data = Data(ItemKind(kind), name.toStdString(), value.toStdString(), important);
        data.ImageIndex = 7;
        ProjectItem* item = tree.AddChild(nullptr, std::move(data));
        ProjectTreeModel model(tree);
        QModelIndex index = model.index(0, 0);

        QCOMPARE(index.data(Qt::DisplayRole).toString(), shown);
        QCOMPARE(index.data(Qt::ToolTipRole).toString(), shown);
        QCOMPARE(index.data(Qt::ForegroundRole).value<QColor>(), foreground);
        QCOMPARE(index.data(Qt::ForegroundRole).isValid(), foreground.isValid());
        QCOMPARE(index.data(ProjectTreeModel::KindRole).toInt(), kind);
        QCOMPARE(index.data(ProjectTreeModel::ImportantRole).toBool(), important);
        QCOMPARE(index.data(ProjectTreeModel::ImageIndexRole).toInt(), 7);
        QCOMPARE(index.data(ProjectTreeModel::ItemPointerRole).value<quintptr>(), quintptr(item));
        // Name and value turn back into bytes through the encoding EncodingOf picks for the
        // original, and must come back unchanged.
        QCOMPARE(ToBytes(index.data(ProjectTreeModel::NameRole).toString(),
                         EncodingOf(name.toStdString())),
                 name.toStdString());
        QCOMPARE(ToBytes(index.data(ProjectTreeModel::ValueRole).toString(),
                         EncodingOf(value.toStdString())),
                 value.toStdString());
        // Rows can be selected and dragged but not edited or dropped on.
        QCOMPARE(model.flags(index),
                 Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled);
    }

    // Images are worked out once and kept; past the record's 16 bits (an icon list grown by
    // thousands of color swatches) the right one is still shown, worked out each time.
    void imagesAreKeptWhereTheyFit() {
        // Only color swatches give an image; asked counts how often the model looks one up.
        struct Swatches : IconLookup {
            int image = 0;
            int asked = 0;
            int IconIndexOf(std::string_view) override { return -1; }
            int SystemIconOf(const std::string&) override { return -1; }
            int ColorSwatchOf(Color, const std::string&) override {
                ++asked;
                return image;
            }
        } icons;
        // Index 12 is looked up once over two reads; 40000 is looked up again at each read, twice.
        for (int image : {12, 40000}) {
            ProjectTree tree;
            tree.AddChild(nullptr, Data(ItemKind::Property, "color", "#123456"));
            ProjectTreeModel model(tree);
            // The image is set after the lookup is attached but before any data is read, so the
            // first read sees it; asked starts at zero on each pass.
            model.setIconLookup(&icons);
            icons.image = image;
            icons.asked = 0;
            const QModelIndex index = model.index(0, 0);
            QCOMPARE(index.data(ProjectTreeModel::ImageIndexRole).toInt(), image);
            QCOMPARE(index.data(ProjectTreeModel::ImageIndexRole).toInt(), image);
            QCOMPARE(icons.asked, image == 12 ? 1 : 2);
        }
    }

    void latin1SheetIsShownDecoded() {
        Project project;
        ProjectItem* sheet =
            project.Tree().AddChild(nullptr, Data(ItemKind::StyleSheet, "/latin1.css"));
        ProjectTreeModel model(project.Tree());
        ParseStyleText(project, sheet, PLIMO_FIXTURES + "/latin1.css", ParseMode::Normal, true);
        QModelIndex sheetIndex = model.index(sheet);
        QVERIFY(model.rowCount(sheetIndex) > 2);
        // Row 0 is the fixture's leading comment, row 1 the body rule, and body's first row its
        // font-family declaration.
        QCOMPARE(model.index(0, 0, sheetIndex).data().toString(),
                 QString::fromUtf8("/* Feuille de style d'essai : caf\xC3\xA9, M\xC3\xBCnchen, "
                                   "\xC2\xA3 5, 20\xC2\xB0"
                                   "C */"));
        QModelIndex body = model.index(1, 0, sheetIndex);
        QCOMPARE(body.data().toString(), QStringLiteral("body"));
        QCOMPARE(model.index(0, 0, body).data().toString(),
                 QString::fromUtf8("font-family: Caf\xC3\xA9 Sans, Georgia, serif"));
    }

    void colorsCanBeReplaced() {
        ProjectTree tree;
        tree.AddChild(nullptr, Data(ItemKind::Selector, "p"));
        tree.AddChild(nullptr, Data(ItemKind::Comment, "/* c */"));
        ProjectTreeModel model(tree);
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy relayout(&model, &QAbstractItemModel::layoutChanged);
        // The first color goes to selectors; an invalid second color leaves comments with no
        // foreground role.
        model.setColors({QColor(Qt::darkRed), QColor()});
        QCOMPARE(relayout.count(), 1); // the view repaints every row
        QCOMPARE(model.index(0, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::darkRed));
        QVERIFY(!model.index(1, 0).data(Qt::ForegroundRole).isValid());
    }

    void hiddenItemsAreLeftOut() {
        // A tree that already holds hidden items when the model comes.
        Project project;
        ProjectTree& tree = project.Tree();
        ProjectItem* rule = tree.AddChild(nullptr, Data(ItemKind::Selector, "p"));
        ProjectItem* gone = tree.AddChild(nullptr, Data(ItemKind::Selector, "q"));
        std::vector<ProjectItem*> decls;
        for (const char* name : {"color", "margin", "padding", "border"})
            decls.push_back(tree.AddChild(rule, Data(ItemKind::Property, name, "0")));
        // The flags are set before the model exists, so it has to skip the hidden items from its
        // first row count on.
        decls[1]->Visible = false;
        gone->Visible = false;
        ProjectTreeModel model(tree);
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(model.rowCount(model.index(rule)), 3);
        // With margin hidden, padding is the second visible declaration, row 1.
        QCOMPARE(model.index(decls[2]).row(), 1);
        QVERIFY(!model.index(decls[1]).isValid());
        QVERIFY(!model.index(gone).isValid());

        // Rows below a hidden one move up; an index of a row that goes becomes invalid.
        QPersistentModelIndex padding(model.index(decls[2]));
        QPersistentModelIndex border(model.index(decls[3]));
        // Hiding color moves the rows below up by one; the persistent indexes follow.
        HideItem(project, decls[0]);
        QCOMPARE(padding.row(), 0);
        QCOMPARE(border.row(), 1);
        decls[2]->Visible = false; // the flag and its notice, without the helper
        tree.NotifyChanged(decls[2]);
        QVERIFY(!padding.isValid());
        QCOMPARE(border.row(), 0);

        // A flag changed without notice is heard of when the notice comes; the rows stay
        // consistent in between.
        decls[0]->Visible = true;
        tree.AddChild(rule, Data(ItemKind::Property, "top", "0"));
        tree.Delete(decls[3]);
        // Under the rule, margin and padding are hidden and border is deleted, so top is the only
        // row.
        QCOMPARE(model.rowCount(model.index(rule)), 1); // 'color' is not yet notified
        QCOMPARE(model.index(0, 0, model.index(rule)).data().toString(), QStringLiteral("top: 0"));
        tree.NotifyChanged(decls[0]);
        ShowItem(project, decls[1]);
        ShowItem(project, gone);
        CHECK_OUTLINE(model, tree);
        // Once notified, color shows again; with margin shown as well the rule has three rows and
        // margin is row 1.
        QCOMPARE(model.rowCount(model.index(rule)), 3);
        QCOMPARE(model.index(decls[1]).row(), 1);
        QCOMPARE(model.rowCount(), 2);
    }

    void largeParentMapsRowsBothWays() {
        Project project;
        ProjectTree& tree = project.Tree();
        ProjectItem* rule = tree.AddChild(nullptr, Data(ItemKind::Selector, "p"));
        ProjectTreeModel model(tree);
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        const int count = 50000;
        {
            // One batch for all 50000 declarations; the four hidden afterwards leave 49996 rows.
            BatchUpdate batch(tree);
            for (int i = 0; i < count; ++i)
                tree.AddChild(rule, Data(ItemKind::Property, "top", std::to_string(i)));
        }
        for (int hidden : {0, 1, 25000, count - 1})
            HideItem(project, rule->Child(std::size_t(hidden)));
        QModelIndex ruleIndex = model.index(rule);
        QCOMPARE(model.rowCount(ruleIndex), count - 4);

        int row = 0;
        bool allMapped = true;
        // Every child is checked both ways, from item to index and from row back to item.
        for (int i = 0; i < count; ++i) {
            ProjectItem* item = rule->Child(std::size_t(i));
            QModelIndex index = model.index(item);
            if (!item->Visible) {
                allMapped = allMapped && !index.isValid();
                continue;
            }
            allMapped = allMapped && index.row() == row && index.parent() == ruleIndex &&
                        model.itemAt(model.index(row, 0, ruleIndex)) == item;
            ++row;
        }
        QVERIFY(allMapped);

        ShowItem(project, rule->Child(25000));
        // Two hidden rows, 0 and 1, come before child 25000, so it shows at row 24998.
        QCOMPARE(model.index(24998, 0, ruleIndex).data().toString(), QStringLiteral("top: 25000"));
        tree.Insert(rule->Child(10), InsertMode::Before, Data(ItemKind::Property, "left", "1"));
        // The new declaration takes child 10's place; children 0 and 1 are hidden, so its row is
        // 8.
        QCOMPARE(model.index(8, 0, ruleIndex).data().toString(), QStringLiteral("left: 1"));
        // The last child, the old child 49999, is still hidden and has no index.
        QCOMPARE(model.index(rule->LastChild()), QModelIndex());
        // After the insertion, child 49999 is the last visible one and must fill the last row.
        QCOMPARE(model.itemAt(model.index(model.rowCount(ruleIndex) - 1, 0, ruleIndex)),
                 rule->Child(std::size_t(count - 1)));
    }

    void lazyFileIsExpandedThroughTheHook() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QFile css(folder.filePath(QStringLiteral("a.css")));
        QVERIFY(css.open(QIODevice::WriteOnly));
        css.write("p { color: red }\nh1 { margin-top: 0 }\n");
        css.close();

        Project project;
        ProjectItem* dir = AddRootDirectory(project, folder.path().toStdString());
        ProjectItem* file =
            AddFileItem(project, "a.css", dir, InsertMode::LastChild, ItemKind::StyleSheet);
        // The file is marked as having children but is not yet read.
        QVERIFY(file->HasChildrenMark);
        ProjectTreeModel model(project.Tree());
        QTreeView view;
        view.setModel(&model);
        QModelIndex index = model.index(file);

        // Before loading: an expand button, no rows, and nothing to load it with.
        QVERIFY(model.hasChildren(index));
        QCOMPARE(model.rowCount(index), 0);
        QVERIFY(model.canFetchMore(index));
        // With no hook set, fetchMore reads nothing and the file stays unread.
        model.fetchMore(index);
        QCOMPARE(model.rowCount(index), 0);
        QVERIFY(!file->ContentLoaded);

        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        std::vector<ProjectItem*> asked;
        model.setFetchMoreHook([&](ProjectItem* item) {
            asked.push_back(item);
            LoadFileItem(project, item);
        });
        // Expanding the file in the view makes the model fetch through the hook, once, for this
        // file only.
        view.expand(model.index(dir));
        view.expand(index);
        QCoreApplication::processEvents();
        QCOMPARE(asked, std::vector<ProjectItem*>{file});
        QCOMPARE(model.rowCount(index), 2);
        // Once read, the file has its two rules and nothing left to fetch.
        QVERIFY(!model.canFetchMore(index));
        QCOMPARE(model.index(1, 0, index).data().toString(), QStringLiteral("h1"));

        // A file read and found empty shows no expand button any more.
        project.Tree().DeleteChildren(file);
        // A read file with no children shows no expand button.
        QVERIFY(!model.hasChildren(index));
    }

    void siteLoadsThroughTheTester() {
        // The tester expands every item it walks: each file is read while the walk is on
        // and the rows of the files that one read adds are walked and read in turn.
        Project project;
        ProjectTreeModel model(project.Tree());
        std::vector<std::string> reads;
        model.setFetchMoreHook([&](ProjectItem* item) {
            reads.push_back(item->Name());
            LoadFileItem(project, item);
        });
        AddPaths(project, {PLIMO_FIXTURES + "/site/index.html"}, nullptr);
        // Adding the page reads nothing through the hook before anything walks the model.
        QVERIFY(reads.empty());
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Opening the page read it; the files it refers to wait for their expansion.
        std::sort(reads.begin(), reads.end());
        QCOMPARE(reads, (std::vector<std::string>{"@import \"css/extra.css\"",
                                                  "@import \"parts/base.css\"", "css/main.css",
                                                  "frame.html"}));
        // Each item marked as having children has been read by the time the walk ends.
        bool allRead = true;
        project.Tree().Walk([&](const ProjectItem* item) {
            allRead = allRead && (!item->HasChildrenMark || item->ContentLoaded);
            return true;
        });
        QVERIFY(allRead);
        CHECK_OUTLINE(model, project.Tree());
    }

    void largeSheetInATreeView() {
        Project project;
        ProjectTree& tree = project.Tree();
        ProjectItem* dir = tree.AddChild(nullptr, Data(ItemKind::Directory, "/big/"));
        ProjectItem* sheet = tree.AddChild(dir, Data(ItemKind::StyleSheet, "big.css"));
        // Before the large parse the sheet holds only the html rule, expanded and current in the
        // view.
        ParseStyleText(project, sheet, "html { color: black }");
        ProjectTreeModel model(tree);
        QTreeView view;
        view.setModel(&model);
        view.resize(400, 300);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.expand(model.index(dir));
        view.expand(model.index(sheet));
        view.setCurrentIndex(model.index(sheet->Child(0)));
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);

        // The 20000 rules are appended after html in one notice; the sheet stays expanded and html
        // stays current.
        ParseStyleText(project, sheet, ManyRules(20000, "r"));
        QCoreApplication::processEvents();
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(model.rowCount(model.index(sheet)), 20001);
        QVERIFY(view.isExpanded(model.index(sheet)));
        QCOMPARE(view.currentIndex(), model.index(sheet->Child(0)));

        QModelIndex last = model.index(sheet->LastChild());
        view.scrollTo(last);
        QCoreApplication::processEvents();
        // After scrolling, the point at the last row's center finds that row, so the view has laid
        // out all 20001 rows.
        QCOMPARE(view.indexAt(view.visualRect(last).center()), last);
        QCOMPARE(last.data().toString(), QStringLiteral(".r19999"));

        // The tester walks the whole model once more.
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Clear runs while the tester is still attached, so the model's notices for it are checked
        // too.
        tree.Clear();
        QCoreApplication::processEvents();
        QCOMPARE(model.rowCount(), 0);
    }

    void stopsObservingWhenDestroyed() {
        ProjectTree tree;
        auto model = std::make_unique<ProjectTreeModel>(tree);
        tree.AddChild(nullptr, Data(ItemKind::Directory, "/a/"));
        // The tree is edited after the model is gone: an addition, a visibility notice and a
        // Clear. A second model on the cleared tree then shows no rows.
        model.reset();
        ProjectItem* b = tree.AddChild(nullptr, Data(ItemKind::Directory, "/b/"));
        b->Visible = false;
        tree.NotifyChanged(b);
        tree.Clear();
        ProjectTreeModel again(tree);
        QCOMPARE(again.rowCount(), 0);
    }
};

QTEST_MAIN(ProjectTreeModelTest)
#include "ProjectTreeModelTest.moc"
