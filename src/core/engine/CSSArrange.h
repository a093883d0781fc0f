#pragma once

#include "core/engine/ShorthandMode.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plimo {

// Splits a shorthand declaration (margin, font, background, border, ...) into the longhand
// declarations it stands for. A value is split only when every one of its words finds a
// place; otherwise the declaration is kept as written.
class Arrange {
public:
    using Line = std::pair<std::string, std::string>; // name, value

    // Chooses the pattern for a shorthand name (any case); false for other names.
    bool Select(std::string_view name);
    // A cheap first look: false for names that are surely no shorthand.
    static bool MaySelect(std::string_view name);
    // Splits the value (without its important flag); false when it must be kept whole.
    bool Run(std::string_view value);
    // Splits a declaration as the mode asks: true with its longhands in Lines(), false when
    // it stays as written.
    bool Split(std::string_view name, std::string_view value, ShorthandMode mode);
    // True when the lines set every longhand that the shorthand sets in today's CSS (its
    // resets included), so that none of them is left to what an earlier declaration set.
    bool SetsEveryLonghand() const;

    const std::vector<Line>& Lines() const { return m_lines; }
    const std::vector<std::string>& Words() const { return m_words; }
    const std::string& PropertyName() const { return m_propertyName; }

    // The value's words: blanks and commas separate them; quoted texts and balanced
    // function calls are one word each. False when text would be lost (text right before
    // a quote, an unclosed quote or parenthesis).
    static bool SplitWords(std::string_view value, std::vector<std::string>& words);
    // The same, with where each word starts in the value.
    static bool SplitWords(std::string_view value, std::vector<std::string>& words,
                           std::vector<std::size_t>& starts);
    // How many words a line's value holds, for the word limits.
    static int CountWords(std::string_view text);

private:
    bool ReadsBackAlike() const;
    bool ArrangeSides();
    bool ArrangeByPattern();
    bool Place(std::size_t word, bool byType);
    bool SplitSizeAndLineHeight(std::vector<bool>& taken);
    bool TakeFamily(const std::vector<bool>& family);
    Line* FindLine(std::string_view name);

    int m_group = -1;
    std::string m_propertyName;
    std::vector<std::string> m_words;
    std::vector<std::size_t> m_wordStarts;
    std::string m_value;
    std::string m_placedIn; // the line the last placed word went to
    std::vector<Line> m_lines;
};

} // namespace plimo
