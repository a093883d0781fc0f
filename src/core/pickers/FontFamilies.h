#pragma once

#include <string>
#include <string_view>
#include <vector>

// A font-family value as the Fonts page sees it: a list of family names, and the names'
// order and grouping in the font tree.
namespace plimo {

// A name with matching quotes around it (double or single) loses them.
std::string UnquoteFontName(std::string_view name);

// The value split at every ","; a part that is empty before trimming is skipped, a part of
// blanks only gives an empty name (so "Arial, " keeps its trailing ", " when written back).
std::vector<std::string> ReadFontList(std::string_view value);
// The names joined with ", ", a name with a blank in double quotes:
// Arial, "Times New Roman", serif.
std::string WriteFontList(const std::vector<std::string>& names);

// A family checked in the tree is appended to the names (without its quotes); one
// unchecked removes every name equal to it, ignoring case.
void CheckFontName(std::vector<std::string>& names, std::string_view name, bool checked);

// A `font` shorthand holds its families at the end, after the size and line height; the
// Fonts page reads and writes only that part, so that "bold 12px/1.5" stays. Without a size
// (a system font keyword, a var()) the whole value counts as the families.
struct FontShorthandParts {
    std::string before;   // "bold 12px/1.5", without the blank that follows it
    std::string families; // "Arial, sans-serif"
};
FontShorthandParts SplitFontShorthand(std::string_view value);
// The shorthand's value with these families in place of its own.
std::string JoinFontShorthand(const FontShorthandParts& parts);

// "font" and "font-family" (trimmed, any case) take font names.
bool IsFontProperty(std::string_view name);

// The part of a name that its family shares: the text before the first blank, digit or
// underscore (two characters of it when it is longer than two and has no capital); without
// such a separator, the text before a capital followed by a small letter from the fourth
// character on; else the whole name.
std::string FontStem(std::string_view name);

// The tree's order: names that both end in digits compare by the text before the digits
// and then by the number (Font9 before Font10); otherwise by character code, so capitals
// come first. Negative, zero or positive.
int CompareFontNames(std::string_view a, std::string_view b);

} // namespace plimo
