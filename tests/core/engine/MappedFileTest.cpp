#include "core/engine/MappedFile.h"

#include "support/TempDir.h"

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>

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

// Set by the guard's clean-up in the child that ends; seen by the test as a file.
std::string g_cleanupMark;
void MarkCleanup() {
    const int fd = ::open(g_cleanupMark.c_str(), O_CREAT | O_WRONLY, 0644);
    if (fd >= 0)
        ::close(fd);
}

// A file cut short by another program while mapped: reading a lost page ends the program
// with the message, the status and the clean-up done, not with a bus error.
TEST(MappedFileDeathTest, FileCutShortWhileMappedEndsWithAMessage) {
    TempDir dir;
    const std::string path = dir.Write("a.css", std::string(3 * 65536, 'x'));
    g_cleanupMark = dir / "cleaned";
    auto readAfterCut = [&](bool guarded) {
        if (guarded)
            GuardMappedReads("a file was cut short\n", 2, &MarkCleanup);
        FileMapping mapping = MapFile(path);
        if (!mapping)
            ::_exit(7);
        if (::truncate(path.c_str(), 0) != 0)
            ::_exit(8);
        volatile char last = mapping.data[mapping.size - 1];
        (void)last;
        ::_exit(0);
    };
    EXPECT_EXIT(readAfterCut(true), ::testing::ExitedWithCode(2), "a file was cut short");
    EXPECT_TRUE(std::filesystem::exists(g_cleanupMark));
    // Unguarded, the same read is the bus error the guard stands in for (under a sanitizer,
    // which takes the signal itself, its report and a failing exit).
    dir.Write("a.css", std::string(3 * 65536, 'x'));
    const auto busError = [](int status) {
        if (WIFSIGNALED(status))
            return WTERMSIG(status) == SIGBUS;
        return WIFEXITED(status) && WEXITSTATUS(status) != 0 && WEXITSTATUS(status) != 2;
    };
    EXPECT_EXIT(readAfterCut(false), busError, "");
}

} // namespace
} // namespace plimo
