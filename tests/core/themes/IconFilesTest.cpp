/*
 * Checks how an icon file is named and created for a theme item caption. Path separators, tabs and
 * a leading dot become "_". A new icon is copied from the blank "nothing.ico" into the User folder
 * only when no icon of that name exists there yet.
 */
#include "core/themes/IconFiles.h"

#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace plimo {
namespace {

// In "../../etc/passwd" only the leading dot and each "/" change, giving "_._.._etc_passwd". An
// empty caption becomes "_".
TEST(IconFiles, CaptionsBecomeSafeFileNames) {
    const struct {
        std::string caption, name;
    } cases[] = {
        {"h1", "h1"},    {"a:hover", "a:hover"}, {"../../etc/passwd", "_._.._etc_passwd"},
        {"a\\b", "a_b"}, {".hidden", "_hidden"}, {std::string("tab\there"), "tab_here"},
        {"", "_"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IconFileNameFor(c.caption), c.name) << c.caption;
}

TEST(IconFiles, NewIconStartsAsTheBlankOneAndIsKept) {
    TempDir icons;
    icons.Write("nothing.ico", "blank");
    const IconFileResult first = NewIconFileFor(icons.Path().string(), "my/selector");
    ASSERT_TRUE(first.error.empty()) << first.error;
    EXPECT_EQ(first.path, icons / "User/my_selector.ico");
    EXPECT_EQ(icons.Read("User/my_selector.ico"), "blank");

    // An icon the user has drawn is opened as it is, never copied over.
    icons.Write("User/my_selector.ico", "drawn");
    const IconFileResult again = NewIconFileFor(icons.Path().string(), "my/selector");
    EXPECT_EQ(again.path, first.path);
    EXPECT_EQ(icons.Read("User/my_selector.ico"), "drawn");
}

// Without "nothing.ico" the path stays empty and the error names the icon file that was wanted.
TEST(IconFiles, MissingBlankIconIsReported) {
    TempDir icons;
    const IconFileResult result = NewIconFileFor(icons.Path().string(), "h1");
    EXPECT_TRUE(result.path.empty());
    EXPECT_NE(result.error.find("h1.ico"), std::string::npos) << result.error;
}

} // namespace
} // namespace plimo
