/*
 * Tests that real-world style sheets and a sheet holding bytes above 127 survive load, save and
 * reload unchanged. Each run writes a fixture into its own temporary folder, loads it as a project
 * file (with or without shorthands split), sets compact or normal formatting, saves, and compares
 * the saved text, the ".bak" copy and a second load against the first. Character-for-character
 * comparison is used only when shorthands are kept, since splitting rewrites values.
 */
#include "support/RoundTripFixture.h"

#include <gtest/gtest.h>

using namespace std::string_literals;

namespace plimo {
namespace {

using namespace round_trip_fixture;

TEST(RoundTrip, RealWorldStyleSheets) {
    const std::vector<std::string> names = {"normalize.css", "bootstrap.css", "bootstrap.min.css",
                                            "bulma.css", "bulma.min.css"};
    for (const std::string& name : names) {
        const std::string input = ReadFileText(kFixtures + "/realworld/" + name);
        ASSERT_FALSE(input.empty()) << name;
        // Four runs per sheet cover every pairing of compact output and split shorthands; each
        // gets a fresh TempDir, so a ".bak" from one run never reaches the next.
        for (auto [compact, split] : {std::pair{false, false}, std::pair{true, false},
                                      std::pair{false, true}, std::pair{true, true}}) {
            SCOPED_TRACE(name + (compact ? " compact" : " normal") +
                         (split ? ", shorthands split" : ", shorthands kept"));
            TempDir dir;
            dir.Write(name, input);
            LoadedFile first(dir / name, split);
            ASSERT_EQ(first.file->Data.State, FileState::Loaded);
            first.project.Format() = Format(compact);
            const std::vector<Entry> read = Flatten(first.file);
            // Guards against a parse that read almost nothing, which would let every later
            // comparison pass trivially.
            ASSERT_GT(read.size(), 100u);

            ASSERT_TRUE(SaveFileItem(first.project, first.file, false));
            // The streamed message is built only when the assertion fails, so front() is never
            // called on an empty vector.
            ASSERT_TRUE(first.errors.empty()) << first.errors.front();
            const std::string output = dir.Read(name);
            // The save moves the old file aside, so the ".bak" must hold exactly the fixture text.
            EXPECT_TRUE(SameText(dir.Read(name + ".bak"), input));
            EXPECT_TRUE(SameText(output, DocumentText(first.file, Format(compact))));

            LoadedFile second(dir / name, split);
            // Every selector, declaration, comment, @import and at-rule comes back, inside
            // the same at-rules, and the tree has the same shape.
            EXPECT_TRUE(SameEntries(read, Flatten(second.file)));
            EXPECT_TRUE(SameText(Dump(first.file), Dump(second.file)));
            // A second save changes nothing.
            EXPECT_TRUE(SameText(DocumentText(second.file, Format(compact)), output));
            // Split values no longer match the input text, so an unsplit load of the untouched
            // fixture, in a separate folder, is the reference for value words.
            if (split) {
                // Split or not, every value word stays in its rule.
                TempDir original;
                original.Write(name, input);
                LoadedFile kept(original / name, false);
                EXPECT_TRUE(ValueWordsKept(kept.file, first.file));
                EXPECT_TRUE(ValueWordsKept(kept.file, second.file));
            } else {
                // No character is lost or made up on the way.
                EXPECT_TRUE(SameNonBlankCharacters(input, output));
            }
            ExpectWrittenBreaksAreLf(output, first.file);
        }
    }
}

TEST(RoundTrip, Latin1BytesComeBackUnchanged) {
    const std::string input = ReadFileText(kFixtures + "/latin1.css");
    // Without such a byte in the fixture the test would check nothing.
    ASSERT_NE(input.find('\xE9'), std::string::npos);
    for (auto [compact, split] : {std::pair{false, false}, std::pair{true, false},
                                  std::pair{false, true}, std::pair{true, true}}) {
        SCOPED_TRACE(std::string(compact ? "compact" : "normal") + (split ? ", split" : ""));
        TempDir dir;
        dir.Write("latin1.css", input);
        LoadedFile loaded(dir / "latin1.css", split);
        loaded.project.Format() = Format(compact);
        ASSERT_TRUE(SaveFileItem(loaded.project, loaded.file, false));
        const std::string output = dir.Read("latin1.css");

        // Each word with a byte above 127 (in values, strings and comments) is there as it
        // was, with no conversion on the way.
        std::istringstream words(input);
        int checked = 0;
        for (std::string word; words >> word;) {
            // c & 0x80 picks bytes 128 to 255 whether char is signed or not; pure-ASCII words are
            // skipped, so only words a conversion could change are searched for.
            if (std::none_of(word.begin(), word.end(), [](char c) { return c & 0x80; }))
                continue;
            ++checked;
            EXPECT_NE(output.find(word), std::string::npos) << testing::PrintToString(word);
        }
        // Requires at least eight such words, so a fixture that lost them cannot pass.
        EXPECT_GE(checked, 8);
        // Splitting rewrites values, so whole-text character comparison holds only when shorthands
        // are kept.
        if (!split) {
            EXPECT_TRUE(SameNonBlankCharacters(input, output));
        }

        std::vector<Entry> items = Flatten(loaded.file);
        auto has = [&](ItemKind kind, const std::string& name, const std::string& value) {
            return std::any_of(items.begin(), items.end(), [&](const Entry& e) {
                return e.kind == kind && e.name == name && e.value == value;
            });
        };
        EXPECT_TRUE(has(ItemKind::Property, "font-family", "Caf\xE9 Sans, Georgia, serif"));
        EXPECT_TRUE(has(ItemKind::Property, "content", "\"\xA3 \""));
        // The s suffix makes the right side a std::string, so + joins text instead of doing
        // pointer arithmetic on two literals.
        EXPECT_TRUE(has(ItemKind::Property, "content", "\"\xB0" + "C \xFC\""s));
        EXPECT_TRUE(has(ItemKind::Comment, "/* Grad Celsius, gr\xFCn */", ""));
        // Reloading the saved file must give the same entries, showing the bytes were written back
        // as they were read.
        LoadedFile again(dir / "latin1.css", split);
        EXPECT_TRUE(SameEntries(items, Flatten(again.file)));
    }
}

} // namespace
} // namespace plimo
