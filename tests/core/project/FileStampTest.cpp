#include "core/project/FileStamp.h"

#include "support/TempDir.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>

namespace plimo {
namespace {

// The hash of a text fed in pieces is the hash of the whole, wherever it is cut.
TEST(FileStamp, HashDoesNotDependOnHowTheTextIsCut) {
    std::string text;
    for (int i = 0; i < 300; ++i)
        text += char(i * 7);
    const std::uint64_t whole = HashOfText(text);
    for (std::size_t first : {0u, 1u, 7u, 8u, 9u, 15u, 16u, 17u, 299u, 300u}) {
        for (std::size_t second : {0u, 1u, 3u, 8u, 13u}) {
            SCOPED_TRACE(std::to_string(first) + "+" + std::to_string(second));
            ContentHash hash;
            const std::size_t a = std::min(first, text.size());
            const std::size_t b = std::min(a + second, text.size());
            hash.Add(std::string_view(text).substr(0, a));
            hash.Add(std::string_view(text).substr(a, b - a));
            hash.Add(std::string_view(text).substr(b));
            EXPECT_EQ(hash.Value(), whole);
        }
    }
}

TEST(FileStamp, HashTellsTextsApart) {
    // Texts that differ in one byte, in length only, or by trailing NUL bytes.
    const std::vector<std::string> texts = {
        "",        std::string(1, '\0'), std::string(8, '\0'), "a{x:1}", "a{x:2}",
        "a{x:1} ", "12345678",           "123456781",          "b{x:1}"};
    for (std::size_t i = 0; i < texts.size(); ++i)
        for (std::size_t j = i + 1; j < texts.size(); ++j)
            EXPECT_NE(HashOfText(texts[i]), HashOfText(texts[j])) << i << " " << j;
}

TEST(FileStamp, ChangedSince) {
    namespace fs = std::filesystem;
    TempDir dir;
    const std::string path = dir.Write("a.css", "a{x:1}");
    const std::optional<FileStamp> read = StampOf(path, HashOfText("a{x:1}"));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->size, 6u);
    EXPECT_FALSE(ChangedSince(path, *read));
    EXPECT_FALSE(StampOf(dir / "missing.css", 0));
    EXPECT_FALSE(StampOf(dir.Path().string(), 0));

    struct Case {
        const char* what;
        std::string text;
        bool changed;
    };
    const Case cases[] = {
        {"touched", "a{x:1}", false},
        {"same size", "a{x:2}", true},
        {"longer", "a{x:1}\n", true},
        {"emptied", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dir.Write("a.css", c.text);
        fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(5));
        EXPECT_EQ(ChangedSince(path, *read), c.changed);
    }
    // A file that is gone holds nothing of anyone's that a save could lose.
    fs::remove(path);
    EXPECT_FALSE(ChangedSince(path, *read));
}

} // namespace
} // namespace plimo
