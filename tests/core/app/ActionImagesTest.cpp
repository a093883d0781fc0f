/*
 * Checks the table of command pictures against the shipped tool strip and the command table. Each
 * picture number must name a frame of Images/Tools.bmp, and each id must be a known command,
 * listed once. Some dialog commands must have the pictures named below, and every main tool bar
 * button must have a picture.
 */
#include "core/app/ActionImages.h"

#include "core/app/ActionTable.h"
#include "support/TestPaths.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <string>

using namespace plimo;

namespace {

// Reads four bytes at the given offset as a little-endian signed number. The loop starts at the
// last byte, so the bytes 10 01 00 00 give 0x110, that is 272.
std::int32_t Int32At(const std::string& bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return static_cast<std::int32_t>(v);
}

// The number of 16x16 frames of the shipped strip, from its BMP header.
int ShippedFrameCount() {
    std::ifstream file(PLIMO_DATA + "/Images/Tools.bmp", std::ios::binary);
    std::string header(26, '\0');
    file.read(header.data(), std::streamsize(header.size()));
    // A short read, or a file that does not start with "BM", gives -1, which the first test
    // reports as missing.
    if (!file || header.compare(0, 2, "BM") != 0)
        return -1;
    // The width sits at byte 18 of the BMP header and the height at byte 22; a top-down file
    // stores the height negative, hence abs. A 256 by 48 strip gives 16 times 3, that is 48
    // frames.
    return (Int32At(header, 18) / 16) * (std::abs(Int32At(header, 22)) / 16);
}

} // namespace

TEST(ActionImages, EveryNumberHasAFrameInTheShippedStrip) {
    const int frames = ShippedFrameCount();
    ASSERT_GT(frames, 0) << "Images/Tools.bmp is missing or not a BMP";
    for (const ActionImage& entry : ActionImages()) {
        EXPECT_GE(entry.image, 0) << entry.id;
        EXPECT_LT(entry.image, frames) << entry.id;
    }
}

TEST(ActionImages, EveryIdIsAnActionAndListedOnce) {
    std::set<std::string_view> seen;
    for (const ActionImage& entry : ActionImages()) {
        EXPECT_NE(FindAction(entry.id), nullptr) << entry.id;
        EXPECT_TRUE(seen.insert(entry.id).second) << entry.id << " twice";
    }
}

TEST(ActionImages, TheDialogsPicturesAreTheirCommands) {
    struct Case {
        std::string_view id;
        int image;
    };
    const Case cases[] = {
        {"DeleteAction", 2},      {"CutAction", 4},        {"CopyAction", 5},
        {"PasteAction", 6},       {"CSSClearProject", 11}, {"About", 17},
        {"ShowClearOptions", 43}, {"ActionOptions", 46},   {"IntegrationAction", 64}};
    for (const Case& c : cases)
        EXPECT_EQ(ToolImageOf(c.id), c.image) << c.id;
}

TEST(ActionImages, EveryMainToolBarButtonHasAPicture) {
    const std::string_view toolBar[] = {
        "CSSClearProject",   "OpenFile",       "CSSSaveFile",   "CSSReloadFile", "CSSRemoveFile",
        "AddAction",         "DeleteAction",   "CSSEdit",       "CSSMoveUp",     "CSSMoveDown",
        "CSSSort",           "FullCollapse",   "FullExpand",    "CopyAction",    "PasteAction",
        "CutAction",         "ToolbarsAction", "ActionPreview", "CSSFindFirst",  "CSSFindItem",
        "IntegrationAction", "ActionOptions",  "HelpContens"};
    for (std::string_view id : toolBar)
        EXPECT_GE(ToolImageOf(id), 0) << id;
}

TEST(ActionImages, ACommandWithoutAPictureGivesMinusOne) {
    EXPECT_EQ(ToolImageOf("CSSSetFocus"), -1);
    EXPECT_EQ(ToolImageOf("NoSuchAction"), -1);
    EXPECT_EQ(ToolImageOf(""), -1);
}
