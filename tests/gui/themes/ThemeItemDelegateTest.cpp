/*
 * Tests ThemeItemDelegate by putting a ThemeTreeModel into a real QTreeView through Scene,
 * painting it black on white, and then reading pixels, recorded style calls and the node marks.
 * RecordingStyle records which check indicator was drawn in which rect and state. Marked counts
 * the non-white pixels in a region. Mark turns a node's CheckState into a Qt::CheckState. The
 * tests that click or press keys use World, so a change to a mark goes through the session and
 * shows in the style sheet's declarations. The layout tests build a bare ThemeTree. Scene takes
 * the indicator and text positions from the delegate's own geometry methods, so the assertions
 * follow the delegate's layout rather than fixed pixel offsets.
 */
#include "gui/themes/ThemeItemDelegate.h"

#include "core/app/Session.h"
#include "core/app/ThemeChecks.h"
#include "core/app/ThemeWiring.h"
#include "core/project/EditOperations.h"
#include "core/project/StyleTextParser.h"
#include "gui/common/TreeViewStyle.h"
#include "gui/themes/ThemeTreeModel.h"
#include "support/ImageInk.h"
#include "support/ScriptedUi.h"
#include "support/ThemeBuilders.h"
#include "support/ThemeWorld.h"
#include "support/TreeScene.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QProxyStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <memory>

using namespace plimo;
using namespace plimo::test;

using plimo::test::World;

namespace {

// The background that Marked treats as empty.
const QColor kWhite(255, 255, 255);
// The plain caption color expected in the data rows for items that are neither selectors nor
// properties.
const QColor kBlack(0, 0, 0);

// Pixels of a region that are not the white background.
int Marked(const QImage& image, const QRect& region) {
    int count = 0;
    // Clipping keeps pixel() inside the image when a region runs past its edge; for example, the
    // 700- and 400-wide strips after a row's hint are cut at the viewport width, and a region
    // fully outside gives 0.
    const QRect area = region.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += image.pixel(x, y) != kWhite.rgb() ? 1 : 0;
    return count;
}

void Save(const QImage& image, const QString& name) {
    // The picture is written next to the test executable for a person to inspect; the result of
    // save() is ignored, so a failed write never fails a test.
    image.save(QDir(QCoreApplication::applicationDirPath()).filePath(name));
}

// Notes the check controls the delegate asks the style for.
class RecordingStyle : public TreeViewStyle {
public:
    // One indicator draw: which primitive, where, and with which state flags.
    struct Call {
        PrimitiveElement element;
        QRect rect;
        State state;
    };
    // Mutable because drawPrimitive is const. Every paint appends to the list and nothing clears
    // it, so a row can have calls from several renders; that is why a test after re-rendering
    // reads last().
    mutable QList<Call> calls;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        // Only the radio and item check indicators are recorded, and every primitive is still
        // forwarded below.
        if (element == PE_IndicatorRadioButton || element == PE_IndicatorItemViewItemCheck)
            calls.append({element, option->rect, option->state});
        // Forwarding keeps the real drawing, so the tests can also check that the recorded rect
        // has ink in the image.
        TreeViewStyle::drawPrimitive(element, option, painter, widget);
    }

    // The controls drawn inside a row.
    QList<Call> In(const QRect& row) const {
        // A call counts for a row only when its rect lies wholly inside the row rect that
        // visualRect returns.
        QList<Call> found;
        for (const Call& call : calls)
            if (row.contains(call.rect))
                found << call;
        return found;
    }
};

// A theme tree in a real view with the delegate, black on white as the tests read it.
struct Scene {
    // Members are destroyed in reverse order, so the view is destroyed before the delegate it
    // uses, and the caller's model must outlive the Scene.
    Scene(ThemeTreeModel& model, ThemeKind kind) : model(model), delegate(kind) {
        view.setModel(&model);
        view.setItemDelegate(&delegate);
        PrepareTreeView(view, QSize(420, 320));
    }

    QImage Render() { return RenderTree(view); }

    QModelIndex Index(const ThemeNode* node) const { return model.index(node); }
    QRect Row(const ThemeNode* node) const { return view.visualRect(Index(node)); }
    // Builds an option as the view would for this row: palette, font and state come from initFrom,
    // and the rect and widget are the row's. This lets the delegate's geometry methods be asked
    // about the same rect that the row is painted in.
    QStyleOptionViewItem Option(const ThemeNode* node) const {
        QStyleOptionViewItem option;
        option.initFrom(&view);
        option.rect = Row(node);
        option.widget = &view;
        return option;
    }
    QPoint Indicator(const ThemeNode* node) const {
        return delegate.indicatorRect(Option(node), Index(node)).center();
    }
    int TextLeft(const ThemeNode* node) const {
        // The caption's x position in viewport coordinates: the text cell's left edge plus the
        // delegate's fixed text padding. The editor test subtracts kTextLeft again to get back to
        // the cell edge.
        return delegate.textCellLeft(Option(node)) + ThemeItemDelegate::kTextLeft;
    }
    int Advance(const std::string& text) const {
        // The caption's width in the view's font, used to bound caption rects and to compare hint
        // widths.
        return QFontMetrics(view.font()).horizontalAdvance(QString::fromStdString(text));
    }
    // The click has no modifiers and is given in viewport coordinates, the same space that
    // visualRect and indicatorRect use.
    void Click(const QPoint& at) { QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, at); }

    ThemeTreeModel& model;
    ThemeItemDelegate delegate;
    QTreeView view;
};

// Unchecked falls through to the shared return, so Unchecked maps to Qt::Unchecked.
Qt::CheckState Mark(const ThemeNode* node) {
    switch (node->State) {
    case CheckState::Checked:
        return Qt::Checked;
    case CheckState::Mixed:
        return Qt::PartiallyChecked;
    case CheckState::Unchecked:
        break;
    }
    return Qt::Unchecked;
}

// The property theme of the tests: Basic > Text > color (red, blue), font-family (with a
// value set), Basic > margin, and a plain note.
struct PropertyTheme {
    // The nodes are added through the test builders. family gets the value-set name "Font
    // families", and note has CheckType::None, so it is the one row that has no check control.
    explicit PropertyTheme(ThemeTree& space) {
        theme = Theme(space, "Basic");
        text = Group(space, theme, "Text");
        color = Item(space, text, "color");
        red = Value(space, color, "red");
        blue = Value(space, color, "blue");
        family = Item(space, text, "font-family");
        family->Data.Values = "Font families";
        margin = Item(space, theme, "margin");
        note = Add(space, theme, "note", CheckType::None);
    }
    ThemeNode* theme;
    ThemeNode* text;
    ThemeNode* color;
    ThemeNode* red;
    ThemeNode* blue;
    ThemeNode* family;
    ThemeNode* margin;
    ThemeNode* note;
};

} // namespace

class ThemeItemDelegateTest : public QObject {
    Q_OBJECT
private slots:
    // Each kind of item shows its own check control, in the state of its mark.
    void checkControlsFollowTheKind() {
        World w;
        ThemeTreeModel& model = w.Watch(ThemeKind::Properties);
        PropertyTheme t(w.session.SpaceTree());
        w.Style("a { color: red }");
        // Styling "a { color: red }" checks color and red, which leaves Text mixed; the table
        // below depends on this starting state.
        QCOMPARE(Mark(t.text), Qt::PartiallyChecked);
        QCOMPARE(Mark(t.red), Qt::Checked);

        RecordingStyle style; // outlives the view that uses it
        Scene scene(model, ThemeKind::Properties);
        scene.view.setStyle(&style);
        const QImage image = scene.Render();
        QVERIFY(!image.isNull());
        Save(image, "ThemeItemDelegateTest-controls.png");

        struct Expected {
            const ThemeNode* node;
            QStyle::PrimitiveElement element;
            QStyle::State state;
        };
        // Groups and properties draw the item check box, and values draw radio buttons. Basic and
        // Text are partial because only color is set; blue, font-family and margin are unset.
        const Expected expected[] = {
            {t.theme, QStyle::PE_IndicatorItemViewItemCheck, QStyle::State_NoChange},
            {t.text, QStyle::PE_IndicatorItemViewItemCheck, QStyle::State_NoChange},
            {t.color, QStyle::PE_IndicatorItemViewItemCheck, QStyle::State_On},
            {t.red, QStyle::PE_IndicatorRadioButton, QStyle::State_On},
            {t.blue, QStyle::PE_IndicatorRadioButton, QStyle::State_Off},
            {t.family, QStyle::PE_IndicatorItemViewItemCheck, QStyle::State_Off},
            {t.margin, QStyle::PE_IndicatorItemViewItemCheck, QStyle::State_Off},
        };
        // Only the mark bits are compared, so flags such as State_Enabled do not affect the match.
        const QStyle::State marks = QStyle::State_On | QStyle::State_Off | QStyle::State_NoChange;
        for (const Expected& e : expected) {
            const QString what = QString::fromStdString(e.node->Caption());
            const QList<RecordingStyle::Call> calls = style.In(scene.Row(e.node));
            QVERIFY2(!calls.isEmpty(), qPrintable(what));
            for (const RecordingStyle::Call& call : calls) {
                QVERIFY2(call.element == e.element, qPrintable(what));
                QVERIFY2((call.state & marks) == e.state, qPrintable(what));
            }
            QVERIFY2(Marked(image, calls.first().rect) > 10, qPrintable(what)); // really drawn
        }
        // The plain note draws no indicator of either kind.
        QVERIFY(style.In(scene.Row(t.note)).isEmpty());

        // Radio buttons and check boxes share one slot: captions line up.
        QCOMPARE(scene.TextLeft(t.red),
                 scene.Row(t.red).left() + scene.TextLeft(t.color) - scene.Row(t.color).left());
        // The plain note keeps the same caption offset as the checkable margin row, so the
        // control's slot is reserved even when it is empty.
        QCOMPARE(scene.TextLeft(t.note) - scene.Row(t.note).left(),
                 scene.TextLeft(t.margin) - scene.Row(t.margin).left());
    }

    // A click on a check control asks the core; the tree's answer comes back: a property
    // comes and goes, a value marks itself and unmarks its siblings, a mixed group checks.
    void clicksOnTheControlChangeTheProject() {
        World w;
        ThemeTreeModel& model = w.Watch(ThemeKind::Properties);
        PropertyTheme t(w.session.SpaceTree());
        w.Style("a { color: red }");
        // Declared before the Scene so that it is destroyed after the view; it is attached only
        // after the clicks, so it records just the final marks.
        RecordingStyle style; // outlives the view that uses it
        Scene scene(model, ThemeKind::Properties);
        QVERIFY(!scene.Render().isNull());

        // Checking a property adds a declaration with an empty value; unchecking it removes the
        // declaration again.
        scene.Click(scene.Indicator(t.margin));
        QCOMPARE(Mark(t.margin), Qt::Checked);
        QCOMPARE(w.Declarations(), "color: red; margin: ;");
        scene.Click(scene.Indicator(t.margin));
        QCOMPARE(Mark(t.margin), Qt::Unchecked);
        QCOMPARE(w.Declarations(), "color: red;");

        // A click on the caption selects; it does not check.
        const int requests = w.checkRequests;
        // Five pixels into the caption of margin, at the row's vertical middle, well away from the
        // indicator.
        scene.Click(QPoint(scene.TextLeft(t.margin) + 5, scene.Row(t.margin).center().y()));
        QCOMPARE(w.checkRequests, requests);
        QCOMPARE(Mark(t.margin), Qt::Unchecked);

        // Choosing a value moves the single mark within its property: red is cleared and the
        // declaration's value becomes blue.
        scene.Click(scene.Indicator(t.blue));
        QCOMPARE(Mark(t.blue), Qt::Checked);
        QCOMPARE(Mark(t.red), Qt::Unchecked);
        QCOMPARE(w.Declarations(), "color: blue;");
        // A marked radio button is not unmarked by a click, nor asked about.
        const int before = w.checkRequests;
        scene.Click(scene.Indicator(t.blue));
        QCOMPARE(w.checkRequests, before);
        QCOMPARE(Mark(t.blue), Qt::Checked);

        QCOMPARE(Mark(t.text), Qt::PartiallyChecked);
        // Clicking a mixed group checks it fully. The missing font-family is added with an empty
        // value, and color keeps blue.
        scene.Click(scene.Indicator(t.text));
        QCOMPARE(Mark(t.text), Qt::Checked);
        QCOMPARE(w.Declarations(), "color: blue; font-family: ;");

        // The marks are drawn as they now stand.
        scene.view.setStyle(&style);
        // Grabbing repaints the viewport with the recording style, so the last call per row
        // reflects the current marks.
        const QImage image = scene.view.viewport()->grab().toImage();
        Save(image, "ThemeItemDelegateTest-clicked.png");
        const QList<RecordingStyle::Call> red = style.In(scene.Row(t.red));
        const QList<RecordingStyle::Call> blue = style.In(scene.Row(t.blue));
        QVERIFY(!red.isEmpty() && !blue.isEmpty());
        QVERIFY(red.last().state & QStyle::State_Off);
        QVERIFY(blue.last().state & QStyle::State_On);
        QCOMPARE(w.ui.unexpected, 0);
    }

    void spaceTogglesTheCurrentItem() {
        World w;
        ThemeTreeModel& model = w.Watch(ThemeKind::Selectors);
        ThemeTree& selectors = w.session.SelectorTree();
        ThemeNode* links = Group(selectors, Theme(selectors, "Basic"), "Links");
        ThemeNode* hover = Item(selectors, links, "a:hover");
        // A plain item in the same group, used later to show that Space asks nothing.
        ThemeNode* plain = Add(selectors, links, "note", CheckType::None);
        ProjectItem* style = w.Style("a { color: red }");
        Scene scene(model, ThemeKind::Selectors);
        QVERIFY(!scene.Render().isNull());

        scene.view.setCurrentIndex(scene.Index(hover));
        QTest::keyClick(&scene.view, Qt::Key_Space);
        QCOMPARE(Mark(hover), Qt::Checked);
        // In the selector tree, checking a:hover adds a second rule next to the existing "a" rule.
        QCOMPARE(style->ChildCount(), 2u);
        QTest::keyClick(&scene.view, Qt::Key_Space);
        QCOMPARE(Mark(hover), Qt::Unchecked);

        // A plain item has nothing to toggle.
        const int requests = w.checkRequests;
        // Setting the current index on the plain item makes Space act on it.
        scene.view.setCurrentIndex(scene.Index(plain));
        QTest::keyClick(&scene.view, Qt::Key_Space);
        QCOMPARE(w.checkRequests, requests);
    }

    void captionEditorLeavesTheCheckControlFree() {
        ThemeTree tree{ThemeKind::Properties};
        ThemeTreeModel model(tree);
        ThemeNode* color = Item(tree, Theme(tree, "Basic"), "color");
        Scene scene(model, ThemeKind::Properties);
        // Every image the delegate looks up becomes an empty icon.
        scene.delegate.setImageSource([](int) { return QIcon(); });
        QVERIFY(!scene.Render().isNull());
        // Starts editing the caption, which puts a QLineEdit inside the viewport.
        scene.view.edit(scene.Index(color));
        auto* editor = scene.view.viewport()->findChild<QLineEdit*>();
        QVERIFY(editor);
        // The editor begins at the text cell's left edge, which is the caption position without
        // its padding.
        QCOMPARE(editor->geometry().left(), scene.TextLeft(color) - ThemeItemDelegate::kTextLeft);
        // The editor begins more than 8 + 16 pixels right of the indicator's center, so the
        // control stays clickable while editing.
        QVERIFY(editor->geometry().left() > scene.Indicator(color).x() + 8 + 16);
        QCOMPARE(editor->text(), QString("color"));
    }

    // Selectors of the selector tree and properties of the other two stand out in their
    // option colors; every other caption is in the text color.
    void captionsTakeTheColorOfTheirKind_data() {
        // Enums travel as int columns and are cast back to ThemeKind and CheckType in the test.
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("type");
        QTest::addColumn<QColor>("color");
        // A default TreeColors supplies the expected selector and property colors.
        const TreeColors colors;
        QTest::newRow("selector") << int(ThemeKind::Selectors) << int(CheckType::CheckBox)
                                  << colors.SelectorColor;
        // A TriState group in the selector tree is not a selector, so it is expected in plain
        // black.
        QTest::newRow("selector group")
            << int(ThemeKind::Selectors) << int(CheckType::TriState) << kBlack;
        QTest::newRow("selector tree, plain")
            << int(ThemeKind::Selectors) << int(CheckType::None) << kBlack;
        QTest::newRow("property") << int(ThemeKind::Properties) << int(CheckType::CheckBox)
                                  << colors.PropertyColor;
        QTest::newRow("property value")
            << int(ThemeKind::Properties) << int(CheckType::RadioButton) << kBlack;
        QTest::newRow("value-set property")
            << int(ThemeKind::Values) << int(CheckType::CheckBox) << colors.PropertyColor;
        QTest::newRow("value-set value")
            << int(ThemeKind::Values) << int(CheckType::RadioButton) << kBlack;
    }
    void captionsTakeTheColorOfTheirKind() {
        QFETCH(int, kind);
        QFETCH(int, type);
        QFETCH(QColor, color);
        ThemeTree tree{ThemeKind(kind)};
        ThemeTreeModel model(tree);
        // One node, "border-color", with the row's check type, under a Basic theme.
        ThemeNode* node = Add(tree, Theme(tree, "Basic"), "border-color", CheckType(type));
        Scene scene(model, ThemeKind(kind));
        const QImage image = scene.Render();
        QVERIFY(!image.isNull());

        const QRect row = scene.Row(node);
        // The caption rect spans from the text start over the caption's advance, at full row
        // height.
        const QRect caption(scene.TextLeft(node), row.top(), scene.Advance(node->Caption()),
                            row.height());
        // The expected color must cover more than 20 pixels of the caption, and each of the other
        // two colors must cover none.
        QVERIFY(Ink(image, caption, color) > 20);
        for (const QColor& other : {TreeColors().SelectorColor, TreeColors().PropertyColor, kBlack})
            if (other != color)
                QCOMPARE(Ink(image, caption, other), 0);
    }

    // The value-set name follows the caption in the property and value-set trees, in a
    // smaller font, and counts in the row's width; the selector tree does not show it.
    void valueSetNamesFollowTheCaption_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("shown");
        QTest::newRow("properties") << int(ThemeKind::Properties) << true;
        QTest::newRow("value sets") << int(ThemeKind::Values) << true;
        QTest::newRow("selectors") << int(ThemeKind::Selectors) << false;
    }
    void valueSetNamesFollowTheCaption() {
        QFETCH(int, kind);
        QFETCH(bool, shown);
        ThemeTree tree{ThemeKind(kind)};
        ThemeTreeModel model(tree);
        ThemeNode* theme = Theme(tree, "Basic");
        // Two identical items; bare has no value-set name and gives the baseline width.
        ThemeNode* bare = Item(tree, theme, "font-family");
        ThemeNode* named = Item(tree, theme, "font-family");
        named->Data.Values = "Font families";
        Scene scene(model, ThemeKind(kind));
        const QImage image = scene.Render();
        QVERIFY(!image.isNull());
        Save(image, QString("ThemeItemDelegateTest-values-%1.png")
                        .arg(QTest::currentDataTag())
                        .replace(' ', '-'));

        const QRect row = scene.Row(named);
        const int captionEnd = scene.TextLeft(named) + scene.Advance(named->Caption());
        // The strip from one pixel past the caption end to the row's right edge, where the
        // value-set name is drawn.
        const QRect after(captionEnd + 1, row.top(), row.right() - captionEnd, row.height());
        const int width = scene.view.sizeHintForIndex(scene.Index(named)).width();
        const int bareWidth = scene.view.sizeHintForIndex(scene.Index(bare)).width();
        if (!shown) {
            QCOMPARE(Marked(image, after), 0);
            QCOMPARE(width, bareWidth);
            return;
        }
        QVERIFY(Marked(image, after) > 20);
        // Starting 2 pixels after the caption, smaller than it, within the row's width.
        QCOMPARE(Marked(image, QRect(captionEnd, row.top(), 2, row.height())), 0);
        QFont smaller = scene.view.font();
        // The name's font is expected to be the view's font scaled to 0.85 of its point size.
        smaller.setPointSizeF(smaller.pointSizeF() * 0.85);
        const int valuesWidth = QFontMetrics(smaller).horizontalAdvance("Font families");
        QVERIFY(valuesWidth < scene.Advance("Font families"));
        // The size hint grows by exactly the name's advance in that font; for example, with a
        // 60-pixel name, the named row's hint is 60 wider than bare's.
        QCOMPARE(width - bareWidth, valuesWidth);
        // Nothing is drawn past the width the hint reports; Marked clips the 400-wide strip to the
        // image.
        QCOMPARE(Marked(image, QRect(row.left() + width, row.top(), 400, row.height())), 0);

        // The font can be set.
        QFont big = scene.view.font();
        big.setPointSizeF(big.pointSizeF() * 2);
        // After setValuesFont, the hint's extra width follows the new font's advance.
        scene.delegate.setValuesFont(big);
        QCOMPARE(scene.view.sizeHintForIndex(scene.Index(named)).width() - bareWidth,
                 QFontMetrics(big).horizontalAdvance("Font families"));
    }

    // The width of a row grows with its caption and covers what is drawn.
    void sizeHintCoversTheCaption() {
        ThemeTree tree{ThemeKind::Selectors};
        ThemeTreeModel model(tree);
        ThemeNode* theme = Theme(tree, "Basic");
        ThemeNode* shorter = Item(tree, theme, "a");
        ThemeNode* longer = Item(tree, theme, "body > main article.note p:first-child");
        Scene scene(model, ThemeKind::Selectors);
        // Widened so that the long selector fits inside the viewport.
        scene.view.resize(700, 200);
        const QImage image = scene.Render();
        QVERIFY(!image.isNull());
        const int shortWidth = scene.view.sizeHintForIndex(scene.Index(shorter)).width();
        const int longWidth = scene.view.sizeHintForIndex(scene.Index(longer)).width();
        // Hint widths differ by exactly the difference in caption advance, so the hint grows one
        // pixel per pixel of text.
        QCOMPARE(longWidth - shortWidth, scene.Advance(longer->Caption()) - scene.Advance("a"));
        for (const ThemeNode* node : {shorter, longer}) {
            const QRect row = scene.Row(node);
            const int width = scene.view.sizeHintForIndex(scene.Index(node)).width();
            // Ink inside each row's hinted width, and none past it.
            QVERIFY(Marked(image, QRect(row.left(), row.top(), width, row.height())) > 20);
            QCOMPARE(Marked(image, QRect(row.left() + width, row.top(), 700, row.height())), 0);
        }
    }

    // Only the marks carry meaning: a selected row is not painted as selected.
    void selectionIsNotPainted() {
        ThemeTree tree{ThemeKind::Properties};
        ThemeTreeModel model(tree);
        ThemeNode* theme = Theme(tree, "Basic");
        ThemeNode* color = Item(tree, theme, "color");
        Scene scene(model, ThemeKind::Properties);
        const QImage plain = scene.Render();
        QVERIFY(!plain.isNull());
        scene.view.selectionModel()->select(scene.Index(color), QItemSelectionModel::Select);
        // Without focus, the grab differs from the plain render only by the selection itself.
        scene.view.clearFocus();
        const QImage selected = scene.view.viewport()->grab().toImage();
        Save(selected, "ThemeItemDelegateTest-selected.png");
        // The whole line, branches included.
        const QRect row(0, scene.Row(color).top(), selected.width(), scene.Row(color).height());
        QCOMPARE(selected.copy(row), plain.copy(row));
    }
};

// QTEST_MAIN creates the QApplication and runs every private slot as a test.
QTEST_MAIN(ThemeItemDelegateTest)
#include "ThemeItemDelegateTest.moc"
