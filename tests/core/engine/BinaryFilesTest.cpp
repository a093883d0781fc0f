#include "core/engine/BinaryFiles.h"

#include "core/engine/StringUtils.h"
#include "support/TempDir.h"
#include "support/TestPaths.h"

#include <gtest/gtest.h>
#include <string>

using namespace std::string_literals;

namespace plimo {
namespace {

const std::string kBad = PLIMO_FIXTURES + "/bad/";

TEST(BinaryFiles, KnownSignaturesAreNotText) {
    struct Case {
        std::string head;
        std::string kind;
    };
    const Case cases[] = {
        {ReadFileText(kBad + "image.css"), "a PNG image"},
        {ReadFileText(kBad + "archive.html"), "a ZIP archive"},
        {ReadFileText(kBad + "document.css"), "a PDF document"},
        {"\xFF\xD8\xFF\xE0\0\x10JFIF"s, "a JPEG image"},
        {"GIF89a\1\0\1\0"s, "a GIF image"},
        {"RIFF\x24\0\0\0WEBPVP8 "s, "a WebP image"},
        {"\x7F"
         "ELF\2\1\1"s,
         "a program (ELF)"},
        {"wOFF\0\1\0\0"s, "a WOFF font"},
        {"wOF2\0\1\0\0"s, "a WOFF2 font"},
        {"\0\0\1\0\1\0\x10\x10"s, "an icon"},
        {"\0\0\0\x20"
         "ftypavif"s,
         "a video or image (MP4, AVIF, HEIC)"},
        {"\x1F\x8B\x08\0"s, "a gzip archive"},
        // No signature: random bytes with a few NULs, a tenth and more control characters.
        {ReadFileText(kBad + "binary.bin"), "binary data"},
        // Text in UTF-16 is not bytes this editor can edit: every other byte is NUL.
        {"a\0{\0c\0o\0l\0o\0r\0:\0r\0e\0d\0}\0"s, "binary data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(BinaryKindOf(c.head), c.kind);
    }
}

TEST(BinaryFiles, TextStaysText) {
    const std::string cases[] = {
        "",
        "a { color: red }\n",
        "\xEF\xBB\xBFh1 { font-family: \"Caf\xC3\xA9\" }\r\n",    // UTF-8 with a BOM
        "h1 { font-family: Caf\xE9 }\r\n\f\tp { margin: 0 }\r\n", // Latin-1, tab, form feed
        ReadFileText(kBad + "nul-byte.css"),                      // NUL bytes here and there
        "a{b:c\0}"s,                                              // one NUL in a short text
        std::string(64, '\0') + std::string(4000, 'a'),           // padding at the start
        "PKG { x: 1 }",
        "GIF { }",
        "BM { margin: 0 }",
        "RIFF { }",
        "ID3 { }",
        "\x1A", // an old end-of-file mark
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(BinaryKindOf(text), "");
    }
}

TEST(BinaryFiles, OnlyTheFirstKilobytesCount) {
    // Control bytes far into a text do not make it binary; a signature is read from a file.
    const std::string text = std::string(20000, 'a') + std::string(20000, '\1');
    EXPECT_EQ(BinaryKindOf(text), "");
    TempDir dir;
    EXPECT_EQ(BinaryKindOfFile(dir.Write("late.css", text)), "");
    EXPECT_EQ(BinaryKindOfFile(dir.Write("early.css", std::string(20000, '\1'))), "binary data");
    EXPECT_EQ(BinaryKindOfFile(kBad + "image.css"), "a PNG image");
    EXPECT_EQ(BinaryKindOfFile(dir / "missing.css"), "");
}

} // namespace
} // namespace plimo
