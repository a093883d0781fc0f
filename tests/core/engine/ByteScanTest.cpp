/*
 * Checks FindAnyOf and FindBlank against a plain byte-by-byte expectation. Both return the text's
 * size when nothing is found.
 */
#include "core/engine/ByteScan.h"

#include "core/engine/StringUtils.h"

#include <gtest/gtest.h>
#include <string>

namespace plimo {
namespace {

// Every byte value at every place of texts of several lengths, found from several starts:
// the sixteen-byte blocks, their edges and the byte-wise tail all answer alike.
TEST(ByteScan, EveryByteInEveryPlace) {
    auto wanted = [](unsigned char b) { return b == '"' || b == '\'' || b == '\\'; };
    // The sizes sit on both sides of the sixteen-byte block edges.
    for (std::size_t size : {1u, 15u, 16u, 17u, 33u, 40u}) {
        for (std::size_t at = 0; at < size; ++at) {
            for (int value = 0; value < 256; ++value) {
                std::string text(size, 'a');
                text[at] = char(value);
                // Starting at at + 1 checks that a match before the start is skipped.
                for (std::size_t from : {std::size_t(0), at / 2, at, at + 1}) {
                    const auto b = static_cast<unsigned char>(value);
                    // For example, size 16, a quote at 5 and from 6 must give 16.
                    const std::size_t any = wanted(b) && from <= at ? at : size;
                    const std::size_t blank = IsBlank(char(b)) && from <= at ? at : size;
                    ASSERT_EQ((FindAnyOf<'"', '\'', '\\'>(text, from)), any)
                        << "size " << size << " at " << at << " byte " << value << " from " << from;
                    ASSERT_EQ(FindBlank(text, from), blank)
                        << "size " << size << " at " << at << " byte " << value << " from " << from;
                }
            }
        }
    }
}

TEST(ByteScan, FirstOfSeveralAndNoneInEmptyText) {
    EXPECT_EQ((FindAnyOf<'{', ';'>("abcdefghijklmnopq;rs{t", 0)), 17u);
    EXPECT_EQ((FindAnyOf<'{', ';'>("abcdefghijklmnopq;rs{t", 18)), 20u);
    // An empty text gives 0, which is its size.
    EXPECT_EQ((FindAnyOf<'{'>("", 0)), 0u);
    EXPECT_EQ(FindBlank("", 0), 0u);
    EXPECT_EQ(FindBlank("abcdefghijklmnopqrstuvwxyz0123\t", 0), 30u);
}

} // namespace
} // namespace plimo
