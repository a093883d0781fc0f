#include "core/engine/MappedFile.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace plimo {
namespace {

TEST(MappedFile, MapsTheBytesAndWritesStayInTheCopy) {
    TempDir dir;
    const std::string text = std::string("a{b:c}\r\n/* x */\0tail", 21);
    const std::string path = dir.Write("a.css", text);
    FileMapping mapping = MapFile(path);
    ASSERT_TRUE(mapping);
    EXPECT_EQ(std::string_view(mapping.data, mapping.size), text);
    // The tokenizer cuts comments out in place: the file on disk must not change.
    mapping.data[0] = 'X';
    Unmap(mapping);
    EXPECT_EQ(dir.Read("a.css"), text);
}

TEST(MappedFile, NothingToMap) {
    TempDir dir;
    EXPECT_FALSE(MapFile(dir.Write("empty.css", "")));
    EXPECT_FALSE(MapFile(dir / "missing.css"));
    EXPECT_FALSE(MapFile(dir.Path().string()));
}

} // namespace
} // namespace plimo
