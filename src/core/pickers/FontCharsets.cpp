/*
 * Names character set numbers and works out which sets a font is offered in from the languages it
 * covers. Both functions search fixed tables in order. CharsetsOfLanguages adds Symbol for symbol
 * fonts, then every set whose language is listed, and returns the sets ascending without repeats.
 */
#include "core/pickers/FontCharsets.h"

#include "core/engine/StringUtils.h"

#include <algorithm>
#include <array>
#include <utility>

namespace plimo {

namespace {

// Number-to-name pairs; any number missing here gets an empty name from CharsetName.
constexpr std::array<std::pair<int, std::string_view>, 19> kCharsets = {{
    {0, "ANSI"},           {1, "Western"},
    {2, "Symbol"},         {77, "Mac"},
    {128, "Japanese"},     {129, "Korean Hangeul"},
    {130, "Korean Johab"}, {134, "Chinese Simplified"},
    {136, "Chinese Big5"}, {161, "Greek"},
    {162, "Turkish"},      {163, "Vietnamese"},
    {177, "Hebrew"},       {178, "Arabic"},
    {186, "Baltic"},       {204, "Cyrillic"},
    {222, "Thai"},         {238, "Central European"},
    {255, "OEM/DOS"},
}};

// Which language's letters stand for each character set: a font that covers the language
// has the letters of that set.
struct LanguageSet {
    std::string_view language;
    int charset;
};
// A language may give several sets ("en" gives 0 and 1), and a set may come from several
// languages.
constexpr LanguageSet kLanguages[] = {
    {"en", 0},   {"en", 1},      {"fr", 1},      {"de", 1},      {"ja", 128},    {"ko", 129},
    {"ko", 130}, {"zh-cn", 134}, {"zh-sg", 134}, {"zh-tw", 136}, {"zh-hk", 136}, {"el", 161},
    {"tr", 162}, {"vi", 163},    {"he", 177},    {"ar", 178},    {"fa", 178},    {"lt", 186},
    {"lv", 186}, {"ru", 204},    {"uk", 204},    {"bg", 204},    {"th", 222},    {"pl", 238},
    {"cs", 238}, {"hu", 238},
};

} // namespace

std::string_view CharsetName(int number) {
    for (const auto& [n, name] : kCharsets)
        if (n == number)
            return name;
    return {};
}

std::vector<int> CharsetsOfLanguages(const std::vector<std::string>& languages, bool symbol) {
    std::vector<int> charsets;
    if (symbol)
        charsets.push_back(2);
    for (const LanguageSet& entry : kLanguages)
        if (std::any_of(languages.begin(), languages.end(),
                        [&](const std::string& l) { return SameText(l, entry.language); }))
            charsets.push_back(entry.charset);
    // Sorting and removing repeats is needed because languages share sets: {"en", "fr"} first
    // gives 0, 1, 1, which ends as 0, 1.
    std::sort(charsets.begin(), charsets.end());
    charsets.erase(std::unique(charsets.begin(), charsets.end()), charsets.end());
    return charsets;
}

} // namespace plimo
