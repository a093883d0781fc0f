/*
 * Checks the binary options stream. The stream is a header, then each option as its dotted name in
 * a short string followed by a type byte and a value, then two closing zero bytes. The helpers
 * build the expected bytes by hand so that the writer's output can be compared byte for byte.
 * Writing picks the smallest integer width, and a name wherever a color, charset or enumeration
 * has one. Reading accepts every width and either names or numbers, steps over unknown options,
 * and refuses any damaged stream without touching its target.
 */
#include "core/options/OptionsStream.h"

#include "core/options/OptionNames.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace plimo;

namespace {

// A short string: its length byte, then its characters.
std::string S(std::string_view text) {
    // The length byte keeps only the low 8 bits, so S suits only texts shorter than 256 bytes.
    return char(std::uint8_t(text.size())) + std::string(text);
}
std::string Ident(std::string_view name) {
    // Type byte 7 marks an identifier, the form used for named colors, charsets and enumerations.
    return "\x07" + S(name);
}
std::string Bytes(std::initializer_list<int> bytes) {
    // Each int is cut to its low byte, so values such as 0xF3 go in as single raw bytes.
    std::string out;
    for (int b : bytes)
        out += char(std::uint8_t(b));
    return out;
}

// The signature and the class name, both of which the reader checks, followed by an empty
// component name.
const std::string kHeader = "TPF0" + S("TOptions") + S("");
// The first zero ends the property list and the second ends the list of children. A stream that
// has children, or that lacks the second zero, is refused.
const std::string kEnd = Bytes({0, 0});

// A stream of the header, the given properties and the two closing zeros.
std::string Stream(const std::string& properties) {
    return kHeader + properties + kEnd;
}

// Each font lists Charset, Color, Height, Name and Style in that order, with no Pitch while the
// pitch is at its default. A Height of 0xF3 read as a signed byte is -13, and type 11 followed by
// a single 0 is the empty set.
std::string DefaultFontPart(const std::string& font, const std::string& name) {
    const std::string p = "Fonts." + font + ".";
    return S(p + "Charset") + Ident("DEFAULT_CHARSET") + S(p + "Color") + Ident("clWindowText") +
           S(p + "Height") + Bytes({2, 0xF3}) + S(p + "Name") + "\x06" + S(name) + S(p + "Style") +
           Bytes({11, 0});
}

// The defaults, written out by hand from the file's description.
std::string DefaultStream() {
    // PropertyColor has no name, so it is written as a four-byte little-endian integer: RGB(0,
    // 128, 192) is 0x00C08000, which gives bytes 00 80 C0 00. NodeHeight and Indent of 18 each fit
    // in one byte, and type 9 on its own is True.
    return Stream(S("Colors.TextColor") + Ident("clWindowText") + S("Colors.BackgroundColor") +
                  Ident("clWindow") + S("Colors.SelectorColor") + Ident("clBlue") +
                  S("Colors.PropertyColor") + Bytes({4, 0x00, 0x80, 0xC0, 0x00}) +
                  S("Colors.CommentColor") + Ident("clGreen") + S("Colors.HintColor") +
                  Ident("clWindow") + S("Colors.FocusedSelectionColor") +
                  Bytes({4, 0xE0, 0xE0, 0xE0, 0x00}) + S("Colors.UnfocusedBorderColor") +
                  Ident("clBlue") + DefaultFontPart("DefaultFont", "Sans Serif") +
                  DefaultFontPart("CodeFont", "Courier") + S("Trees.ButtonStyle") +
                  Ident("bsRectangle") + S("Trees.CheckImageKind") + Ident("ckLightTick") +
                  S("Trees.NodeHeight") + Bytes({2, 18}) + S("Trees.Indent") + Bytes({2, 18}) +
                  S("Trees.LineStyle") + Ident("lsDotted") + S("Trees.LineShow") + Bytes({9}));
}

// Every option moves away from its default, and several hit edge cases. There is a system color
// with no name, a 300-byte font name that cannot fit in a short string, and a NodeHeight of 70000
// that needs four bytes.
Options Changed() {
    Options o = DefaultOptions();
    o.Colors.TextColor = RGB(1, 2, 3);
    o.Colors.BackgroundColor = SystemColor(25); // a system color without a name
    o.Colors.HintColor = RGB(255, 255, 255);
    o.Fonts.CodeFont.Name = "DejaVu Sans Mono";
    o.Fonts.CodeFont.Pitch = FontPitch::Fixed;
    o.Fonts.CodeFont.Height = -200;
    o.Fonts.DefaultFont.Style = FontBold | FontItalic | FontStrikeOut;
    o.Fonts.DefaultFont.Charset = 204;
    o.Fonts.DefaultFont.Name = std::string(300, 'x'); // a long string
    o.Trees.NodeHeight = 70000;
    o.Trees.Indent = 0;
    o.Trees.Buttons = ButtonStyle::Triangle;
    o.Trees.CheckImages = CheckImageKind::SystemDefault;
    o.Trees.Lines = LineStyle::Solid;
    o.Trees.LineShow = false;
    return o;
}

} // namespace

TEST(OptionsStream, DefaultsAreWrittenByteForByte) {
    EXPECT_EQ(WriteOptionsStream(DefaultOptions("Sans Serif")), DefaultStream());
}

TEST(OptionsStream, EveryOptionReadsBackAsWritten) {
    const Options changed = Changed();
    Options read = DefaultOptions();
    const OptionsStreamResult result = ReadOptionsStream(WriteOptionsStream(changed), read);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(read, changed);
}

// Pitch is written only for a font whose pitch differs from the default, and it goes just before
// that font's Style.
TEST(OptionsStream, PitchIsWrittenOnlyWhenItIsNotTheDefault) {
    Options o = DefaultOptions();
    EXPECT_EQ(WriteOptionsStream(o).find("Pitch"), std::string::npos);
    o.Fonts.CodeFont.Pitch = FontPitch::Fixed;
    const std::string written = WriteOptionsStream(o);
    EXPECT_NE(
        written.find(S("Fonts.CodeFont.Pitch") + Ident("fpFixed") + S("Fonts.CodeFont.Style")),
        std::string::npos);
    EXPECT_EQ(written.find("DefaultFont.Pitch"), std::string::npos);
}

// The writer chooses the form by signed range. 127 fits type 2, but 128 needs two bytes and 32768
// needs four. 0x80000000 lies past the signed 32-bit range, so it takes the eight-byte type 19.
TEST(OptionsStream, IntegersTakeTheSmallestWidth) {
    const struct {
        std::uint32_t nodeHeight;
        std::string bytes;
    } cases[] = {
        {0, Bytes({2, 0})},
        {127, Bytes({2, 127})},
        {128, Bytes({3, 128, 0})},
        {32767, Bytes({3, 0xFF, 0x7F})},
        {32768, Bytes({4, 0x00, 0x80, 0, 0})},
        {0x7FFFFFFF, Bytes({4, 0xFF, 0xFF, 0xFF, 0x7F})},
        {0x80000000u, Bytes({19, 0, 0, 0, 0x80, 0, 0, 0, 0})},
    };
    for (const auto& c : cases) {
        Options o = DefaultOptions();
        o.Trees.NodeHeight = c.nodeHeight;
        EXPECT_NE(WriteOptionsStream(o).find(S("Trees.NodeHeight") + c.bytes + S("Trees.Indent")),
                  std::string::npos)
            << c.nodeHeight;
        Options back = DefaultOptions();
        ASSERT_TRUE(ReadOptionsStream(WriteOptionsStream(o), back).ok);
        EXPECT_EQ(back.Trees.NodeHeight, c.nodeHeight);
    }
}

// A color without a name is written as a signed number. SystemColor(25) is 0xFF000019, which is
// negative as a 32-bit value, so it takes the four bytes 19 00 00 FF. RGB(0x7F, 0, 0) is 127,
// which fits in one byte.
TEST(OptionsStream, ColorsWithoutANameAreSignedIntegers) {
    Options o = DefaultOptions();
    o.Colors.TextColor = SystemColor(25);     // 0xFF000019: negative as a 32-bit number
    o.Colors.SelectorColor = RGB(0x7F, 0, 0); // fits a byte
    o.Colors.CommentColor = RGB(0, 0, 255);   // has the name clRed in the file's layout
    const std::string written = WriteOptionsStream(o);
    EXPECT_NE(written.find(S("Colors.TextColor") + Bytes({4, 0x19, 0, 0, 0xFF})),
              std::string::npos);
    EXPECT_NE(written.find(S("Colors.SelectorColor") + Bytes({2, 0x7F})), std::string::npos);
    EXPECT_NE(written.find(S("Colors.CommentColor") + Ident("clBlue")), std::string::npos);
}

// Each value form the reader takes, one option a stream: only that option changes.
TEST(OptionsStream, ReadsEveryIntegerWidthAndNamesOrNumbers) {
    // Names are matched regardless of case, and a number can stand for any named value. For
    // example, bytes 08 00 00 FF read as 0xFF000008, which is SystemColor(8), the same color as
    // clWindowText. A set is type 11, then its member names as short strings in any order, closed
    // by an empty string.
    const struct {
        const char* what;
        std::string properties;
        std::function<bool(const Options&)> holds;
    } cases[] = {
        {"int8", S("Trees.Indent") + Bytes({2, 20}),
         [](const Options& o) { return o.Trees.Indent == 20; }},
        {"int16", S("Trees.Indent") + Bytes({3, 20, 0}),
         [](const Options& o) { return o.Trees.Indent == 20; }},
        {"int32", S("Trees.Indent") + Bytes({4, 20, 0, 0, 0}),
         [](const Options& o) { return o.Trees.Indent == 20; }},
        {"int64", S("Trees.Indent") + Bytes({19, 20, 0, 0, 0, 0, 0, 0, 0}),
         [](const Options& o) { return o.Trees.Indent == 20; }},
        {"negative int16", S("Fonts.CodeFont.Height") + Bytes({3, 0x38, 0xFF}),
         [](const Options& o) { return o.Fonts.CodeFont.Height == -200; }},
        {"color by name", S("Colors.TextColor") + Ident("clRed"),
         [](const Options& o) { return o.Colors.TextColor == RGB(255, 0, 0); }},
        {"color name in other case", S("Colors.TextColor") + Ident("CLWINDOWTEXT"),
         [](const Options& o) { return o.Colors.TextColor == SystemColor(8); }},
        {"color by number", S("Colors.TextColor") + Bytes({4, 0xFF, 0, 0, 0}),
         [](const Options& o) { return o.Colors.TextColor == RGB(255, 0, 0); }},
        {"system color by number", S("Colors.TextColor") + Bytes({4, 8, 0, 0, 0xFF}),
         [](const Options& o) { return o.Colors.TextColor == SystemColor(8); }},
        {"charset by name", S("Fonts.CodeFont.Charset") + Ident("RUSSIAN_CHARSET"),
         [](const Options& o) { return o.Fonts.CodeFont.Charset == 204; }},
        {"charset by number", S("Fonts.CodeFont.Charset") + Bytes({3, 204, 0}),
         [](const Options& o) { return o.Fonts.CodeFont.Charset == 204; }},
        {"long string", S("Fonts.CodeFont.Name") + Bytes({12, 4, 0, 0, 0}) + "Mono",
         [](const Options& o) { return o.Fonts.CodeFont.Name == "Mono"; }},
        {"empty set", S("Fonts.CodeFont.Style") + Bytes({11, 0}),
         [](const Options& o) { return o.Fonts.CodeFont.Style == 0; }},
        {"set", S("Fonts.CodeFont.Style") + "\x0B" + S("fsUnderline") + S("fsBold") + S(""),
         [](const Options& o) { return o.Fonts.CodeFont.Style == (FontBold | FontUnderline); }},
        {"false", S("Trees.LineShow") + Bytes({8}),
         [](const Options& o) { return !o.Trees.LineShow; }},
        {"enumeration", S("Trees.LineStyle") + Ident("lsSolid"),
         [](const Options& o) { return o.Trees.Lines == LineStyle::Solid; }},
        {"unknown option stepped over",
         S("Colors.LaterColor") + Ident("clRed") + S("Trees.Indent") + Bytes({2, 20}),
         [](const Options& o) { return o.Trees.Indent == 20; }},
    };
    for (const auto& c : cases) {
        Options read = DefaultOptions();
        const OptionsStreamResult result = ReadOptionsStream(Stream(c.properties), read);
        ASSERT_TRUE(result.ok) << c.what << ": " << result.error;
        EXPECT_TRUE(c.holds(read)) << c.what;
        // Everything the stream did not name is as it was.
        Options others = read;
        others.Trees.Indent = 18;
        others.Fonts.CodeFont = DefaultOptions().Fonts.CodeFont;
        others.Colors.TextColor = SystemColor(8);
        others.Trees.LineShow = true;
        others.Trees.Lines = LineStyle::Dotted;
        EXPECT_EQ(others, DefaultOptions()) << c.what;
    }
}

// Options the stream does not name keep their current values, not the defaults.
TEST(OptionsStream, APartialStreamChangesOnlyWhatItNames) {
    Options current = Changed();
    ASSERT_TRUE(ReadOptionsStream(Stream(S("Trees.NodeHeight") + Bytes({2, 30})), current).ok);
    Options expected = Changed();
    expected.Trees.NodeHeight = 30;
    EXPECT_EQ(current, expected);
}

// Each stream breaks one rule, and the reader must fail with a message while leaving the target
// exactly as it was. The numeric cases work out as follows. The charset bytes read as 0x012C =
// 300, too large for a charset. The negative unsigned is 0xFF read as -1. The unsigned beyond 32
// bits is 2^32. The height is 0x80000000, one past the signed 32-bit maximum.
TEST(OptionsStream, CorruptStreamsAreRefusedAndChangeNothing) {
    const struct {
        const char* what;
        std::string data;
    } cases[] = {
        {"empty", ""},
        {"other signature", "TPF1" + S("TOptions") + S("") + kEnd},
        {"other class", "TPF0" + S("TForm1") + S("") + kEnd},
        {"unknown type byte", Stream(S("Trees.Indent") + Bytes({42, 1}))},
        {"string for a number", Stream(S("Trees.Indent") + "\x06" + S("18"))},
        {"number for a string", Stream(S("Fonts.CodeFont.Name") + Bytes({2, 1}))},
        {"number for a Boolean", Stream(S("Trees.LineShow") + Bytes({2, 1}))},
        {"unknown color name", Stream(S("Colors.TextColor") + Ident("clTeapot"))},
        {"unknown charset name", Stream(S("Fonts.CodeFont.Charset") + Ident("KLINGON_CHARSET"))},
        {"charset out of range", Stream(S("Fonts.CodeFont.Charset") + Bytes({3, 0x2C, 1}))},
        {"unknown enumeration value", Stream(S("Trees.LineStyle") + Ident("lsWavy"))},
        {"identifier for a set", Stream(S("Fonts.CodeFont.Style") + Ident("fsBold"))},
        {"unknown set member", Stream(S("Fonts.CodeFont.Style") + "\x0B" + S("fsBlink") + S(""))},
        {"negative unsigned", Stream(S("Trees.NodeHeight") + Bytes({2, 0xFF}))},
        {"unsigned beyond 32 bits",
         Stream(S("Trees.NodeHeight") + Bytes({19, 0, 0, 0, 0, 1, 0, 0, 0}))},
        {"height beyond 32 bits",
         Stream(S("Fonts.CodeFont.Height") + Bytes({19, 0, 0, 0, 0x80, 0, 0, 0, 0}))},
        {"long string longer than the data",
         Stream(S("Fonts.CodeFont.Name") + Bytes({12, 0xFF, 0xFF, 0xFF, 0xFF}) + "ab")},
        {"short string longer than the data", kHeader + Bytes({200}) + "Trees"},
        {"child components", kHeader + Bytes({0, 1})},
        {"no end of the children", kHeader + Bytes({0})},
    };
    for (const auto& c : cases) {
        Options read = Changed();
        const OptionsStreamResult result = ReadOptionsStream(c.data, read);
        EXPECT_FALSE(result.ok) << c.what;
        EXPECT_FALSE(result.error.empty()) << c.what;
        EXPECT_EQ(read, Changed()) << c.what;
    }
}

TEST(OptionsStream, AStreamCutAtAnyByteIsRefused) {
    // Every proper prefix of both the default stream and the changed stream, from zero bytes up to
    // all but the last byte, must be refused without changing the target.
    for (const std::string& whole : {DefaultStream(), WriteOptionsStream(Changed())}) {
        for (std::size_t size = 0; size < whole.size(); ++size) {
            // A copy of just the prefix, so that a read past its end is seen by the sanitizers.
            const std::vector<char> cut(whole.begin(), whole.begin() + std::ptrdiff_t(size));
            Options read = Changed();
            EXPECT_FALSE(ReadOptionsStream(std::string_view(cut.data(), cut.size()), read).ok)
                << "cut at " << size;
            EXPECT_EQ(read, Changed()) << "cut at " << size;
        }
    }
}

// Each line is "Name = value" in stream order. Colors without a name are shown in decimal
// (12615680 is 0x00C08000). Strings are quoted, with inner quotes escaped. Sets appear in brackets
// with their members separated by commas, and Booleans appear as True.
TEST(OptionsStream, ListingShowsEachOptionInTheStreamsOrder) {
    Options o = DefaultOptions("Sans Serif");
    o.Fonts.DefaultFont.Style = FontBold | FontItalic;
    o.Fonts.CodeFont.Name = "Say \"hi\"";
    o.Colors.PropertyColor = RGB(0, 128, 192);
    const std::string listing = OptionsListing(o);
    EXPECT_EQ(listing.substr(0, listing.find('\n')), "Colors.TextColor = clWindowText");
    for (const char* line :
         {"\nColors.PropertyColor = 12615680\n", "\nFonts.CodeFont.Name = \"Say \\\"hi\\\"\"\n",
          "\nFonts.DefaultFont.Style = [fsBold, fsItalic]\n", "\nFonts.CodeFont.Style = []\n",
          "\nFonts.DefaultFont.Charset = DEFAULT_CHARSET\n", "\nTrees.LineShow = True\n",
          "\nTrees.NodeHeight = 18\n", "\nTrees.CheckImageKind = ckLightTick\n"})
        EXPECT_NE(listing.find(line), std::string::npos) << line;
    // With the pitch at its default there is one line per option: 8 colors, 5 properties for each
    // of the 2 fonts, and 6 tree options, giving 24 lines that each end in a newline.
    EXPECT_EQ(std::count(listing.begin(), listing.end(), '\n'), 8 + 2 * 5 + 6);
}

// The cases fit a rule of placing a blank wherever a lower-case letter is followed by an
// upper-case one, so "XPColor" stays whole.
TEST(OptionNames, DisplayNamesHaveBlanksBetweenWords) {
    const struct {
        const char* name;
        const char* shown;
    } cases[] = {{"FocusedSelectionColor", "Focused Selection Color"},
                 {"NodeHeight", "Node Height"},
                 {"Indent", "Indent"},
                 {"CheckImageKind", "Check Image Kind"},
                 {"XPColor", "XPColor"},
                 {"", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(DisplayName(c.name), c.shown);
}
