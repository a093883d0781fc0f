/*
 * Checks what ProjectItemDelegate paints by drawing a project tree in a real QTreeView and
 * counting pixels of given colors in areas worked out from the view's font metrics. Scene puts the
 * core tree, the model, the delegate and the view together. Each test adds items through Data,
 * renders once and then compares the ink of each color inside a row, its text part or the space
 * after the text. The tests cover the color of each kind, the three parts of a declaration, size
 * hints against the drawn width, images left of the text, and how the selection looks with and
 * without focus.
 */
#include "gui/project/ProjectItemDelegate.h"

#include "core/project/ProjectTree.h"
#include "gui/common/TreeViewStyle.h"
#include "gui/project/ProjectTreeModel.h"
#include "support/ImageInk.h"
#include "support/TreeScene.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QTest>
#include <QTreeView>

using namespace plimo;

namespace {

// White is the background: LastInkColumn treats any other pixel as ink. Black is the text color
// the tests expect for the kinds that have no color of their own.
const QColor kWhite(255, 255, 255);
const QColor kBlack(0, 0, 0);
const QColor kRed(255, 0, 0);

// An image index of -1 means no image; the image test also uses -2 and expects nothing drawn and
// the source never asked for either.
CSSData Data(ItemKind kind, std::string name, std::string value = {}, bool important = false,
             int image = -1) {
    CSSData data;
    data.Kind = kind;
    data.Name = std::move(name);
    data.Value = std::move(value);
    data.Important = important;
    data.ImageIndex = image;
    return data;
}

// The right-most column of a region that is not background, or -1.
int LastInkColumn(const QImage& image, const QRect& region) {
    // Clipping to the image keeps pixel() inside its bounds; a region wholly outside gives an
    // empty area, so the loops never run and the result is -1. Columns are scanned from the right,
    // each from top to bottom, so the first column holding any non-white pixel is the answer.
    const QRect area = region.intersected(image.rect());
    for (int x = area.right(); x >= area.left(); --x)
        for (int y = area.top(); y <= area.bottom(); ++y)
            if (image.pixel(x, y) != kWhite.rgb())
                return x;
    return -1;
}

// The picture goes beside the test executable so a failure can be looked at; save()'s result is
// ignored, so a failed write never fails a test.
void Save(const QImage& image, const QString& name) {
    image.save(QDir(QCoreApplication::applicationDirPath()).filePath(name));
}

// A project tree in a real view with the delegate, black on white as the tests read it.
struct Scene {
    // The model and the delegate go on the view before it is sized, so the later render already
    // lays out the rows with them.
    Scene() {
        view.setModel(&model);
        view.setItemDelegate(&delegate);
        PrepareTreeView(view, QSize(520, 300));
    }

    // Every test checks the result with isNull before it reads any pixels.
    QImage Render() { return RenderTree(view); }

    // An item with no row in the model gives an invalid index, and visualRect then returns an
    // empty rectangle.
    QRect Row(const ProjectItem* item) { return view.visualRect(model.index(item)); }
    // The x where the item's text starts: the delegate's text cell left for this row plus the
    // fixed kTextLeft. The image test compares this value between rows with and without an image.
    int TextLeft(const ProjectItem* item) {
        return delegate.textCellLeft(Row(item)) + ProjectItemDelegate::kTextLeft;
    }
    // Measured in the view's own font, so the widths match what the delegate draws with.
    int Advance(const QString& text) const {
        return QFontMetrics(view.font()).horizontalAdvance(text);
    }

    // Members are built in declaration order and destroyed in reverse: the tree exists before the
    // model takes it, and the view, which points at the model and the delegate, goes first.
    ProjectTree tree;
    ProjectTreeModel model{tree};
    ProjectItemDelegate delegate;
    QTreeView view;
};

} // namespace

class ProjectItemDelegateTest : public QObject {
    Q_OBJECT
private slots:
    // Only selectors and comments take a color from TreeColors; the other kinds are expected in
    // black.
    void eachKindIsDrawnInItsColor_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QColor>("color");
        const TreeColors colors;
        QTest::newRow("selector") << int(ItemKind::Selector) << "div.note > p"
                                  << colors.SelectorColor;
        QTest::newRow("comment") << int(ItemKind::Comment) << "/* layout */" << colors.CommentColor;
        QTest::newRow("media") << int(ItemKind::Media) << "@media print" << kBlack;
        QTest::newRow("at-rule") << int(ItemKind::AtRule) << "@charset \"utf-8\"" << kBlack;
        QTest::newRow("style sheet") << int(ItemKind::StyleSheet) << "main.css" << kBlack;
    }
    void eachKindIsDrawnInItsColor() {
        QFETCH(int, kind);
        QFETCH(QString, name);
        QFETCH(QColor, color);
        // The item sits below a directory, so it is drawn at the depth of a real sheet's contents.
        Scene scene;
        ProjectItem* dir = scene.tree.AddChild(nullptr, Data(ItemKind::Directory, "/site/"));
        ProjectItem* item = scene.tree.AddChild(dir, Data(ItemKind(kind), name.toStdString()));
        const QImage image = scene.Render();
        QVERIFY(!image.isNull());

        const QRect row = scene.Row(item);
        // The text area runs from the text's left edge over the name's advance, with the whole
        // row's height.
        const QRect text(scene.TextLeft(item), row.top(), scene.Advance(name), row.height());
        // More than 20 pixels of ink keeps stray anti-aliased pixels from passing as drawn text.
        const int ink = Ink(image, text, color);
        QVERIFY2(ink > 20, qPrintable(QString::number(ink)));
        // Nothing of the row is in another of the colors.
        for (const QColor& other : {TreeColors().SelectorColor, TreeColors().CommentColor,
                                    TreeColors().PropertyColor, kRed})
            if (other != color)
                QCOMPARE(Ink(image, row, other), 0);
    }

    // A declaration: name and colon in the property color, the value in the text color,
    // " ! important" in red exactly when the flag is set.
    void declarationsColorTheirNameAndImportantFlag() {
        Scene scene;
        ProjectItem* dir = scene.tree.AddChild(nullptr, Data(ItemKind::Directory, "/site/"));
        ProjectItem* sheet = scene.tree.AddChild(dir, Data(ItemKind::StyleSheet, "main.css"));
        ProjectItem* rule = scene.tree.AddChild(sheet, Data(ItemKind::Selector, "p"));
        ProjectItem* plain =
            scene.tree.AddChild(rule, Data(ItemKind::Property, "margin", "0 auto"));
        ProjectItem* flagged =
            scene.tree.AddChild(rule, Data(ItemKind::Property, "color", "red", true));
        // A value that names the color red is not drawn red; only the flag is.
        ProjectItem* tabbed =
            scene.tree.AddChild(rule, Data(ItemKind::Property, "font-family", "a,\tb", true));
        const QImage image = scene.Render();
        QVERIFY(!image.isNull());
        Save(image, "ProjectItemDelegateTest-declarations.png");

        // The delegate's own property color is read, so the test follows whatever colors it was
        // given.
        const QColor property = scene.delegate.colors().PropertyColor;
        for (const ProjectItem* item : {plain, flagged, tabbed}) {
            const QRect row = scene.Row(item);
            const int left = scene.TextLeft(item);
            const QString name = QString::fromStdString(item->Name()) + ":";
            const QString shown = name + " " + QString::fromStdString(item->Data.Value);
            const QFontMetrics metrics(scene.view.font());
            // The name part ends where the name and its colon end; the value part starts one
            // column past that split, leaving out the boundary column.
            const int split = left + metrics.horizontalAdvance(name);
            // TextExpandTabs measures the tab in the third value the way it is drawn, expanded, so
            // the end falls where the text really ends.
            const int end = left + metrics.size(Qt::TextExpandTabs, shown).width();
            const QRect namePart(left, row.top(), split - left, row.height());
            const QRect valuePart(split + 1, row.top(), end - split - 1, row.height());
            const QString what = shown;
            QVERIFY2(Ink(image, namePart, property) > 20, qPrintable(what));
            QVERIFY2(Ink(image, namePart, kBlack) == 0, qPrintable(what));
            QVERIFY2(Ink(image, valuePart, kBlack) > 5, qPrintable(what));
            QVERIFY2(Ink(image, valuePart, property) == 0, qPrintable(what));

            // The important flag is looked for only between the text's end and the row's right
            // edge; the check below adds that no red appears before the end.
            const QRect after(end, row.top(), row.right() - end, row.height());
            if (item->Data.Important) {
                QVERIFY2(Ink(image, after, kRed) > 20, qPrintable(what));
                QCOMPARE(
                    Ink(image, QRect(row.left(), row.top(), end - row.left(), row.height()), kRed),
                    0);
            } else {
                // Without the flag, the row holds no red at all.
                QCOMPARE(Ink(image, row, kRed), 0);
            }
        }
    }

    // The width a row asks for is the width it draws: nothing beyond it, the text's end
    // close to it, and longer text asks for more.
    void sizeHintMatchesTheDrawnWidth_data() {
        // The rows cover a short and a long selector, declarations with and without the flag, and
        // a comment holding a CR LF pair and a tab.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("important");
        QTest::newRow("short selector") << int(ItemKind::Selector) << "a"
                                        << "" << false;
        QTest::newRow("long selector")
            << int(ItemKind::Selector) << "body > main article.note p:first-child"
            << "" << false;
        QTest::newRow("declaration") << int(ItemKind::Property) << "margin"
                                     << "0 auto" << false;
        QTest::newRow("important declaration") << int(ItemKind::Property) << "color"
                                               << "red" << true;
        QTest::newRow("comment over lines") << int(ItemKind::Comment) << "/* one\r\ntwo\tthree */"
                                            << "" << false;
    }
    void sizeHintMatchesTheDrawnWidth() {
        QFETCH(int, kind);
        QFETCH(QString, name);
        QFETCH(QString, value);
        QFETCH(bool, important);
        // Each row is checked once with no image source and once with one that gives empty icons,
        // so the hint has to match the drawing either way.
        for (bool withImages : {false, true}) {
            Scene scene;
            if (withImages)
                scene.delegate.setImageSource([](int) { return QIcon(); });
            ProjectItem* item = scene.tree.AddChild(
                nullptr, Data(ItemKind(kind), name.toStdString(), value.toStdString(), important));
            // The wide view keeps even the long selector from being cut off, so its last ink is
            // the real end of the drawn text.
            scene.view.resize(900, 100);
            const QImage image = scene.Render();
            QVERIFY(!image.isNull());

            const QModelIndex index = scene.model.index(item);
            const QRect row = scene.Row(item);
            const int width = scene.view.sizeHintForIndex(index).width();
            const int last = LastInkColumn(image, row);
            QVERIFY(last >= 0);
            // The text ends a few pixels before the row's own end (its margin), never after.
            QVERIFY2(
                last < row.left() + width && last >= row.left() + width - 8,
                qPrintable(
                    QString("ink to %1, width %2 from %3").arg(last).arg(width).arg(row.left())));
            // The height is the font's height plus 2 but never under 18: a font 13 pixels high
            // gives 18, one 20 pixels high gives 22.
            QCOMPARE(scene.view.sizeHintForIndex(index).height(),
                     std::max(18, scene.view.fontMetrics().height() + 2));
        }
        Scene scene;
        ProjectItem* shorter = scene.tree.AddChild(nullptr, Data(ItemKind::Selector, "a"));
        ProjectItem* longer = scene.tree.AddChild(nullptr, Data(ItemKind::Selector, "a b c d"));
        const int grown = scene.view.sizeHintForIndex(scene.model.index(longer)).width() -
                          scene.view.sizeHintForIndex(scene.model.index(shorter)).width();
        // Both rows carry the same fixed parts, so these cancel and the difference in hints must
        // equal the difference in the texts' advances exactly.
        QCOMPARE(grown, scene.Advance("a b c d") - scene.Advance("a"));
    }

    // Images come from the source by index; an item without one keeps the text where its
    // siblings have theirs.
    void imagesStandLeftOfTheText() {
        // The source records every index it is asked for and answers with a solid magenta 16 by 16
        // icon, a color nothing else in the scene uses.
        Scene scene;
        QList<int> asked;
        scene.delegate.setImageSource([&asked](int index) {
            asked << index;
            QPixmap pixmap(16, 16);
            pixmap.fill(QColor(255, 0, 255));
            return QIcon(pixmap);
        });
        ProjectItem* dir = scene.tree.AddChild(nullptr, Data(ItemKind::Directory, "/site/"));
        ProjectItem* withImage =
            scene.tree.AddChild(dir, Data(ItemKind::Selector, "p", {}, false, 3));
        ProjectItem* without =
            scene.tree.AddChild(dir, Data(ItemKind::AtRule, "@charset", {}, false, -1));
        ProjectItem* unresolved =
            scene.tree.AddChild(dir, Data(ItemKind::Selector, "em", {}, false, -2));
        const QImage image = scene.Render();
        QVERIFY(!image.isNull());
        Save(image, "ProjectItemDelegateTest-images.png");

        const QColor magenta(255, 0, 255);
        const QRect imaged = scene.Row(withImage);
        // The image slot is taken as the first 18 pixels of the row.
        const QRect slot(imaged.left(), imaged.top(), 18, imaged.height());
        // At least half of the icon's 256 pixels, 128, must show magenta in the slot.
        QVERIFY(Ink(image, slot, magenta) >= 16 * 16 / 2);
        QCOMPARE(Ink(image, scene.Row(without), magenta), 0);
        QCOMPARE(Ink(image, scene.Row(unresolved), magenta), 0);
        // The source was asked, and only ever for index 3: neither -1 nor -2 reaches it.
        QVERIFY(!asked.isEmpty());
        for (int index : asked)
            QCOMPARE(index, 3);
        QCOMPARE(scene.TextLeft(without), scene.TextLeft(withImage));
        // The selector's text follows straight after the slot, within 40 pixels.
        QVERIFY(Ink(image, QRect(slot.right() + 1, imaged.top(), 40, imaged.height()),
                    scene.delegate.colors().SelectorColor) > 0);
    }

    // The selection: filled while the tree has the focus, only a border while it has not.
    void selectionFollowsTheTreeFocus() {
        // Selection and border colors unlike anything else in the scene keep the pixel counts
        // unambiguous.
        Scene scene;
        TreeColors colors;
        colors.FocusedSelectionColor = QColor(255, 200, 0);
        colors.UnfocusedBorderColor = QColor(0, 200, 0);
        scene.delegate.setColors(colors);
        ProjectItem* dir = scene.tree.AddChild(nullptr, Data(ItemKind::Directory, "/site/"));
        ProjectItem* rule = scene.tree.AddChild(dir, Data(ItemKind::Selector, "p"));
        // The rule is made current before the first render, so both grabs show it selected.
        scene.view.setCurrentIndex(scene.model.index(rule));
        QVERIFY(!scene.Render().isNull());
        QApplication::setActiveWindow(&scene.view);
        scene.view.setFocus();
        // Without focus the focused case cannot be drawn, so the test skips rather than fails.
        if (!QTest::qWaitFor([&] { return scene.view.hasFocus(); }))
            QSKIP("the platform gives the view no focus");

        const QRect row = scene.Row(rule);
        // Counts exact matches of a color inside the selected row only.
        auto count = [&row](const QImage& image, const QColor& color) {
            int n = 0;
            for (int y = row.top(); y <= row.bottom(); ++y)
                for (int x = row.left(); x <= row.right(); ++x)
                    n += image.pixelColor(x, y) == color ? 1 : 0;
            return n;
        };
        const QImage focused = scene.view.viewport()->grab().toImage();
        Save(focused, "ProjectItemDelegateTest-focused.png");
        QVERIFY(count(focused, colors.FocusedSelectionColor) > 100);
        QCOMPARE(count(focused, colors.UnfocusedBorderColor), 0);

        scene.view.clearFocus();
        QVERIFY(!scene.view.hasFocus());
        const QImage unfocused = scene.view.viewport()->grab().toImage();
        Save(unfocused, "ProjectItemDelegateTest-unfocused.png");
        QCOMPARE(count(unfocused, colors.FocusedSelectionColor), 0);
        // The border: two lines as long as the selection, two as high as the row.
        const int border = count(unfocused, colors.UnfocusedBorderColor);
        // With "p" 7 pixels wide and a row 18 high, the border needs at least 2 × (7 + 8) + 2 × 16
        // = 62 pixels.
        QVERIFY2(border >= 2 * (scene.Advance("p") + 8) + 2 * (row.height() - 2),
                 qPrintable(QString::number(border)));

        // Nothing else of the line shows the selection: not the branches, not the rest.
        const QColor highlight = scene.view.palette().color(QPalette::Highlight);
        for (const QImage& image : {focused, unfocused}) {
            const QRect line(0, row.top(), image.width(), row.height());
            for (int y = line.top(); y <= line.bottom(); ++y)
                for (int x = line.left(); x <= line.right(); ++x)
                    QVERIFY(image.pixelColor(x, y) != highlight);
        }
    }
};

QTEST_MAIN(ProjectItemDelegateTest)
#include "ProjectItemDelegateTest.moc"
