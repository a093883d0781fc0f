/*
 * Checks IconLibrary, which keeps icons in a list addressed by integer index and looks them up by
 * name regardless of case, returning a negative index for a name it does not know. loadIcons reads
 * the .ico files found in the subfolders of a given folder and names each one after its file.
 * ColorSwatchOf draws one swatch per color and text and reuses an icon already loaded under a
 * color keyword, and SystemIconOf adds one icon per path. Every new entry raises count(). The last
 * tests load the icon set shipped in the data folder and check that it covers the names the
 * program looks up.
 */
#include "gui/common/IconLibrary.h"

#include "core/engine/CSSColors.h"
#include "support/TestPaths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace plimo;

namespace {

// A 16x16 icon file of one color, written by Qt's own ico writer.
void WriteIcon(const QString& path, QColor color) {
    // mkpath creates each missing folder along the way, so nested paths like Deep/er/still can be
    // written.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(color);
    // If the save fails, QVERIFY2 returns from this helper and marks the test failed, but the
    // calling test keeps running.
    QVERIFY2(image.save(path, "ICO"), qPrintable(path));
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Writes the bytes exactly as given, so the tests can plant broken or empty .ico files.
    file.write(bytes);
}

QImage Picture(const IconLibrary& icons, int index) {
    // Draws the icon at 16x16 and converts it to ARGB32, so pixelColor and qAlpha read every
    // picture in the same format.
    return icons.icon(index).pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class IconLibraryTest : public QObject {
    Q_OBJECT
private slots:
    void iconsBelowSubFoldersAreNamedByTheirFile() {
        QTemporaryDir dir;
        WriteIcon(dir.filePath("Items/selector.ico"), Qt::red);
        WriteIcon(dir.filePath("Deep/er/still/media.ico"), Qt::green);
        WriteIcon(dir.filePath("Files/.css.ico"), Qt::blue);
        WriteIcon(dir.filePath("top.ico"), Qt::yellow);
        WriteBytes(dir.filePath("Items/broken.ico"), "not an icon at all");
        WriteBytes(dir.filePath("Items/empty.ico"), {});
        WriteIcon(dir.filePath("Items/readme.png"), Qt::black);

        IconLibrary icons;
        QVERIFY(!icons.iconsLoaded());
        // Of the seven files written, only selector, media and .css count, which gives 3.
        QCOMPARE(icons.loadIcons(dir.path()), 3);
        QVERIFY(icons.iconsLoaded());
        QCOMPARE(icons.count(), 3);

        // All three spellings find the same index, so name lookup ignores case.
        const int selector = icons.IconIndexOf("selector");
        QVERIFY(selector >= 0);
        QCOMPARE(icons.IconIndexOf("SELECTOR"), selector);
        QCOMPARE(icons.IconIndexOf("Selector"), selector);
        // The red pixel in the middle shows that the index points to the picture of selector.ico.
        QCOMPARE(Picture(icons, selector).pixelColor(8, 8), QColor(Qt::red));
        QVERIFY(icons.IconIndexOf("media") >= 0);
        // The file .css.ico is known as ".css": its name is everything before the last ".ico".
        QVERIFY(icons.IconIndexOf(".CSS") >= 0);
        QCOMPARE(icons.nameOf(selector), std::string("selector"));

        // Lying directly in the folder, unreadable, or not an icon file: not known.
        for (const char* name : {"top", "broken", "empty", "readme", "", "selector.ico"})
            QVERIFY2(icons.IconIndexOf(name) < 0, name);
        // An index below 0 or equal to count() gives a null icon instead of failing.
        QVERIFY(icons.icon(-1).isNull());
        QVERIFY(icons.icon(icons.count()).isNull());
    }

    void aMissingFolderLeavesTheListEmpty() {
        QTemporaryDir dir;
        IconLibrary icons;
        QCOMPARE(icons.loadIcons(dir.filePath("absent")), 0);
        // A missing folder loads nothing but still marks the library as loaded.
        QVERIFY(icons.iconsLoaded());
        QCOMPARE(icons.IconIndexOf("selector"), -1);
    }

    void aSwatchIsMadeOncePerKey() {
        IconLibrary icons;
        const int red = icons.ColorSwatchOf(RGB(255, 0, 0), "#F00");
        // The same color and text return the index already made, and count() stays at 1.
        QCOMPARE(icons.ColorSwatchOf(RGB(255, 0, 0), "#F00"), red);
        // The swatch's text also works as a name for lookups, regardless of case.
        QCOMPARE(icons.IconIndexOf("#f00"), red);
        QCOMPARE(icons.count(), 1);

        const QImage swatch = Picture(icons, red);
        QCOMPARE(swatch.size(), QSize(16, 16));
        // Layout of a 16x16 swatch: a transparent outer ring at 0 and 15, a black frame at 1 and
        // 14, and the color filling 2 through 13.
        QCOMPARE(qAlpha(swatch.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(swatch.pixel(15, 8)), 0);
        QCOMPARE(swatch.pixelColor(1, 1), QColor(Qt::black));
        QCOMPARE(swatch.pixelColor(14, 14), QColor(Qt::black));
        QCOMPARE(swatch.pixelColor(2, 2), QColor(Qt::red));
        QCOMPARE(swatch.pixelColor(13, 13), QColor(Qt::red));

        // A different key adds a new swatch, which brings count() to 2.
        const int blue = icons.ColorSwatchOf(RGB(0, 0, 255), "#00F");
        QVERIFY(blue != red);
        QCOMPARE(icons.count(), 2);
    }

    void inheritAndTransparentAreNotBlackAndWhite() {
        IconLibrary icons;
        const int black = icons.ColorSwatchOf(RGB(0, 0, 0), "#000");
        const int white = icons.ColorSwatchOf(RGB(255, 255, 255), "#FFF");
        const int inherit = icons.ColorSwatchOf(ColorInherit, "#000");
        const int transparent = icons.ColorSwatchOf(ColorTransparent, "#FFF");
        // inherit and transparent are given the same texts as black and white, yet all four
        // indexes differ, so the key is not the text alone.
        QCOMPARE(QSet<int>({black, white, inherit, transparent}).size(), 4);
        QCOMPARE(icons.ColorSwatchOf(ColorInherit, "#000"), inherit);
        // The special values are found under their keyword names, not under the text that was
        // passed with them.
        QCOMPARE(icons.IconIndexOf("inherit"), inherit);
        QCOMPARE(icons.IconIndexOf("transparent"), transparent);
        // A later black value still gets the black swatch, not the inherit picture.
        QCOMPARE(icons.ColorSwatchOf(RGB(0, 0, 0), "#000"), black);
        // The pictures differ as images too, not only as indexes.
        QVERIFY(Picture(icons, transparent) != Picture(icons, white));
        QVERIFY(Picture(icons, inherit) != Picture(icons, black));
    }

    void aColorSeenThroughIsDrawnOverACheckerBoard() {
        IconLibrary icons;
        const int opaque = icons.ColorSwatchOf(RGB(255, 0, 0), "#F00");
        // The same RGB value with a different text gives a separate swatch.
        const int half = icons.ColorSwatchOf(RGB(255, 0, 0), "#FF000080");
        QVERIFY(half != opaque);
        const QImage swatch = Picture(icons, half);
        // Red over the light and the dark squares: two different, reddish pixels.
        const QColor light = swatch.pixelColor(2, 2), dark = swatch.pixelColor(5, 2);
        QVERIFY2(light != dark, qPrintable(light.name() + " " + dark.name()));
        for (const QColor& c : {light, dark}) {
            QCOMPARE(c.alpha(), 255);
            // Each pixel is opaque because it is mixed with the board. Red must exceed green by
            // more than 50 so that it reads as red, and green must be above 50 so that the board
            // shows through.
            QVERIFY2(c.red() > c.green() + 50 && c.green() > 50, qPrintable(c.name()));
        }
        // currentcolor is no color of its own: it shows the arrow, as inherit does.
        const int current = icons.ColorSwatchOf(ColorCurrent, "#000");
        // The currentcolor swatch differs from the black one even though it is given the same
        // text.
        QVERIFY(current != icons.ColorSwatchOf(RGB(0, 0, 0), "#000"));
    }

    void aNamedIconOfTheKeywordWinsOverADrawnSwatch() {
        QTemporaryDir dir;
        WriteIcon(dir.filePath("Values/transparent.ico"), Qt::cyan);
        IconLibrary icons;
        icons.loadIcons(dir.path());
        // The loaded icon named transparent is returned instead of a drawn swatch, and count()
        // stays at 1, so nothing was drawn.
        QCOMPARE(icons.ColorSwatchOf(ColorTransparent, "#FFF"), icons.IconIndexOf("transparent"));
        QCOMPARE(icons.count(), 1);
    }

    void aSystemIconIsAddedOncePerPath() {
        QTemporaryDir dir;
        WriteBytes(dir.filePath("a.css"), "p{}");
        // encodeName turns the path into the local 8-bit file name form, because the library takes
        // paths as std::string.
        const std::string file = QFile::encodeName(dir.filePath("a.css")).toStdString();
        const std::string folder = QFile::encodeName(dir.path()).toStdString();
        IconLibrary icons;
        const int first = icons.SystemIconOf(file);
        QCOMPARE(icons.SystemIconOf(file), first);
        // The path itself is the name under which the icon can be found.
        QCOMPARE(icons.IconIndexOf(file), first);
        const int dirIcon = icons.SystemIconOf(folder);
        QVERIFY(dirIcon != first);
        // One entry for the file and one for the folder, with no duplicate from the second call.
        QCOMPARE(icons.count(), 2);
    }

    // Every name the image rules of the program ask for is shipped.
    void theShippedIconsCoverTheProgramsNames_data() {
        QTest::addColumn<QString>("name");
        const char* names[] = {
            // kinds of items and the fall-backs of the value bar's buttons
            "selector", "property", "media", "comment",
            // the media dialog's entries, looked up as @media items are
            "@media all", "@media aural", "@media braille", "@media embossed", "@media handheld",
            "@media print", "@media projection", "@media screen", "@media tty", "@media tv",
            // themes named after files show their extension
            ".css", ".htm", ".html", ".xhtml", ".xml", ".svg",
            // preview engines
            "Explorer", "Mozilla", "Chromium", "Basic",
            // the Colors page
            "color", "transparent", "inherit",
            // the Fonts page: headings, kinds, tool buttons
            "serif", "sans-serif", "cursive", "fantasy", "monospace", "Raster Font", "Vector Font",
            "TrueType", "OpenType", "Nothing", "Default Fonts", "Font Preview",
            // a sample of element names, pseudo-classes and properties
            "body", "h1", "p", "a", "div", "table", "input", "hover", "first-child", "before",
            "margin", "margin-top", "padding-left", "border", "font-family", "background-color",
            "display", "width", "z-index", "grid-template-columns"};
        // The row is named after the icon, so a failure names the missing name.
        for (const char* name : names)
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    void theShippedIconsCoverTheProgramsNames() {
        // Being static, the library is shared by all rows: the first row loads the shipped folder
        // and later rows see iconsLoaded and skip loading.
        static IconLibrary icons;
        if (!icons.iconsLoaded())
            QVERIFY(icons.loadIcons(QString::fromStdString(PLIMO_DATA + "/Icons")) > 0);
        QFETCH(QString, name);
        const int index = icons.IconIndexOf(name.toStdString());
        QVERIFY2(index >= 0, qPrintable(name));
        // The found icon must also draw at full 16x16 size.
        QCOMPARE(icons.icon(index).pixmap(16, 16).size(), QSize(16, 16));
    }

    void theShippedIconsHaveOneFilePerName() {
        // The path is made absolute so that it compares equal to QFileInfo::absolutePath in the
        // loop.
        const QString top = QDir(QString::fromStdString(PLIMO_DATA + "/Icons")).absolutePath();
        IconLibrary icons;
        const int read = icons.loadIcons(top);
        int files = 0;
        QSet<QString> names;
        // QDir::Hidden is needed for names such as .css.ico, which are hidden files on Unix.
        QDirIterator it(top, {QStringLiteral("*.ico")}, QDir::Files | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo info(it.next());
            // Files lying directly in the top folder are skipped, as loadIcons skips them.
            if (info.absolutePath() == top)
                continue;
            ++files;
            // Names are lowercased because lookups ignore case, so A.ico and a.ico would collide.
            names.insert(info.completeBaseName().toLower());
        }
        // Every file was readable, and no two share a name (one would hide the other).
        QCOMPARE(read, files);
        // The number of distinct names must equal the number of files.
        QCOMPARE(int(names.size()), files);
        // The blank copied for items without an icon lies at the top, out of the list.
        QVERIFY(QFile::exists(top + QStringLiteral("/nothing.ico")));
    }
};

QTEST_MAIN(IconLibraryTest)
#include "IconLibraryTest.moc"
