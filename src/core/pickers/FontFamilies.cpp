/*
 * Reads and writes font-family lists and splits a font shorthand into the part before its families
 * and the families themselves. It also supplies the stem and the order the font tree uses to group
 * and sort names. A value is read with ReadFontList, edited with CheckFontName and written back
 * with WriteFontList. For a font shorthand, SplitFontShorthand first isolates the families and
 * JoinFontShorthand puts them back. The digit and letter tests are plain ASCII ranges.
 */
#include "core/pickers/FontFamilies.h"

#include "core/engine/StringUtils.h"

#include <algorithm>

namespace plimo {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsUpper(char c) {
    return c >= 'A' && c <= 'Z';
}
bool IsLower(char c) {
    return c >= 'a' && c <= 'z';
}

// Splits a name into the text before its trailing digits and those digits.
std::pair<std::string_view, std::string_view> TrailingNumber(std::string_view name) {
    // "Font10" gives ("Font", "10"); a name made only of digits gives an empty text part.
    std::size_t i = name.size();
    while (i > 0 && IsDigit(name[i - 1]))
        --i;
    return {name.substr(0, i), name.substr(i)};
}

int CompareBytes(std::string_view a, std::string_view b) {
    const int c = a.compare(b);
    return (c > 0) - (c < 0);
}

} // namespace

std::string UnquoteFontName(std::string_view name) {
    // Needs at least two characters, so a lone quote stays, and only one layer of quotes is
    // removed.
    if (name.size() > 1 && (name.front() == '"' || name.front() == '\'') &&
        name.back() == name.front())
        name = name.substr(1, name.size() - 2);
    return std::string(name);
}

std::vector<std::string> ReadFontList(std::string_view value) {
    std::vector<std::string> names;
    std::size_t start = 0;
    // Running up to start == size lets a value ending in "," produce a last empty part, which is
    // skipped; start = size + 1 then ends the loop.
    while (start <= value.size()) {
        std::size_t comma = value.find(',', start);
        if (comma == std::string_view::npos)
            comma = value.size();
        const std::string_view part = value.substr(start, comma - start);
        if (!part.empty())
            names.push_back(UnquoteFontName(TrimView(part)));
        start = comma + 1;
    }
    return names;
}

std::string WriteFontList(const std::vector<std::string>& names) {
    std::string value;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0)
            value += ", ";
        // Any byte up to the blank counts, control characters included.
        const bool blank = std::any_of(names[i].begin(), names[i].end(),
                                       [](char c) { return static_cast<unsigned char>(c) <= ' '; });
        value += blank ? "\"" + names[i] + "\"" : names[i];
    }
    return value;
}

void CheckFontName(std::vector<std::string>& names, std::string_view name, bool checked) {
    std::string bare = UnquoteFontName(name);
    if (checked) {
        names.push_back(std::move(bare));
        return;
    }
    // The name is unquoted first, so unchecking "'Arial'" removes Arial.
    std::erase_if(names, [&](const std::string& n) { return SameText(n, bare); });
}

namespace {

struct Word {
    std::size_t start, end;
};

// The value's words, split at blanks outside quotes and parentheses.
std::vector<Word> ShorthandWords(std::string_view value) {
    std::vector<Word> words;
    std::size_t i = 0;
    while (i < value.size()) {
        while (i < value.size() && static_cast<unsigned char>(value[i]) <= ' ')
            ++i;
        if (i >= value.size())
            break;
        const std::size_t start = i;
        // Blanks inside quotes or parentheses do not end a word: bold 12px "Times New Roman" is
        // three words.
        int depth = 0;
        char quote = 0;
        for (; i < value.size(); ++i) {
            const char c = value[i];
            if (quote) {
                if (c == quote)
                    quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '(') {
                ++depth;
            } else if (c == ')') {
                // Clamped at zero so that a stray ")" cannot keep later blanks from splitting
                // words.
                depth = std::max(0, depth - 1);
            } else if (depth == 0 && static_cast<unsigned char>(c) <= ' ') {
                break;
            }
        }
        words.push_back({start, i});
    }
    return words;
}

// A font size: a number with a unit or a percentage (a bare number is a weight), zero, a
// size keyword or a function such as calc().
bool IsFontSize(std::string_view word) {
    static constexpr std::string_view keywords[] = {"xx-small", "x-small", "small",    "medium",
                                                    "large",    "x-large", "xx-large", "xxx-large",
                                                    "larger",   "smaller"};
    // Only the part before a "/" is judged: "12px/1.5" is tested as "12px".
    const std::string_view size = word.substr(0, word.find('/'));
    for (std::string_view k : keywords)
        if (SameText(size, k))
            return true;
    // calc(...) and similar functions count as a size; var(...) does not.
    if (size.find('(') != std::string_view::npos)
        return !StartsWithText(size, "var(");
    if (size.empty() || !(IsDigit(size.front()) || size.front() == '.'))
        return false;
    std::size_t i = 0;
    while (i < size.size() && (IsDigit(size[i]) || size[i] == '.'))
        ++i;
    const std::string_view unit = size.substr(i);
    // Without a unit, only a zero such as "0" or "0.0" is a size, so "700" stays a weight.
    if (unit.empty())
        return size.find_first_not_of("0.") == std::string_view::npos;
    // An oblique angle comes before the size, never as one.
    for (std::string_view angle : {"deg", "grad", "rad", "turn"})
        if (SameText(unit, angle))
            return false;
    return true;
}

} // namespace

FontShorthandParts SplitFontShorthand(std::string_view value) {
    const std::vector<Word> words = ShorthandWords(value);
    for (std::size_t w = 0; w < words.size(); ++w) {
        const std::string_view word = value.substr(words[w].start, words[w].end - words[w].start);
        if (!IsFontSize(word))
            continue;
        // The line height: joined to the size ("12px/1.5"), or after a "/" of its own.
        std::size_t last = w;
        // The line height has three spellings: "12px/ 1.5" and "12px /1.5" take one more word,
        // while "12px / 1.5" takes two more.
        if (word.back() == '/')
            last = w + 1;
        else if (word.find('/') == std::string_view::npos && w + 1 < words.size() &&
                 value[words[w + 1].start] == '/')
            last = words[w + 1].end - words[w + 1].start == 1 ? w + 2 : w + 1;
        // A "/" with no line height after it would point past the last word, so the index is
        // clamped.
        last = std::min(last, words.size() - 1);
        const std::string before(TrimView(value.substr(0, words[last].end)));
        if (last + 1 >= words.size())
            return {before, {}};
        // The families start at the next word and keep the rest of the value as written: "bold
        // 12px/1.5 Arial, serif" gives "bold 12px/1.5" and "Arial, serif".
        return {before, std::string(value.substr(words[last + 1].start))};
    }
    return {{}, std::string(value)};
}

std::string JoinFontShorthand(const FontShorthandParts& parts) {
    if (parts.before.empty())
        return parts.families;
    // No joining blank is added when either part is empty.
    return parts.families.empty() ? parts.before : parts.before + " " + parts.families;
}

bool IsFontProperty(std::string_view name) {
    name = TrimView(name);
    return SameText(name, "font") || SameText(name, "font-family");
}

std::string FontStem(std::string_view name) {
    const std::size_t cut = name.find_first_of(" 0123456789_");
    // A separator at position 0 (a name that starts with a digit) does not cut; such a name goes
    // on to the capital test.
    if (cut != std::string_view::npos && cut > 0) {
        std::string_view stem = name.substr(0, cut);
        // "Times New Roman" keeps "Times", while "arial black" shortens to "ar".
        if (stem.size() > 2 && std::none_of(stem.begin(), stem.end(), IsUpper))
            stem = stem.substr(0, 2);
        return std::string(stem);
    }
    // A capital followed by a small letter (not the last character) starts a new word,
    // from the third character on.
    for (std::size_t i = 2; i + 2 < name.size(); ++i)
        if (IsUpper(name[i]) && IsLower(name[i + 1]))
            return std::string(name.substr(0, i));
    return std::string(name);
}

int CompareFontNames(std::string_view a, std::string_view b) {
    const auto [textA, digitsA] = TrailingNumber(a);
    const auto [textB, digitsB] = TrailingNumber(b);
    if (digitsA.empty() || digitsB.empty())
        return CompareBytes(a, b);
    if (const int c = CompareBytes(textA, textB); c != 0)
        return c;
    // Numbers of any length: without leading zeros, the longer one is the larger.
    auto strip = [](std::string_view d) {
        // One zero is kept, so "000" becomes "0"; "Font01" and "Font1" therefore compare equal.
        while (d.size() > 1 && d.front() == '0')
            d.remove_prefix(1);
        return d;
    };
    const std::string_view numberA = strip(digitsA), numberB = strip(digitsB);
    // Font9 against Font10: the numbers have lengths 1 and 2, so the result is -1.
    if (numberA.size() != numberB.size())
        return numberA.size() < numberB.size() ? -1 : 1;
    return CompareBytes(numberA, numberB);
}

} // namespace plimo
