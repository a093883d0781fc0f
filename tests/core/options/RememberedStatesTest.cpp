/*
 * Checks the XML file that remembers the switch and number states of the code tools, the format
 * settings and the shorthand mode. RememberedStates carries pointers to these three. ReadStatesXml
 * writes through those pointers only for elements it finds inside Options and MainForm, and it
 * keeps the current value for anything it cannot read. WriteStatesXml writes the elements in a
 * fixed order, and the file functions add the folder and disk handling around these two.
 */
#include "core/options/RememberedStates.h"

#include "core/options/StoreFolders.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace plimo;

namespace {

// refs points into this object, so the object must outlive every read through those pointers. The
// cases rely on defaults of Gutter off, IndentWidth 4, WrapColumn 80 and KeepLayout on.
struct States {
    CodeToolSettings tools;
    FormatSettings format;
    ShorthandMode shorthands = ShorthandMode::Lossless;
    RememberedStates refs() { return {&tools, &format, &shorthands}; }
};

// Wraps the given elements in the Options and MainForm levels that the reader requires.
std::string Xml(const std::string& elements) {
    return "<?xml version=\"1.0\"?><Options><MainForm>" + elements + "</MainForm></Options>";
}

} // namespace

// IndentSpinEdit_Value holds the format's IndentWidth, and WrapSpinEdit_Value holds the tools'
// WrapColumn. Each Enabled element repeats the switch before it, so Indent on gives True and Wrap
// off gives False. The mode is written in lower case, and KeepFileLayout is True, its default.
TEST(RememberedStates, TheFileHasTheSixteenStatesInOrderThenTheExtras) {
    States s;
    s.tools.Indent = true;
    s.format.IndentWidth = 2;
    s.tools.WrapColumn = 100;
    s.shorthands = ShorthandMode::Keep;
    const std::string xml = WriteStatesXml(s.refs());
    EXPECT_EQ(xml, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                   "<Options>\n"
                   "  <MainForm>\n"
                   "    <AutoSearch_Checked>False</AutoSearch_Checked>\n"
                   "    <AutoFill_Checked>False</AutoFill_Checked>\n"
                   "    <MatchCase_Checked>False</MatchCase_Checked>\n"
                   "    <WholeWord_Checked>False</WholeWord_Checked>\n"
                   "    <CompactModeTB_Down>False</CompactModeTB_Down>\n"
                   "    <AutoIndent_Down>False</AutoIndent_Down>\n"
                   "    <Indent_Checked>True</Indent_Checked>\n"
                   "    <IndentSpinEdit_Value>2</IndentSpinEdit_Value>\n"
                   "    <IndentSpinEdit_Enabled>True</IndentSpinEdit_Enabled>\n"
                   "    <Wrap_Checked>False</Wrap_Checked>\n"
                   "    <WrapSpinEdit_Value>100</WrapSpinEdit_Value>\n"
                   "    <WrapSpinEdit_Enabled>False</WrapSpinEdit_Enabled>\n"
                   "    <IndentAttrib_Down>False</IndentAttrib_Down>\n"
                   "    <SpecialsSymbols_Checked>False</SpecialsSymbols_Checked>\n"
                   "    <Gutter_Checked>False</Gutter_Checked>\n"
                   "    <WrapEditor_Checked>False</WrapEditor_Checked>\n"
                   "    <ShorthandMode>keep</ShorthandMode>\n"
                   "    <KeepFileLayout_Checked>True</KeepFileLayout_Checked>\n"
                   "  </MainForm>\n"
                   "</Options>\n");
}

TEST(RememberedStates, EveryStateReadsBackAsWritten) {
    States s;
    // All twelve tool fields are set, eleven to true and one to 72, and the lambda compares each
    // of them after the round trip.
    s.tools = {true, true, true, true, 72, true, true, true, true, true, true, true};
    s.format.CompactMode = true;
    s.format.IndentWidth = 8;
    s.format.KeepLayout = false;
    s.shorthands = ShorthandMode::Always;
    States back;
    ReadStatesXml(WriteStatesXml(s.refs()), back.refs());
    const auto same = [](const CodeToolSettings& a, const CodeToolSettings& b) {
        return a.Indent == b.Indent && a.AutoIndent == b.AutoIndent &&
               a.IndentAttributes == b.IndentAttributes && a.Wrap == b.Wrap &&
               a.WrapColumn == b.WrapColumn && a.SpecialSymbols == b.SpecialSymbols &&
               a.Gutter == b.Gutter && a.WrapEditor == b.WrapEditor && a.MatchCase == b.MatchCase &&
               a.WholeWord == b.WholeWord && a.AutoSearch == b.AutoSearch &&
               a.AutoFill == b.AutoFill;
    };
    EXPECT_TRUE(same(back.tools, s.tools));
    EXPECT_TRUE(back.format.CompactMode);
    EXPECT_EQ(back.format.IndentWidth, 8);
    EXPECT_FALSE(back.format.KeepLayout);
    EXPECT_EQ(back.shorthands, ShorthandMode::Always);
}

// Yes, Y and TRUE read as on, even with outer blanks, and n and No read as off; other words, and
// numbers such as "1", leave the value alone. Numbers are read as decimals and rounded, so "2.6"
// gives 3. Values outside the box's range, such as 99 and -1, and text that is no number keep the
// old value.
TEST(RememberedStates, ValuesAreReadLeniently) {
    const struct {
        const char* element;
        std::function<bool(const States&)> holds;
    } cases[] = {
        {"<Gutter_Checked>yes</Gutter_Checked>", [](const States& s) { return s.tools.Gutter; }},
        {"<Gutter_Checked> Y </Gutter_Checked>", [](const States& s) { return s.tools.Gutter; }},
        {"<Gutter_Checked>TRUE</Gutter_Checked>", [](const States& s) { return s.tools.Gutter; }},
        {"<KeepFileLayout_Checked>n</KeepFileLayout_Checked>",
         [](const States& s) { return !s.format.KeepLayout; }},
        {"<KeepFileLayout_Checked>No</KeepFileLayout_Checked>",
         [](const States& s) { return !s.format.KeepLayout; }},
        // Words outside the lists, or numbers out of the box's range, keep the value.
        {"<KeepFileLayout_Checked>maybe</KeepFileLayout_Checked>",
         [](const States& s) { return s.format.KeepLayout; }},
        {"<Gutter_Checked>1</Gutter_Checked>", [](const States& s) { return !s.tools.Gutter; }},
        {"<IndentSpinEdit_Value>6.0</IndentSpinEdit_Value>",
         [](const States& s) { return s.format.IndentWidth == 6; }},
        {"<IndentSpinEdit_Value>2.6</IndentSpinEdit_Value>",
         [](const States& s) { return s.format.IndentWidth == 3; }},
        {"<IndentSpinEdit_Value>99</IndentSpinEdit_Value>",
         [](const States& s) { return s.format.IndentWidth == 4; }},
        {"<IndentSpinEdit_Value>-1</IndentSpinEdit_Value>",
         [](const States& s) { return s.format.IndentWidth == 4; }},
        {"<WrapSpinEdit_Value>four</WrapSpinEdit_Value>",
         [](const States& s) { return s.tools.WrapColumn == 80; }},
        {"<WrapSpinEdit_Value>nan</WrapSpinEdit_Value>",
         [](const States& s) { return s.tools.WrapColumn == 80; }},
        {"<ShorthandMode>KEEP</ShorthandMode>",
         [](const States& s) { return s.shorthands == ShorthandMode::Keep; }},
        {"<ShorthandMode>sometimes</ShorthandMode>",
         [](const States& s) { return s.shorthands == ShorthandMode::Lossless; }},
        // Enabling follows the switch, whatever the file says.
        {"<IndentSpinEdit_Enabled>True</IndentSpinEdit_Enabled>",
         [](const States& s) { return !s.tools.Indent; }},
        // What this reader does not know is stepped over, with all inside it.
        {"<Later><Gutter_Checked>True</Gutter_Checked></Later><Wrap_Checked>True</Wrap_Checked>",
         [](const States& s) { return !s.tools.Gutter && s.tools.Wrap; }},
    };
    // Each case starts from fresh defaults, so a kept value shows up as the default.
    for (const auto& c : cases) {
        States s;
        ReadStatesXml(Xml(c.element), s.refs());
        EXPECT_TRUE(c.holds(s)) << c.element;
    }
}

// Empty text, another root element, text cut off inside a tag, and states that are not inside both
// Options and MainForm all leave the defaults in place.
TEST(RememberedStates, TextThatIsNoSuchFileChangesNothing) {
    for (const char* text : {"", "<html><body>hi</body></html>", "<Options><MainForm><Gutter_Ch",
                             "<Gutter_Checked>True</Gutter_Checked>",
                             "<Options><Gutter_Checked>True</Gutter_Checked></Options>"}) {
        States s;
        ReadStatesXml(text, s.refs());
        EXPECT_FALSE(s.tools.Gutter) << text;
        EXPECT_EQ(s.format.IndentWidth, 4) << text;
    }
}

// WriteStatesFile creates both missing folders, and reading a missing file leaves the states as
// they were.
TEST(RememberedStates, TheFileIsWrittenIntoAFolderItMakes) {
    TempDir dir;
    States s;
    s.tools.Gutter = true;
    ASSERT_TRUE(WriteStatesFile(dir / "a/b", s.refs()).ok);
    States back;
    ReadStatesFile(StoreFile(dir / "a/b", kStatesFileName), back.refs());
    EXPECT_TRUE(back.tools.Gutter);
    States untouched;
    ReadStatesFile(dir / "missing.xml", untouched.refs());
    EXPECT_FALSE(untouched.tools.Gutter);
}
