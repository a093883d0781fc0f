/*
 * Tests a Qt item model that mirrors a theme tree: its structure, the roles each node shows, check
 * marks and caption edits passed to the session core, change signals held back during batches,
 * colors, and the loading of the shipped themes. Helpers compare the model with the tree
 * recursively, test whether a dataChanged emission covered an index, and flatten project rules
 * into one-line strings. Many tests attach QAbstractItemModelTester, which checks the model's
 * consistency after every signal. Tests that need the core use a World from the support code and
 * get their model from its Watch call; the others build a bare ThemeTree and model.
 */
#include "gui/themes/ThemeTreeModel.h"

#include "core/app/Session.h"
#include "core/app/ThemeChecks.h"
#include "core/app/ThemeCommands.h"
#include "core/app/ThemeWiring.h"
#include "core/engine/StringUtils.h"
#include "core/project/EditOperations.h"
#include "core/project/ItemImages.h"
#include "core/project/StyleTextParser.h"
#include "core/themes/ThemeFiles.h"
#include "gui/common/TextCodec.h"
#include "support/ScriptedUi.h"
#include "support/ThemeBuilders.h"
#include "support/ThemeWorld.h"

#include <QAbstractItemModelTester>
#include <QBrush>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <string>

using namespace plimo;
using namespace plimo::test;

using plimo::test::World;

namespace {

// Where the model and the tree differ below a parent, in words; empty when they agree.
QString Mismatch(const ThemeTreeModel& model, const ThemeTree& tree, const ThemeNode* parent) {
    // For a null parent this is the invalid root index, which is why only a real parent without an
    // index counts as a mismatch.
    const QModelIndex at = model.index(parent);
    if (parent && !at.isValid())
        return "no index for " + FromBytes(parent->Caption());
    const std::size_t count = tree.ChildCountOf(parent);
    // Row counts are compared before the loop, so the loop only asks for rows the model claims to
    // have.
    if (model.rowCount(at) != int(count))
        return QString("%1 rows below %2, the tree has %3")
            .arg(model.rowCount(at))
            .arg(parent ? FromBytes(parent->Caption()) : "the top level")
            .arg(count);
    for (std::size_t i = 0; i < count; ++i) {
        const ThemeNode* node = tree.ChildOf(parent, i);
        const QModelIndex row = model.index(int(i), 0, at);
        // Checks both directions of the lookup and the parent link, so an index that resolves to
        // the right node but points to a stale parent is still caught.
        if (model.nodeAt(row) != node || model.index(node) != row || model.parent(row) != at)
            return "row " + QString::number(i) + " is not " + FromBytes(node->Caption());
        // The shown text must be the caption as FromBytes decodes it, so encoding handling is
        // checked on every row as well.
        if (row.data().toString() != FromBytes(node->Caption()))
            return "row " + QString::number(i) + " shows " + row.data().toString();
        // Recurses depth first and stops at the first difference, so the message names the
        // shallowest-first failing node.
        if (QString deeper = Mismatch(model, tree, node); !deeper.isEmpty())
            return deeper;
    }
    return {};
}

// The do/while(false) wrapper lets the macro stand as a single statement after an if. QVERIFY2
// returns from the calling slot on failure, so the macro only works inside a void test function.
// The mismatch text becomes the failure message.
#define VERIFY_MIRRORS(model, tree)                                                                \
    do {                                                                                           \
        const QString mismatch = Mismatch(model, tree, nullptr);                                   \
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));                                        \
    } while (false)

// The check mark of a node as the view reads it.
QVariant Mark(const ThemeTreeModel& model, const ThemeNode* node) {
    // A node the model does not know gives an invalid index, so the result is an invalid QVariant
    // rather than an unchecked mark.
    return model.index(node).data(Qt::CheckStateRole);
}

// Whether any dataChanged emission covered the index.
bool Announced(const QSignalSpy& spy, const QModelIndex& index) {
    // Each spy entry holds the signal arguments: top-left, bottom-right, roles. Only rows under
    // the same parent are compared and columns are ignored. For example, an emission for rows 1 to
    // 3 under a group covers row 2 of that group but no row of another group.
    for (const QList<QVariant>& args : spy) {
        const QModelIndex first = args.at(0).toModelIndex();
        const QModelIndex last = args.at(1).toModelIndex();
        if (first.parent() == index.parent() && first.row() <= index.row() &&
            index.row() <= last.row())
            return true;
    }
    return false;
}

// The visible declarations of a rule, in one line: «color: red; margin: 0;».
std::string Declarations(const ProjectItem* rule) {
    std::string out;
    // Children with Visible false are skipped, so a declaration that was hidden rather than
    // removed does not appear. Property children named color and margin with values red and 0 give
    // «color: red; margin: 0;».
    rule->ForEachChild([&](const ProjectItem* c) {
        if (c->Visible && c->Kind() == ItemKind::Property)
            out += (out.empty() ? "" : " ") + c->Name() + ": " + c->Data.Value + ";";
    });
    return out;
}

// The visible rules of a style, in one line.
std::string Rules(const ProjectItem* style) {
    std::string out;
    // Hidden selectors are left out the same way, and names are joined with ", ", for example «a,
    // a:hover».
    style->ForEachChild([&](const ProjectItem* c) {
        if (c->Visible && c->Kind() == ItemKind::Selector)
            out += (out.empty() ? "" : ", ") + c->Name();
    });
    return out;
}

// Looks only at direct children and returns the first selector whose name matches exactly, or
// nullptr when there is none.
ProjectItem* RuleNamed(const ProjectItem* style, const std::string& selector) {
    for (std::size_t i = 0; i < style->ChildCount(); ++i)
        if (style->Child(i)->Kind() == ItemKind::Selector && style->Child(i)->Name() == selector)
            return style->Child(i);
    return nullptr;
}

// Icons by name as the icon list would give them.
class Icons : public IconLookup {
public:
    // Only the name "color" has an icon (7). Every other name gives -1, which lets the image test
    // tell a looked-up result from a value already stored on the node.
    int IconIndexOf(std::string_view name) override { return name == "color" ? 7 : -1; }
    int SystemIconOf(const std::string&) override { return -1; }
    // Every color gets the same swatch index, whatever the color or name.
    int ColorSwatchOf(Color, const std::string&) override { return 40; }
};

// The program folder points at the shipped data while a test reads it.
class ProgramFolderAt {
public:
    // The current folder is saved before it is replaced, and the destructor puts it back. A
    // QVERIFY that fails and returns early from the test therefore still restores it, which the
    // final check of the shipped-theme test relies on.
    explicit ProgramFolderAt(const std::string& folder) : m_saved(ProgramFolder()) {
        SetProgramFolder(folder);
    }
    ~ProgramFolderAt() { SetProgramFolder(m_saved); }

private:
    std::string m_saved;
};

// The expected foreground in the data table: no color role, the selector color or the property
// color of ThemeTreeColors.
enum Foreground { NoColor, SelectorColor, PropertyColor };

} // namespace

// Declared in this .cpp with Q_OBJECT, so the .moc include at the end is needed for the private
// slots to run as tests.
class ThemeTreeModelTest : public QObject {
    Q_OBJECT
private slots:
    // --- what a node shows

    void marksColorsAndFlagsFollowTheKind_data() {
        // Enums are stored as ints so that the table needs no metatype registration. The mark is a
        // QVariant because an invalid variant stands for "no check role at all".
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("state");
        QTest::addColumn<QVariant>("mark");
        QTest::addColumn<int>("foreground");
        auto row = [](const char* name, ThemeKind kind, CheckType type, CheckState state,
                      QVariant mark, Foreground foreground) {
            QTest::newRow(name) << int(kind) << int(type) << int(state) << mark << int(foreground);
        };
        // Plain items (CheckType::None) must give an invalid variant, not Qt::Unchecked.
        const QVariant none;
        const QVariant unchecked(int(Qt::Unchecked));
        const QVariant checked(int(Qt::Checked));
        const QVariant partly(int(Qt::PartiallyChecked));
        // Across the table, only CheckBox items get a color: the selector color under Selectors
        // and the property color under Properties and Values. TriState groups and RadioButton
        // values stay uncolored, and CheckState::Mixed shows as Qt::PartiallyChecked.
        row("selector group, mixed", ThemeKind::Selectors, CheckType::TriState, CheckState::Mixed,
            partly, NoColor);
        row("selector, checked", ThemeKind::Selectors, CheckType::CheckBox, CheckState::Checked,
            checked, SelectorColor);
        row("selector tree, plain item", ThemeKind::Selectors, CheckType::None,
            CheckState::Unchecked, none, NoColor);
        row("property group, unchecked", ThemeKind::Properties, CheckType::TriState,
            CheckState::Unchecked, unchecked, NoColor);
        row("property, unchecked", ThemeKind::Properties, CheckType::CheckBox,
            CheckState::Unchecked, unchecked, PropertyColor);
        row("property value, marked", ThemeKind::Properties, CheckType::RadioButton,
            CheckState::Checked, checked, NoColor);
        row("property tree, plain item", ThemeKind::Properties, CheckType::None,
            CheckState::Unchecked, none, NoColor);
        row("value-set property, checked", ThemeKind::Values, CheckType::CheckBox,
            CheckState::Checked, checked, PropertyColor);
        row("value-set value, unmarked", ThemeKind::Values, CheckType::RadioButton,
            CheckState::Unchecked, unchecked, NoColor);
        row("value-set group, checked", ThemeKind::Values, CheckType::TriState, CheckState::Checked,
            checked, NoColor);
    }
    void marksColorsAndFlagsFollowTheKind() {
        QFETCH(int, kind);
        QFETCH(int, type);
        QFETCH(int, state);
        QFETCH(QVariant, mark);
        QFETCH(int, foreground);
        ThemeTree tree{ThemeKind(kind)};
        ThemeTreeModel model(tree);
        // The tester is attached before any node is added, so every insert below is checked as it
        // is announced.
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        ThemeNode* node = Add(tree, Theme(tree, "Basic"), "item", CheckType(type));
        // The state is set directly on the tree; the model has to pick it up through the tree's
        // events.
        tree.SetState(node, CheckState(state));
        const QModelIndex at = model.index(node);

        QCOMPARE(at.data(Qt::CheckStateRole), mark);
        QCOMPARE(at.data(ThemeTreeModel::CheckTypeRole).toInt(), type);
        const ThemeTreeColors colors;
        // Picks the expected color from the default ThemeTreeColors. For example, the row
        // "property, unchecked" has PropertyColor and expects colors.property.
        const QVariant expected = foreground == SelectorColor   ? QVariant(colors.selector)
                                  : foreground == PropertyColor ? QVariant(colors.property)
                                                                : QVariant();
        QCOMPARE(at.data(Qt::ForegroundRole), expected);
        // The delegate paints the caption with the brush it makes of the color.
        if (expected.isValid())
            QCOMPARE(qvariant_cast<QBrush>(at.data(Qt::ForegroundRole)).color(),
                     expected.value<QColor>());

        const Qt::ItemFlags flags = model.flags(at);
        // Only nodes with a check type are user-checkable. Neither tristate flag is ever set, so
        // Qt does not cycle or compute partial marks itself; partial marks come only from the
        // tree's state.
        QCOMPARE(flags.testFlag(Qt::ItemIsUserCheckable), CheckType(type) != CheckType::None);
        QVERIFY(!flags.testFlag(Qt::ItemIsAutoTristate));
        QVERIFY(!flags.testFlag(Qt::ItemIsUserTristate));
        for (Qt::ItemFlag flag : {Qt::ItemIsSelectable, Qt::ItemIsEnabled, Qt::ItemIsEditable,
                                  Qt::ItemIsDragEnabled, Qt::ItemIsDropEnabled})
            QVERIFY2(flags.testFlag(flag), qPrintable(QString::number(flag)));
        // The invalid root index must accept drops too, so nodes can be dropped at the top level.
        QVERIFY(
            model.flags(QModelIndex()).testFlag(Qt::ItemIsDropEnabled)); // drops at the top level
    }

    void captionValuesAndNodeAreShown() {
        ThemeTree tree{ThemeKind::Properties};
        ThemeTreeModel model(tree);
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        ThemeNode* theme = Theme(tree, "Typography");
        ThemeNode* font = Item(tree, theme, "font-family");
        font->Data.Values = "Font families";
        ThemeNode* latin1 = Value(tree, font, "Caf\xE9 Sans"); // from a Latin-1 theme file
        ThemeNode* utf8 = Value(tree, font, "\xC3\x89tude");

        const QModelIndex at = model.index(font);
        QCOMPARE(at.data().toString(), QString("font-family"));
        QCOMPARE(at.data(Qt::EditRole).toString(), QString("font-family"));
        QCOMPARE(at.data(ThemeTreeModel::ValuesRole).toString(), QString("Font families"));
        // A node without Values gives an empty string, not an invalid variant.
        QCOMPARE(model.index(theme).data(ThemeTreeModel::ValuesRole).toString(), QString());
        // NodePointerRole carries the node's address as a quintptr.
        QCOMPARE(at.data(ThemeTreeModel::NodePointerRole).value<quintptr>(), quintptr(font));
        QCOMPARE(model.index(latin1).data().toString(), QString::fromUtf8("Caf\xC3\xA9 Sans"));
        QCOMPARE(model.index(utf8).data().toString(), QString::fromUtf8("\xC3\x89tude"));
    }

    void imagesAreWorkedOutOnDisplayWithALookup() {
        ThemeTree tree{ThemeKind::Properties};
        ThemeTreeModel model(tree);
        ThemeNode* color = Item(tree, Theme(tree, "Basic"), "color");
        ThemeNode* margin = Item(tree, color->Parent(), "margin");
        // -2 is the image index a node starts with. Without a lookup the model leaves it
        // unchanged.
        QCOMPARE(model.index(color).data(ThemeTreeModel::ImageIndexRole).toInt(), -2);

        Icons icons;
        model.setIconLookup(&icons);
        // The first display with a lookup asks Icons and stores the answer in the node's data.
        QCOMPARE(model.index(color).data(ThemeTreeModel::ImageIndexRole).toInt(), 7);
        QCOMPARE(color->Data.ImageIndex, 7); // kept for the next display
        // margin is unknown to Icons, so the lookup gives -1.
        QCOMPARE(model.index(margin).data(ThemeTreeModel::ImageIndexRole).toInt(), -1);
        margin->Data.ImageIndex = 3; // worked out before: not looked up again
        QCOMPARE(model.index(margin).data(ThemeTreeModel::ImageIndexRole).toInt(), 3);
    }

    // --- checks: the model forwards, the core decides, the tree's events come back

    void propertyChecksChangeTheRuleAndComeBack() {
        World w;
        ThemeTree& space = w.session.SpaceTree();
        // The model comes from the World and is tied to the session's property tree, unlike the
        // bare models built by hand elsewhere.
        ThemeTreeModel& model = w.Watch(ThemeKind::Properties);
        ThemeNode* theme = Theme(space, "Basic");
        ThemeNode* text = Group(space, theme, "Text");
        ThemeNode* color = Item(space, text, "color");
        ThemeNode* red = Value(space, color, "red");
        Value(space, color, "blue");
        ThemeNode* weight = Item(space, text, "font-weight");
        ThemeNode* bold = Value(space, weight, "bold");
        Value(space, weight, "normal");
        ThemeNode* box = Group(space, theme, "Box");
        ThemeNode* margin = Item(space, box, "margin");
        Value(space, margin, "0");
        Value(space, margin, "auto");

        // Creating the style from text triggers the synchronisation, so the marks below are
        // expected without any further call.
        ProjectItem* style = w.Style("a { color: red }");
        ProjectItem* rule = RuleNamed(style, "a");
        QVERIFY(rule);
        // The synchronisation marks what the rule holds.
        QCOMPARE(Mark(model, color), QVariant(int(Qt::Checked)));
        QCOMPARE(Mark(model, red), QVariant(int(Qt::Checked)));
        // Text is partly checked because color is in the rule but font-weight is not. Box is
        // unchecked because no margin declaration exists yet.
        QCOMPARE(Mark(model, text), QVariant(int(Qt::PartiallyChecked)));
        QCOMPARE(Mark(model, box), QVariant(int(Qt::Unchecked)));
        // ... and the property document theme lists it.
        ThemeNode* document = TopLevel(space, "style1.css");
        QVERIFY(document);
        QVERIFY(model.index(document).isValid());
        VERIFY_MIRRORS(model, space);

        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        // The check goes through the core, which adds margin with the value 0, the first value
        // listed under margin in the tree. Box becomes Checked because margin is its only item.
        QVERIFY(model.setData(model.index(margin), Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(Declarations(rule), "color: red; margin: 0;");
        QCOMPARE(Mark(model, margin), QVariant(int(Qt::Checked)));
        QCOMPARE(Mark(model, box), QVariant(int(Qt::Checked)));
        QVERIFY(Announced(changed, model.index(margin)));
        QVERIFY(Announced(changed, model.index(box)));

        changed.clear();
        // Unchecking color leaves Text with no checked item, so Text drops from partly checked to
        // unchecked.
        QVERIFY(model.setData(model.index(color), Qt::Unchecked, Qt::CheckStateRole));
        QCOMPARE(Declarations(rule), "margin: 0;");
        QCOMPARE(Mark(model, color), QVariant(int(Qt::Unchecked)));
        QCOMPARE(Mark(model, text), QVariant(int(Qt::Unchecked)));
        QVERIFY(Announced(changed, model.index(text)));

        // Marking a value sets its property, adding the declaration.
        QVERIFY(model.setData(model.index(bold), Qt::Checked, Qt::CheckStateRole));
        // The new declaration is appended after the existing visible ones.
        QCOMPARE(Declarations(rule), "margin: 0; font-weight: bold;");
        QCOMPARE(Mark(model, weight), QVariant(int(Qt::Checked)));
        QCOMPARE(Mark(model, bold), QVariant(int(Qt::Checked)));
        QCOMPARE(Mark(model, text), QVariant(int(Qt::PartiallyChecked)));

        // A click on a mixed group checks it: the hidden declaration comes back as it was.
        QVERIFY(model.setData(model.index(text), Qt::Checked, Qt::CheckStateRole));
        // color: red reappears before margin, in its old place. This shows that unchecking hid the
        // declaration rather than deleting it, since Declarations skips hidden children.
        QCOMPARE(Declarations(rule), "color: red; margin: 0; font-weight: bold;");
        QCOMPARE(Mark(model, text), QVariant(int(Qt::Checked)));
        // With both Text and Box now checked, the theme itself becomes Checked.
        QCOMPARE(Mark(model, theme), QVariant(int(Qt::Checked)));
        VERIFY_MIRRORS(model, space);
        // No unexpected call reached the scripted UI during the whole sequence.
        QCOMPARE(w.ui.unexpected, 0);
    }

    void selectorChecksAddAndHideRules() {
        World w;
        ThemeTree& selectors = w.session.SelectorTree();
        ThemeTreeModel& model = w.Watch(ThemeKind::Selectors);
        ThemeNode* links = Group(selectors, Theme(selectors, "Basic"), "Links");
        ThemeNode* a = Item(selectors, links, "a");
        ThemeNode* hover = Item(selectors, links, "a:hover");

        ProjectItem* style = w.Style("a { color: red }");
        QCOMPARE(Mark(model, a), QVariant(int(Qt::Checked)));
        // Links is partly checked because only a, not a:hover, is a rule of the style.
        QCOMPARE(Mark(model, links), QVariant(int(Qt::PartiallyChecked)));

        QVERIFY(model.setData(model.index(hover), Qt::Checked, Qt::CheckStateRole));
        // Checking a selector adds a rule with that name after the existing ones.
        QCOMPARE(Rules(style), "a, a:hover");
        QCOMPARE(Mark(model, hover), QVariant(int(Qt::Checked)));
        QCOMPARE(Mark(model, links), QVariant(int(Qt::Checked)));

        QVERIFY(model.setData(model.index(a), Qt::Unchecked, Qt::CheckStateRole));
        // Unchecking a hides its rule; Rules skips hidden children, so only a:hover is listed.
        QCOMPARE(Rules(style), "a:hover");
        QCOMPARE(Mark(model, a), QVariant(int(Qt::Unchecked)));
        // The new rule went into the selector document theme too.
        ThemeNode* document = TopLevel(selectors, "style1.css");
        QVERIFY(document);
        VERIFY_MIRRORS(model, selectors);
        QCOMPARE(w.ui.unexpected, 0);
    }

    void refusedChecksReportFalseAndChangeNothing() {
        World w;
        ThemeTree& space = w.session.SpaceTree();
        ThemeTreeModel& model = w.Watch(ThemeKind::Properties);
        ThemeNode* theme = Theme(space, "Basic");
        ThemeNode* color = Item(space, theme, "color");
        ThemeNode* red = Value(space, color, "red");
        ThemeNode* note = Add(space, theme, "note", CheckType::None);
        ProjectItem* style = w.Style("a { color: red }");
        ProjectItem* rule = RuleNamed(style, "a");

        // A radio button is not unmarked by a click; the core refuses.
        QVERIFY(!model.setData(model.index(red), Qt::Unchecked, Qt::CheckStateRole));
        QCOMPARE(w.checkRequests, 1);
        // A plain item has no mark to set: the request does not reach the core.
        QVERIFY(!model.setData(model.index(note), Qt::Checked, Qt::CheckStateRole));
        QVERIFY(!model.setData(model.index(color), QVariant(), Qt::CheckStateRole));
        QCOMPARE(w.checkRequests, 1);
        QCOMPARE(Declarations(rule), "color: red;");
        QCOMPARE(Mark(model, red), QVariant(int(Qt::Checked)));

        // Without a hook nothing is taken.
        ThemeTreeModel bare(space);
        QVERIFY(!bare.setData(bare.index(color), Qt::Unchecked, Qt::CheckStateRole));
        QVERIFY(!bare.setData(bare.index(color), "margin", Qt::EditRole));
        QVERIFY(!bare.setData(bare.index(color), "margin", Qt::DisplayRole));
        QCOMPARE(Declarations(rule), "color: red;");
        QCOMPARE(color->Caption(), "color");
    }

    // --- the caption editor

    void captionEditsReachTheCoreEncodedLikeTheCaption_data() {
        // Columns are the caption as stored bytes, the text the user types, and the bytes the
        // caption hook must receive.
        QTest::addColumn<QByteArray>("caption");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("received");
        // Surrounding spaces reach the hook untouched; trimming is left to the core.
        QTest::newRow("ascii") << QByteArray("colr") << QString("  color ")
                               << QByteArray("  color ");
        QTest::newRow("utf-8 caption")
            << QByteArray("\xC3\xA9t\xC3\xA9") << QString::fromUtf8("\xC3\xA9t\xC3\xA9 2")
            << QByteArray("\xC3\xA9t\xC3\xA9 2");
        // A caption stored in Latin-1 gets the typed text encoded back to Latin-1 when it fits.
        QTest::newRow("latin-1 caption")
            << QByteArray("Caf\xE9") << QString::fromUtf8("Caf\xC3\xA9 Sans")
            << QByteArray("Caf\xE9 Sans");
        // When the typed text cannot be written in Latin-1, the hook receives UTF-8 instead.
        QTest::newRow("latin-1 caption, text beyond latin-1")
            << QByteArray("Caf\xE9") << QString::fromUtf8("Caf\xC3\xA9 \xE2\x86\x92")
            << QByteArray("Caf\xC3\xA9 \xE2\x86\x92");
    }
    void captionEditsReachTheCoreEncodedLikeTheCaption() {
        QFETCH(QByteArray, caption);
        QFETCH(QString, typed);
        QFETCH(QByteArray, received);
        World w;
        ThemeTree& space = w.session.SpaceTree();
        ThemeTreeModel& model = w.Watch(ThemeKind::Properties);
        ThemeNode* node = Item(space, Theme(space, "Basic"), caption.toStdString());
        std::string got;
        ThemeNode* gotNode = nullptr;
        // The hook records what it received, then hands the edit to the core. The last argument
        // tells the core whether the text differs from the current caption.
        model.setCaptionHook([&](ThemeNode* edited, const std::string& text) {
            gotNode = edited;
            got = text;
            EndCaptionEdit(w.session, ThemeKind::Properties, edited, text,
                           text != edited->Caption());
        });
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

        // The model only converts the text and calls the hook; the caption change itself is made
        // by the core through EndCaptionEdit.
        QVERIFY(model.setData(model.index(node), typed, Qt::EditRole));
        QCOMPARE(gotNode, node);
        QCOMPARE(QByteArray::fromStdString(got), received);
        // The core trims and takes the caption; the view hears of it.
        QCOMPARE(QByteArray::fromStdString(node->Caption()), received.trimmed());
        QCOMPARE(model.index(node).data().toString(), typed.trimmed());
        QVERIFY(Announced(changed, model.index(node)));
    }

    // --- structure

    void structureChangesKeepTheModelInStep() {
        ThemeTree tree{ThemeKind::Properties};
        ThemeTreeModel model(tree);
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        ThemeNode* a = Theme(tree, "A");
        ThemeNode* g1 = Group(tree, a, "G1");
        ThemeNode* p1 = Item(tree, g1, "p1");
        ThemeNode* p2 = Item(tree, g1, "p2");
        ThemeNode* p3 = Item(tree, g1, "p3");
        ThemeNode* p4 = Item(tree, g1, "p4");
        Value(tree, p3, "v1");
        ThemeNode* g2 = Group(tree, a, "G2");
        ThemeNode* q1 = Item(tree, g2, "q1");
        ThemeNode* q2 = Item(tree, g2, "q2");
        ThemeNode* b = Theme(tree, "B");
        VERIFY_MIRRORS(model, tree);

        // Persistent indexes follow their rows through the changes below, as the model must report
        // each removal and move.
        QPersistentModelIndex third(model.index(p3));
        QPersistentModelIndex second(model.index(p2));
        // Removing p2 must invalidate its index and shift p3 from row 2 to row 1.
        tree.Delete(p2);
        QVERIFY(!second.isValid());
        QCOMPARE(third.row(), 1);
        QCOMPARE(model.nodeAt(third), p3);
        VERIFY_MIRRORS(model, tree);

        struct Step {
            const char* name;
            ThemeNode* node;
            ThemeNode* relative;
            AttachMode mode;
        };
        // The steps run in order and each depends on the ones before. p4 goes into G2 ahead of q1.
        // G2 moves under B. q2 goes to the top level ahead of A. p1, already first in G1, stays
        // first, then goes after p3. The last two moves, into a descendant and onto itself, must
        // leave the tree and the model unchanged.
        const Step steps[] = {
            {"into another group, before a node", p4, q1, AttachMode::Before},
            {"a group below another theme", g2, b, AttachMode::LastChild},
            {"to the top level", q2, a, AttachMode::Before},
            {"first child", p1, g1, AttachMode::FirstChild},
            {"after the last sibling", p1, p3, AttachMode::After},
            {"into itself (refused)", a, p3, AttachMode::LastChild},
            {"onto itself (refused)", g1, g1, AttachMode::After},
        };
        for (const Step& step : steps) {
            tree.Move(step.node, step.relative, step.mode);
            const QString mismatch = Mismatch(model, tree, nullptr);
            QVERIFY2(mismatch.isEmpty(), qPrintable(QString(step.name) + ": " + mismatch));
        }
        QVERIFY(!q2->Parent());
        QCOMPARE(g2->Parent(), b);
        // p3 stayed in G1 throughout, now at row 0, and the persistent index still points at it.
        QCOMPARE(model.nodeAt(third), p3); // moves elsewhere keep it pointing at its node

        // Removes p3 with its value and p1, so the persistent index to p3 becomes invalid.
        tree.DeleteChildren(g1);
        QVERIFY(!third.isValid());
        QCOMPARE(model.rowCount(model.index(g1)), 0);
        QVERIFY(!model.hasChildren(model.index(g1)));
        tree.DeleteChildren(g1); // nothing to remove: no signals, no harm
        VERIFY_MIRRORS(model, tree);

        // A batch of inserts, nested, arrives row by row as it happens.
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        // Nested batches do not hold back structure: rows are announced as they are inserted. The
        // count is 30 items plus the 3 values for i = 0, 10 and 20, plus "first" and "C": 35 in
        // all.
        tree.BeginUpdate();
        tree.BeginUpdate();
        for (int i = 0; i < 30; ++i) {
            ThemeNode* item = Item(tree, g1, "new" + std::to_string(i));
            if (i % 10 == 0)
                Value(tree, item, "value");
        }
        tree.EndUpdate();
        tree.Insert(g1, AttachMode::FirstChild, SpaceData{-2, "first", {}}, CheckType::CheckBox);
        tree.Insert(nullptr, AttachMode::LastChild, SpaceData{-2, "C", {}}, CheckType::TriState);
        tree.EndUpdate();
        QCOMPARE(inserted.count(), 35);
        // G1 holds the 30 new items and "first": 31 rows.
        QCOMPARE(model.rowCount(model.index(g1)), 31);
        VERIFY_MIRRORS(model, tree);

        tree.Delete(a);
        VERIFY_MIRRORS(model, tree);
        // Clear must leave an empty top level that the model reports as such.
        tree.Clear();
        QCOMPARE(model.rowCount(), 0);
        QVERIFY(!model.hasChildren());
    }

    void theWindowsCommandsKeepTheModelInStep() {
        World w;
        ThemeTree& space = w.session.SpaceTree();
        ThemeTreeModel& model = w.Watch(ThemeKind::Properties);
        ThemeNode* theme = Theme(space, "Basic");
        ThemeNode* color = Item(space, theme, "color");
        Value(space, color, "red");
        Value(space, color, "blue");
        w.Style("a { color: red; margin: 0 }");

        // Focus is set on color again before each command, so each command acts on that node.
        space.SetFocused(color);
        // The new radio button goes below the focused property, next to its two values: 3 rows.
        QVERIFY(AddThemeItem(w.session, ThemeKind::Properties, CheckType::RadioButton));
        QCOMPARE(model.rowCount(model.index(color)), 3);
        VERIFY_MIRRORS(model, space);
        space.SetFocused(color);
        // Removes color's children but not color itself.
        DeleteThemeContent(w.session, ThemeKind::Properties);
        QCOMPARE(model.rowCount(model.index(color)), 0);
        space.SetFocused(color);
        QVERIFY(QuicklyAddThemeItem(w.session, ThemeKind::Properties));
        VERIFY_MIRRORS(model, space);
        space.SetFocused(color);
        // Removes color itself; the theme's rows must match the tree, with no child captioned
        // color.
        DeleteThemeItem(w.session, ThemeKind::Properties);
        QCOMPARE(model.rowCount(model.index(theme)), int(theme->ChildCount()));
        for (std::size_t i = 0; i < theme->ChildCount(); ++i)
            QVERIFY(theme->Child(i)->Caption() != "color");
        VERIFY_MIRRORS(model, space);
        QCOMPARE(w.ui.unexpected, 0);
    }

    // --- batches: record changes are held back and announced once

    void changesInABatchAreAnnouncedOnceAtItsEnd() {
        ThemeTree tree{ThemeKind::Properties};
        ThemeTreeModel model(tree);
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        ThemeNode* theme = Theme(tree, "Basic");
        ThemeNode* g = Group(tree, theme, "G");
        ThemeNode* a = Item(tree, g, "a");
        ThemeNode* b = Item(tree, g, "b");
        ThemeNode* c = Item(tree, g, "c");
        ThemeNode* d = Item(tree, g, "d");
        ThemeNode* h = Group(tree, theme, "H");
        ThemeNode* e = Item(tree, h, "e");
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

        // Outside a batch each change is announced at once, for its node.
        tree.SetState(a, CheckState::Checked);
        // A single change gives a single emission whose range is just that node.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toModelIndex(), model.index(a));
        QCOMPARE(changed.at(0).at(1).toModelIndex(), model.index(a));

        changed.clear();
        tree.BeginUpdate();
        tree.BeginUpdate();
        // Inside the batch nothing is sent, and the inner EndUpdate sends nothing either; only the
        // outermost EndUpdate flushes.
        tree.SetState(d, CheckState::Checked);
        tree.SetState(b, CheckState::Checked);
        tree.SetState(b, CheckState::Unchecked);
        tree.SetState(e, CheckState::Checked);
        tree.EndUpdate();
        QCOMPARE(changed.count(), 0);
        tree.EndUpdate();
        // One range per parent, in the order of the first change.
        QCOMPARE(changed.count(), 2);
        QCOMPARE(changed.at(0).at(0).toModelIndex(), model.index(b));
        QCOMPARE(changed.at(0).at(1).toModelIndex(), model.index(d));
        QCOMPARE(changed.at(1).at(0).toModelIndex(), model.index(e));
        QCOMPARE(changed.at(1).at(1).toModelIndex(), model.index(e));
        QCOMPARE(Mark(model, d), QVariant(int(Qt::Checked)));

        // Rows inserted within the batch move the announced rows with them.
        changed.clear();
        tree.BeginUpdate();
        // c is at row 2 when it changes. The insert before a pushes it to row 3, and the announced
        // range uses the row at the end of the batch.
        tree.SetState(c, CheckState::Checked);
        tree.Insert(a, AttachMode::Before, SpaceData{-2, "z", {}}, CheckType::CheckBox);
        tree.EndUpdate();
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toModelIndex().row(), 3);
        QCOMPARE(model.nodeAt(changed.at(0).at(0).toModelIndex()), c);
    }

    void aNodeChangedThenRemovedInABatchIsAnnouncedWhileItStands() {
        ThemeTree tree{ThemeKind::Properties};
        ThemeTreeModel model(tree);
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        ThemeNode* theme = Theme(tree, "Basic");
        ThemeNode* g = Group(tree, theme, "G");
        ThemeNode* a = Item(tree, g, "a");
        ThemeNode* b = Item(tree, g, "b");
        ThemeNode* c = Item(tree, theme, "c");
        Value(tree, a, "x");
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy removing(&model, &QAbstractItemModel::rowsAboutToBeRemoved);
        // What had been announced each time rows were about to go.
        QList<qsizetype> announcedBefore;
        connect(&model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                [&] { announcedBefore.append(changed.count()); });

        tree.BeginUpdate();
        // The first change is to x below a, then to b below G. These are two parents, so two
        // ranges are pending when G is deleted.
        tree.SetState(a->Child(0), CheckState::Checked);
        tree.SetState(b, CheckState::Checked);
        tree.Delete(g); // the changed nodes go with their group
        tree.SetState(c, CheckState::Checked);
        tree.Move(c, nullptr, AttachMode::LastChild);
        tree.EndUpdate();
        // The move of c is announced as a removal, which gives two removals. Before the first, the
        // 2 pending ranges had been sent; before the second, c's change had been sent too, making
        // 3. Nothing is re-sent after the batch.
        QCOMPARE(removing.count(), 2);
        QCOMPARE(announcedBefore, (QList<qsizetype>{2, 3}));
        QCOMPARE(changed.count(), 3);
        QCOMPARE(model.rowCount(model.index(theme)), 0);
        // After its move to the top level, c keeps the state it was given within the batch.
        QCOMPARE(Mark(model, c), QVariant(int(Qt::Checked)));
    }

    void colorsCanBeSet() {
        ThemeTree tree{ThemeKind::Selectors};
        ThemeTreeModel model(tree);
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        ThemeNode* theme = Theme(tree, "Basic");
        ThemeNode* group = Group(tree, theme, "Links");
        ThemeNode* a = Item(tree, group, "a");
        Theme(tree, "Empty");
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

        ThemeTreeColors colors;
        colors.selector = QColor(Qt::darkGreen);
        colors.property = QColor(Qt::darkMagenta);
        model.setColors(colors);
        QCOMPARE(model.index(a).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::darkGreen));
        QCOMPARE(model.colors().property, QColor(Qt::darkMagenta));
        // Every row is repainted: the top level, the theme's and the group's children.
        QCOMPARE(changed.count(), 3);
        QVERIFY(Announced(changed, model.index(a)));
        // Only the foreground role is named, so views need not refresh other data.
        for (const QList<QVariant>& args : changed)
            QCOMPARE(args.at(2).value<QList<int>>(), QList<int>{Qt::ForegroundRole});
    }

    void foreignNodesAndIndexesHaveNoPlace() {
        ThemeTree tree{ThemeKind::Properties};
        ThemeTree other{ThemeKind::Properties};
        ThemeTreeModel model(tree);
        ThemeTreeModel otherModel(other);
        ThemeNode* mine = Item(tree, Theme(tree, "Basic"), "color");
        ThemeNode* theirs = Item(other, Theme(other, "Basic"), "color");
        Theme(other, "Second");

        QVERIFY(model.index(mine).isValid());
        // A node of another tree has no index here, even though it has the same caption and
        // position.
        QVERIFY(!model.index(theirs).isValid());
        QVERIFY(!model.index(other.TopLevel(0)).isValid());
        // A null node maps to the invalid root index.
        QVERIFY(!model.index(nullptr).isValid());
        QCOMPARE(model.nodeAt(otherModel.index(theirs)), nullptr);
        QCOMPARE(model.nodeAt(QModelIndex()), nullptr);
        // Only one top-level row and one column exist, so row 1 and column 1 are both out of
        // range.
        QVERIFY(!model.index(1, 0).isValid());
        QVERIFY(!model.index(0, 1).isValid());
        // An index from another model is treated as unknown and reports no children.
        QCOMPARE(model.rowCount(otherModel.index(0, 0)), 0);
    }

    // --- the shipped themes

    void shippedThemesLoadUnderTheTester() {
        const std::string before = ProgramFolder();
        {
            ProgramFolderAt data(PLIMO_DATA);
            for (ThemeKind kind :
                 {ThemeKind::Selectors, ThemeKind::Properties, ThemeKind::Values}) {
                ThemeTree tree{kind};
                ThemeTreeModel model(tree);
                // The tester is held in a unique_ptr so that it can be dropped before the bulk
                // read below.
                auto tester = std::make_unique<QAbstractItemModelTester>(
                    &model, QAbstractItemModelTester::FailureReportingMode::QtTest);
                // Reading the list creates the top-level themes. For the Values kind no file
                // reading follows, yet each row must still have children further down.
                ReadThemeList(tree);
                QVERIFY(tree.TopLevelCount() >= 3);
                QCOMPARE(model.rowCount(), int(tree.TopLevelCount()));
                if (kind != ThemeKind::Values) {
                    // Themes from the list show an expand button before their file is read.
                    for (int row = 0; row < model.rowCount(); ++row) {
                        const QModelIndex theme = model.index(row, 0);
                        // Before its file is read, a theme has no rows but still reports children,
                        // so the view offers to expand it.
                        QCOMPARE(model.rowCount(theme), 0);
                        QVERIFY(model.hasChildren(theme));
                    }
                    // The tester walks the whole tree after every row: each theme is
                    // emptied again after its reading so that the walks stay short.
                    for (std::size_t i = 0; i < tree.TopLevelCount(); ++i) {
                        ThemeNode* theme = tree.TopLevel(i);
                        QVERIFY(ReadThemeFile(tree, theme));
                        QVERIFY(model.rowCount(model.index(theme)) > 0);
                        VERIFY_MIRRORS(model, tree);
                        // Emptying the theme again keeps the tester's walk after each row short
                        // while the next theme is read.
                        tree.DeleteChildren(theme);
                    }
                    // All of them at once, as at start-up.
                    tester.reset();
                    for (std::size_t i = 0; i < tree.TopLevelCount(); ++i)
                        QVERIFY(ReadThemeFile(tree, tree.TopLevel(i)));
                }
                for (int row = 0; row < model.rowCount(); ++row)
                    QVERIFY(model.rowCount(model.index(row, 0)) > 0);
                VERIFY_MIRRORS(model, tree);

                // A theme whose file is not there stays empty.
                ThemeNode* missing =
                    tree.Insert(nullptr, AttachMode::LastChild, SpaceData{-2, "No such theme", {}},
                                CheckType::TriState);
                // Reading a file that does not exist reports failure and adds no rows.
                QVERIFY(!ReadThemeFile(tree, missing));
                QCOMPARE(model.rowCount(model.index(missing)), 0);
            }
        }
        QCOMPARE(ProgramFolder(), before);
    }
};

// Runs every private slot of the test class as a test, with the application object that QTEST_MAIN
// sets up.
QTEST_MAIN(ThemeTreeModelTest)
#include "ThemeTreeModelTest.moc"
