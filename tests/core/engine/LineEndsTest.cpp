/*
 * Tests that DetectLineEnds picks one line break style for a text and reports whether the text
 * ends with a break, and that LineBreakText gives the characters for each style.
 */
#include "core/engine/LineEnds.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace plimo {
namespace {

TEST(LineEnds, DetectsTheFirstBreakAndTheEnding) {
    struct Case {
        std::string text;
        LineBreak lineBreak;
        bool finalBreak;
    };
    // Text with no break at all reports Lf and no final break.
    const std::vector<Case> cases = {
        {"", LineBreak::Lf, false},
        {"a{b:c}", LineBreak::Lf, false},
        {"a\nb\n", LineBreak::Lf, true},
        {"a\nb", LineBreak::Lf, false},
        {"a\r\nb\r\n", LineBreak::CrLf, true},
        {"a\r\nb", LineBreak::CrLf, false},
        {"a\rb\r", LineBreak::Cr, true},
        // Mixed files: CR LF wins, then LF, wherever they stand.
        {"a\r\nb\nc\n", LineBreak::CrLf, true},
        {"a\nb\r\n", LineBreak::CrLf, true},
        {"a/*\r*/\nb", LineBreak::Lf, false},
        {"\r", LineBreak::Cr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LineEnds ends = DetectLineEnds(c.text);
        EXPECT_EQ(ends.Break, c.lineBreak);
        EXPECT_EQ(ends.FinalBreak, c.finalBreak);
    }
    EXPECT_EQ(LineBreakText(LineBreak::CrLf), "\r\n");
    EXPECT_EQ(LineBreakText(LineBreak::Lf), "\n");
}

} // namespace
} // namespace plimo
