#pragma once

#include <string>
#include <string_view>
#include <vector>

// The character sets a font is offered in, named as the Fonts page lists them, and worked
// out from the languages the font covers.
namespace plimo {

// The 19 named character sets by number (0 ANSI, 204 Cyrillic, ...); other numbers have
// an empty name.
std::string_view CharsetName(int number);

// The character sets that fonts covering these languages (RFC 3066 codes as the desktop's
// font configuration gives them: "en", "ru", "zh-tw") are offered in, ascending. A Latin
// font offers ANSI and Western; a symbol font offers Symbol whatever it covers.
std::vector<int> CharsetsOfLanguages(const std::vector<std::string>& languages, bool symbol);

} // namespace plimo
