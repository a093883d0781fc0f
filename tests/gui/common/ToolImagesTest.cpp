/*
 * Checks CutToolImages, which cuts a strip picture into 16x16 frames going left to right and then
 * row by row, dropping partial frames. The colors of the strip's pixels (0,0) and (1,0) act as key
 * and face: key pixels become transparent, face pixels take the palette's Button color, and exact
 * white takes Base. The colors are picked from the first frame and applied to every frame.
 * LoadToolImages reads such a strip from a file and gives an empty list when the file is missing
 * or unreadable. ActionRegistry::setToolImages then gives actions their frames according to the
 * ActionImages table.
 */
#include "gui/common/ToolImages.h"

#include "core/app/ActionImages.h"
#include "gui/common/ActionRegistry.h"
#include "support/TestPaths.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace plimo;

namespace {

// The fill color of the test strips, which becomes the key through pixel (0,0).
const QColor kKey(255, 0, 255);
const QColor kFace(192, 192, 192);
// Button and Base are given colors far from the strip's own, so the mapping shows in the output.
const QColor kButton(10, 20, 200);
const QColor kBase(250, 240, 10);

QPalette TestPalette() {
    QPalette palette;
    palette.setColor(QPalette::Button, kButton);
    palette.setColor(QPalette::Base, kBase);
    return palette;
}

// A strip of the key color with the face color at (1,0), as the tool strip file has it.
QImage Strip(int width, int height) {
    QImage strip(width, height, QImage::Format_RGB32);
    strip.fill(kKey);
    strip.setPixelColor(1, 0, kFace);
    return strip;
}

// Renders at 16x16 in ARGB32 so that pixels and alpha are read the same way for every frame.
QImage Picture(const QIcon& icon) {
    return icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class ToolImagesTest : public QObject {
    Q_OBJECT
private slots:
    void framesAreCutRowByRow_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("frames");
        // 40/16 gives 2 full columns, and the remaining 8 pixels are dropped.
        QTest::newRow("40x16: the partial frame is dropped") << QSize(40, 16) << 2;
        QTest::newRow("one frame") << QSize(16, 16) << 1;
        QTest::newRow("two rows of two") << QSize(32, 32) << 4;
        // 3 columns times 2 full rows (40/16 = 2, with 8 pixels dropped) gives 6.
        QTest::newRow("two rows, part of a third") << QSize(48, 40) << 6;
        // When either side is under 16 pixels, no frame fits.
        QTest::newRow("narrower than a frame") << QSize(15, 64) << 0;
        QTest::newRow("lower than a frame") << QSize(64, 15) << 0;
    }
    void framesAreCutRowByRow() {
        QFETCH(QSize, size);
        QFETCH(int, frames);
        QCOMPARE(CutToolImages(Strip(size.width(), size.height()), TestPalette()).size(), frames);
    }

    void theSecondRowFollowsTheFirst() {
        QImage strip = Strip(32, 32);
        strip.setPixelColor(16 + 5, 5, Qt::red);       // frame 1
        strip.setPixelColor(5, 16 + 5, Qt::green);     // frame 2: second row, left
        strip.setPixelColor(16 + 5, 16 + 5, Qt::blue); // frame 3
        const QList<QIcon> images = CutToolImages(strip, TestPalette());
        QCOMPARE(images.size(), 4);
        // Pixel (5,5) of each frame shows which part of the strip it was cut from: frame 1 is at
        // the top right, frame 2 at the bottom left and frame 3 at the bottom right.
        QCOMPARE(Picture(images[1]).pixelColor(5, 5), QColor(Qt::red));
        QCOMPARE(Picture(images[2]).pixelColor(5, 5), QColor(Qt::green));
        QCOMPARE(Picture(images[3]).pixelColor(5, 5), QColor(Qt::blue));
    }

    void keyFaceAndWhiteFollowThePalette() {
        QImage strip = Strip(32, 16);
        strip.setPixelColor(2, 0, Qt::white);
        strip.setPixelColor(3, 0, QColor(254, 255, 255)); // nearly white stays as it is
        strip.setPixelColor(4, 0, Qt::red);
        // Key and face are picked from the first frame, so these pixels only map if those colors
        // apply to every frame.
        strip.setPixelColor(16 + 0, 3, kFace); // the second frame uses the first's colors
        strip.setPixelColor(16 + 1, 3, Qt::white);
        const QList<QIcon> images = CutToolImages(strip, TestPalette());
        QCOMPARE(images.size(), 2);

        const QImage first = Picture(images[0]);
        QCOMPARE(qAlpha(first.pixel(0, 0)), 0);
        // The face pixel that defines the color is mapped as well.
        QCOMPARE(first.pixelColor(1, 0), kButton);
        QCOMPARE(first.pixelColor(2, 0), kBase);
        QCOMPARE(first.pixelColor(3, 0), QColor(254, 255, 255));
        QCOMPARE(first.pixelColor(4, 0), QColor(Qt::red));
        // The key fill at the far corner is transparent too.
        QCOMPARE(qAlpha(first.pixel(15, 15)), 0);

        const QImage second = Picture(images[1]);
        QCOMPARE(qAlpha(second.pixel(0, 0)), 0);
        QCOMPARE(second.pixelColor(0, 3), kButton);
        QCOMPARE(second.pixelColor(1, 3), kBase);
    }

    void theKeyIsWhateverTheFirstPixelHolds() {
        QImage strip(16, 16, QImage::Format_RGB32);
        // The green fill makes green the key and black at (1,0) the face, while magenta at (7,7)
        // is an ordinary color here.
        strip.fill(Qt::green);
        strip.setPixelColor(1, 0, Qt::black);
        strip.setPixelColor(7, 7, kKey);
        // value(0) gives a null icon on an empty list instead of an out-of-range access.
        const QImage image = Picture(CutToolImages(strip, TestPalette()).value(0));
        QCOMPARE(qAlpha(image.pixel(8, 8)), 0);
        QCOMPARE(image.pixelColor(7, 7), kKey);
    }

    void aMissingOrUnreadableFileGivesNoImages() {
        QTemporaryDir dir;
        // The Images folder is never created, so this file is missing.
        QVERIFY(LoadToolImages(dir.filePath("Images/Tools.bmp"), TestPalette()).isEmpty());
        QFile broken(dir.filePath("Tools.bmp"));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        // The file starts with "BM" but holds no picture, so it cannot be read.
        broken.write("BM but nothing else");
        broken.close();
        QVERIFY(LoadToolImages(dir.filePath("Tools.bmp"), TestPalette()).isEmpty());
    }

    void aStripFileIsRead() {
        QTemporaryDir dir;
        QVERIFY(Strip(48, 16).save(dir.filePath("Tools.bmp"), "BMP"));
        // A 48x16 strip read back from BMP gives 3 frames.
        QCOMPARE(LoadToolImages(dir.filePath("Tools.bmp"), TestPalette()).size(), 3);
    }

    void actionsTakeTheirPictures() {
        const QList<QIcon> images =
            LoadToolImages(QString::fromStdString(PLIMO_DATA + "/Images/Tools.bmp"), TestPalette());
        // The shipped strip must hold a frame at index Integration.
        QVERIFY(images.size() > ToolImage::Integration);
        ActionRegistry registry;
        registry.setToolImages(images);
        for (const ActionImage& entry : ActionImages()) {
            QAction* action = registry.action(entry.id);
            QVERIFY2(action && !action->icon().isNull(), entry.id.data());
            // QIcon has no equality operator, so the icons are compared as rendered pictures.
            QCOMPARE(Picture(action->icon()), Picture(images[entry.image]));
        }
        // A command without a picture stays without one.
        QVERIFY(registry.action("CSSSetFocus")->icon().isNull());
    }

    void aShortListLeavesTheOtherActionsAlone() {
        ActionRegistry registry;
        // The list holds only three frames, so indexes 0 to 2.
        QList<QIcon> images = CutToolImages(Strip(16 * 3, 16), TestPalette());
        // Entries whose image index lies beyond the list are skipped, and their actions keep no
        // icon.
        registry.setToolImages(images);
        QVERIFY(!registry.action("DeleteAction")->icon().isNull());   // image 2
        QVERIFY(registry.action("CSSClearProject")->icon().isNull()); // image 11
    }
};

QTEST_MAIN(ToolImagesTest)
#include "ToolImagesTest.moc"
