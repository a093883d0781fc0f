/*
 * Matches file names against a mask of ';'-separated patterns. Each pattern and each name is split
 * at its last dot, and the name and extension parts are compared separately with "*" and "?" as
 * wildcards, ignoring ASCII case. A mask with no patterns accepts every name. IsImageFileName
 * separately tests for a fixed set of picture extensions.
 */
#include "core/pickers/FileMask.h"

#include "core/engine/StringUtils.h"

namespace plimo {

namespace {

// Only ASCII letters are folded; other bytes compare as they are.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

struct Parts {
    std::string_view name;
    std::string_view extension;
};

// A name without a dot is all name with an empty extension; "a.tar.gz" splits into "a.tar" and
// "gz".
Parts SplitAtLastDot(std::string_view text) {
    const auto dot = text.rfind('.');
    if (dot == std::string_view::npos)
        return {text, {}};
    return {text.substr(0, dot), text.substr(dot + 1)};
}

// "*" accepts any part, even an empty one. A part without wildcards must equal the other part as
// SameText compares them.
bool PartMatches(std::string_view pattern, std::string_view part) {
    if (pattern == "*")
        return true;
    if (pattern.find_first_of("*?") != std::string_view::npos)
        return WildcardMatch(pattern, part);
    return SameText(pattern, part);
}

} // namespace

bool WildcardMatch(std::string_view pattern, std::string_view text) {
    // Greedy with one backtrack point: the last "*" seen takes one more character when the
    // rest fails, which is enough for patterns without character classes.
    std::size_t p = 0, t = 0;
    // star holds the last "*" position, and resume holds the text position it last started from.
    std::size_t star = std::string_view::npos, resume = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = t;
        } else if (p < pattern.size() &&
                   (pattern[p] == '?' || Lower(pattern[p]) == Lower(text[t]))) {
            ++p;
            ++t;
        } else if (star != std::string_view::npos) {
            // For example, "a*c" against "abc": 'a' matches, "*" sets resume to 1, 'c' fails on
            // 'b', so resume becomes 2 and 'c' then matches 'c'.
            p = star + 1;
            t = ++resume;
        } else {
            return false;
        }
    }
    // Trailing stars match an empty rest, so "ab*" accepts "ab".
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

FileMask::FileMask(std::string_view text) {
    std::size_t start = 0;
    // The loop runs while start <= size so the text after the last ';' is read; empty entries from
    // ";;" or a trailing ';' are dropped.
    while (start <= text.size()) {
        std::size_t end = text.find(';', start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view pattern = TrimView(text.substr(start, end - start));
        if (!pattern.empty())
            m_patterns.emplace_back(pattern);
        start = end + 1;
    }
}

bool FileMask::Matches(std::string_view fileName) const {
    // An empty or all-blank mask filters nothing.
    if (m_patterns.empty())
        return true;
    const Parts file = SplitAtLastDot(fileName);
    for (const std::string& text : m_patterns) {
        const Parts pattern = SplitAtLastDot(text);
        // Both parts must match: "*.*" accepts "README" (its empty extension meets "*"), while
        // "*.css" refuses it.
        if (PartMatches(pattern.name, file.name) && PartMatches(pattern.extension, file.extension))
            return true;
    }
    return false;
}

bool IsImageFileName(std::string_view fileName) {
    const auto dot = fileName.rfind('.');
    // No dot, or a dot at the end, means there is no extension to test.
    if (dot == std::string_view::npos || dot + 1 == fileName.size())
        return false;
    // Whole extensions: a name like "a.jp" or "a.g" is no picture.
    const std::string extension = AsciiLower(fileName.substr(dot + 1));
    for (std::string_view image : {"bmp", "gif", "jpg", "jpeg", "png", "ico"})
        if (extension == image)
            return true;
    return false;
}

} // namespace plimo
