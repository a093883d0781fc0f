#include "core/pickers/FileMask.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace plimo {
namespace {

TEST(FileMask, MatchesByNameAndExtensionPartIgnoringCase) {
    struct Case {
        const char* mask;
        const char* name;
        bool shown;
    };
    const std::vector<Case> cases = {
        {"*.*", "README", true}, // "*" matches an empty extension too
        {"*.*", "main.css", true},
        {"*.*", ".htaccess", true},
        {"*.bmp;*.gif;*.png;*.jpg;*.jpeg", "README", false},
        {"*.bmp;*.gif;*.png;*.jpg;*.jpeg", "logo.PNG", true},
        {"*.bmp;*.gif;*.png;*.jpg;*.jpeg", "logo.png.txt", false},
        {"*.bmp;*.gif;*.png;*.jpg;*.jpeg", "photo.jpeg", true},
        // The preset with a blank after ";": both patterns count.
        {"*.js; *.htc", "menu.htc", true},
        {"*.js; *.htc", "menu.js", true},
        {"*.js; *.htc", "menu.css", false},
        {"  *.css  ", "a.css", true},
        // Wildcards inside a part, "?" exactly one character.
        {"a?c.css", "abc.css", true},
        {"a?c.css", "ac.css", false},
        {"a?c.css", "abbc.css", false},
        {"*b*.c?s", "xxbyy.CSS", true},
        {"*b*.c?s", "xxyy.css", false},
        {"img*.*", "IMG_01.png", true},
        // A part without wildcards must equal the file's part.
        {"main.css", "MAIN.CSS", true},
        {"main.css", "main.css3", false},
        // A pattern without "." asks for names without an extension.
        {"*", "Makefile", true},
        {"*", "a.css", false},
        // No pattern at all (the box emptied): every file shows.
        {"", "a.css", true},
        {" ; ", "a.css", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileMask(c.mask).Matches(c.name), c.shown) << c.mask << " / " << c.name;
}

TEST(FileMask, WildcardBacktracksOverRepeatedText) {
    EXPECT_TRUE(WildcardMatch("*aab", "aaaab"));
    EXPECT_TRUE(WildcardMatch("a*b*c", "axxbxxbyc"));
    EXPECT_FALSE(WildcardMatch("a*b*c", "axxbxxby"));
    EXPECT_TRUE(WildcardMatch("**", ""));
    EXPECT_FALSE(WildcardMatch("?", ""));
}

TEST(FileMask, ImageFilesByWholeExtension) {
    for (const char* name : {"a.png", "b.GIF", "c.jpeg", "d.jpg", "e.bmp", "f.ico"})
        EXPECT_TRUE(IsImageFileName(name)) << name;
    // Parts of the list's text are no picture extensions.
    for (const char* name : {"a.jp", "a.g", "a.", "png", "a.css", "a.pngx"})
        EXPECT_FALSE(IsImageFileName(name)) << name;
}

} // namespace
} // namespace plimo
