#include "core/engine/CSSArrange.h"

#include "core/engine/CSSTypes.h"
#include "core/engine/ShorthandTable.h"
#include "core/engine/StringUtils.h"

#include <algorithm>
#include <array>
#include <unordered_map>

namespace plimo {

namespace {

constexpr std::string_view kFontPattern =
    "|normal|italic|oblique|inherit|<[]-style>|normal|small-caps|inherit|<[]-variant>|normal|"
    "bold|bolder|lighter|100|200|300|400|500|600|700|800|900|inherit|<[]-weight>|xx-small|x-"
    "small|small|medium|large|x-large|xx-large|larger|smaller|inherit|0px|0%|0|<[]-size>|"
    "normal|inherit|0px|0%|0|<line-height>|serif|sans-serif|cursive|fantasy|monospace|<[]-"
    "family>|caption|icon|menu|message-box|small-caption|status-bar|inherit|<[]>";
constexpr std::string_view kBackgroundPattern =
    "|black|<[]-color>|none|inherit|url(\"\")|<[]-image>|repeat|repeat-x|repeat-y|no-repeat|"
    "inherit|<[]-repeat>|scroll|fixed|inherit<[]-attachment>|top|center|bottom|left|center|"
    "right|inherit|0px|0%|0|<[]-position>2";
constexpr std::string_view kBorderPattern =
    "|thin|medium||thick|inherit|0px|0|<[]-width>|none|hidden|dotted|dashed|solid|double|"
    "groove|ridge|inset|outset|<[]-style>|black|inherit|<[]-color>|*|<[]>100";

struct Group {
    std::string_view names;
    std::string_view pattern;
};

constexpr std::array<Group, 4> kGroups{{
    {"[margin][padding][border-width][border-color][border-style]", "{1,4}"},
    {"[font]", kFontPattern},
    {"[background]", kBackgroundPattern},
    {"[outline][border][border-top][border-bottom][border-left][border-right]", kBorderPattern},
}};

constexpr std::array<std::string_view, 4> kSides{"-top", "-right", "-bottom", "-left"};

// One place of a key "|key|" in a pattern, with the target that follows it.
struct KeyPlace {
    std::size_t at;       // the "|" before the key
    std::size_t targetAt; // the "<" of its target
    std::string target;   // with "[]" standing for the shorthand's name
    int limit;            // how many words the target may collect
};

// A pattern read once into its keys, so that each word costs a hash lookup.
class PatternIndex {
public:
    explicit PatternIndex(std::string_view pattern) {
        for (std::size_t i = pattern.find('|'); i != std::string_view::npos;) {
            std::size_t j = pattern.find('|', i + 1);
            if (j == std::string_view::npos)
                break;
            AddPlace(pattern, i, std::string(pattern.substr(i + 1, j - i - 1)));
            i = j;
        }
    }

    const std::vector<KeyPlace>* Find(const std::string& key) const {
        auto it = m_places.find(key);
        return it == m_places.end() ? nullptr : &it->second;
    }

private:
    void AddPlace(std::string_view pattern, std::size_t at, std::string key) {
        std::size_t lt = pattern.find('<', at);
        if (lt == std::string_view::npos)
            return;
        std::size_t gt = pattern.find('>', lt);
        if (gt == std::string_view::npos)
            return;
        std::size_t digits = gt + 1;
        int limit = 0;
        while (digits < pattern.size() && pattern[digits] >= '0' && pattern[digits] <= '9')
            limit = limit * 10 + (pattern[digits++] - '0');
        std::string target(pattern.substr(lt + 1, gt - lt - 1));
        m_places[std::move(key)].push_back({at, lt, std::move(target), limit == 0 ? 1 : limit});
    }

    std::unordered_map<std::string, std::vector<KeyPlace>> m_places;
};

const PatternIndex& IndexOf(int group) {
    static const std::array<PatternIndex, 4> indexes{
        PatternIndex(kGroups[0].pattern), PatternIndex(kGroups[1].pattern),
        PatternIndex(kGroups[2].pattern), PatternIndex(kGroups[3].pattern)};
    return indexes[std::size_t(group)];
}

// Values whose words are known only once the browser substitutes them.
bool UsesSubstitution(std::string_view value) {
    for (std::size_t open = value.find('('); open != std::string_view::npos;
         open = value.find('(', open + 1)) {
        std::string_view before = value.substr(0, open);
        for (std::string_view function : {"var", "env", "attr"})
            if (before.size() >= function.size() &&
                SameText(before.substr(before.size() - function.size()), function))
                return true;
    }
    return false;
}

bool IsWideKeyword(std::string_view value) {
    std::string lower = AsciiLower(TrimView(value));
    return lower == "inherit" || lower == "initial" || lower == "unset" || lower == "revert" ||
           lower == "revert-layer";
}

// A word whose longhand would not mean what the shorthand meant: a CSS-wide keyword beside
// other words makes the shorthand invalid, so browsers drop it, while its longhand would be
// valid; a "!" word is an important flag the reader left in the value (!IMPORTANT), which
// browsers read as the flag and a longhand would take as its value.
bool ChangesMeaning(std::string_view word) {
    return IsWideKeyword(word) || word.find('!') != std::string_view::npos;
}

// The end of a balanced parenthesised part starting at open, quotes respected; npos when
// it is never closed.
std::size_t ClosingParenthesis(std::string_view s, std::size_t open) {
    int depth = 0;
    for (std::size_t i = open; i < s.size(); ++i) {
        char c = s[i];
        if (c == '"' || c == '\'') {
            std::size_t close = s.find(c, i + 1);
            if (close == std::string_view::npos)
                return std::string_view::npos;
            i = close;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')' && --depth == 0) {
            return i;
        }
    }
    return std::string_view::npos;
}

} // namespace

bool Arrange::MaySelect(std::string_view name) {
    // The lengths and first letters of the shorthand names: most names fail here.
    switch (name.size()) {
    case 4:
        return (name[0] | 0x20) == 'f';
    case 6:
        return (name[0] | 0x20) == 'm' || (name[0] | 0x20) == 'b';
    case 7:
        return (name[0] | 0x20) == 'p' || (name[0] | 0x20) == 'o';
    case 10:
    case 11:
    case 12:
    case 13:
        return (name[0] | 0x20) == 'b';
    default:
        return false;
    }
}

bool Arrange::Select(std::string_view name) {
    m_group = -1;
    if (!MaySelect(name))
        return false;
    for (std::size_t g = 0; g < kGroups.size(); ++g) {
        // Whole bracketed names, compared without regard to case and without copies.
        std::string_view names = kGroups[g].names;
        for (std::size_t open = names.find('['); open != std::string_view::npos;
             open = names.find('[', open + 1)) {
            std::size_t close = names.find(']', open);
            if (SameText(names.substr(open + 1, close - open - 1), name)) {
                m_group = int(g);
                m_propertyName = AsciiLower(name);
                return true;
            }
        }
    }
    return false;
}

bool Arrange::SplitWords(std::string_view value, std::vector<std::string>& words) {
    std::vector<std::size_t> starts;
    return SplitWords(value, words, starts);
}

bool Arrange::SplitWords(std::string_view value, std::vector<std::string>& words,
                         std::vector<std::size_t>& starts) {
    words.clear();
    starts.clear();
    std::size_t start = 0;
    auto flush = [&](std::size_t end) {
        std::string_view w = TrimView(value.substr(start, end - start));
        if (!w.empty()) {
            words.emplace_back(w);
            starts.push_back(std::size_t(w.data() - value.data()));
        }
    };
    for (std::size_t i = 0; i <= value.size(); ++i) {
        char c = i < value.size() ? value[i] : ' ';
        if (c == ' ' || c == ',' || IsBlank(c)) {
            flush(i);
            start = i + 1;
        } else if (c == '"' || c == '\'') {
            // Text glued to the front of a quote would have no place.
            if (!TrimView(value.substr(start, i - start)).empty())
                return false;
            std::size_t close = value.find(c, i + 1);
            if (close == std::string_view::npos)
                return false;
            words.push_back(c + Trim(value.substr(i + 1, close - i - 1)) + c);
            starts.push_back(i);
            i = close;
            start = i + 1;
        } else if (c == '(') {
            std::size_t close = ClosingParenthesis(value, i);
            if (close == std::string_view::npos)
                return false;
            std::string_view name = TrimView(value.substr(start, i - start));
            words.push_back(std::string(name) + "(" + Trim(value.substr(i + 1, close - i - 1)) +
                            ")");
            starts.push_back(name.empty() ? i : std::size_t(name.data() - value.data()));
            i = close;
            start = i + 1;
        }
    }
    return true;
}

int Arrange::CountWords(std::string_view text) {
    int count = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        char c = i < text.size() ? text[i] : ' ';
        if (c == ' ') {
            if (!TrimView(text.substr(start, i - start)).empty())
                ++count;
            start = i + 1;
        } else if (c == '"' || c == '\'') {
            std::size_t close = text.find(c, i + 1);
            if (close == std::string_view::npos)
                break;
            if (!TrimView(text.substr(i + 1, close - i - 1)).empty())
                ++count;
            i = close;
            start = i + 1;
        }
    }
    return count;
}

bool Arrange::Run(std::string_view value) {
    m_lines.clear();
    if (m_group < 0)
        return false;
    if (TrimView(value).empty()) {
        m_lines.push_back({m_propertyName, {}});
        return true;
    }
    if (UsesSubstitution(value) || !SplitWords(value, m_words, m_wordStarts))
        return false;
    m_value = value;
    if (m_group == 0)
        return ArrangeSides();
    // A CSS-wide keyword stands for every longhand at once: it must stay on the shorthand.
    if (IsWideKeyword(value))
        return false;
    return ArrangeByPattern();
}

bool Arrange::Split(std::string_view name, std::string_view value, ShorthandMode mode) {
    if (mode == ShorthandMode::Keep || !Select(name) || !Run(value))
        return false;
    if (mode == ShorthandMode::Always)
        return ReadsBackAlike();
    return SetsEveryLonghand() && std::none_of(m_words.begin(), m_words.end(), ChangesMeaning);
}

// A line left under the shorthand's own name is split again when the sheet is read back;
// unless that gives the same line, every save would change the sheet once more.
bool Arrange::ReadsBackAlike() const {
    return std::all_of(m_lines.begin(), m_lines.end(), [&](const Line& line) {
        if (line.first != m_propertyName)
            return true;
        Arrange again;
        if (!again.Select(line.first) || !again.Run(line.second))
            return true;
        return again.m_lines.size() == 1 && again.m_lines.front() == line;
    });
}

bool Arrange::SetsEveryLonghand() const {
    if (m_group < 0)
        return false;
    // What the shorthand sets in today's CSS, not only what its pattern names: border also
    // resets the border image, font the stretch and the kerning.
    const std::vector<std::string_view> resets = ShorthandLonghands(m_propertyName);
    if (resets.empty())
        return false;
    std::vector<std::string_view> written;
    for (const Line& line : m_lines) {
        // A line of the shorthand itself is no longhand: a browser takes the value whole.
        if (line.first == m_propertyName)
            return false;
        if (IsShorthand(line.first)) {
            for (std::string_view longhand : ShorthandLonghands(line.first))
                written.push_back(longhand);
        } else {
            written.push_back(line.first);
        }
    }
    return std::all_of(resets.begin(), resets.end(), [&](std::string_view longhand) {
        return std::find(written.begin(), written.end(), longhand) != written.end();
    });
}

bool Arrange::ArrangeSides() {
    const std::size_t n = m_words.size();
    if (n == 1) {
        m_lines.push_back({m_propertyName, m_words[0]});
        return true;
    }
    // A fifth side value has no place.
    if (n < 2 || n > 4)
        return false;
    static constexpr std::size_t kPick[3][4] = {{0, 1, 0, 1}, {0, 1, 2, 1}, {0, 1, 2, 3}};
    auto dash = m_propertyName.find('-');
    for (std::size_t side = 0; side < 4; ++side) {
        std::string name = m_propertyName;
        if (dash == std::string::npos)
            name += kSides[side];
        else
            name.insert(dash, kSides[side]);
        m_lines.push_back({std::move(name), m_words[kPick[n - 2][side]]});
    }
    return true;
}

Arrange::Line* Arrange::FindLine(std::string_view name) {
    for (auto& line : m_lines)
        if (SameText(line.first, name))
            return &line;
    return nullptr;
}

bool Arrange::Place(std::size_t word, bool byType) {
    const std::string& w = m_words[word];
    std::string key = byType ? std::string(CSSTypeSample(w)) : AsciiLower(w);
    const std::vector<KeyPlace>* places = IndexOf(m_group).Find(key);
    if (!places)
        return false;
    std::size_t from = 0;
    for (const KeyPlace& place : *places) {
        if (place.at < from)
            continue;
        std::string target = place.target;
        if (auto brackets = target.find("[]"); brackets != std::string::npos)
            target.replace(brackets, 2, m_propertyName);
        Line* line = FindLine(target);
        m_placedIn = target;
        if (!line) {
            if (byType)
                m_lines.insert(m_lines.begin(), {std::move(target), w});
            else
                m_lines.push_back({std::move(target), w});
            return true;
        }
        if (CountWords(line->second) < place.limit) {
            line->second += ' ';
            line->second += w;
            return true;
        }
        // Full: a later entry with the same key may take the word.
        from = place.targetAt;
    }
    return false;
}

bool Arrange::ArrangeByPattern() {
    std::vector<bool> taken(m_words.size(), false);
    std::vector<bool> family(m_words.size(), false);
    const bool font = m_propertyName == "font";
    if (font && !SplitSizeAndLineHeight(taken))
        return false;
    for (bool byType : {false, true}) {
        for (std::size_t i = 0; i < m_words.size(); ++i) {
            if (taken[i])
                continue;
            taken[i] = Place(i, byType);
            family[i] = taken[i] && m_placedIn == "font-family";
        }
    }
    for (std::size_t i = 0; i < m_words.size(); ++i) {
        if (taken[i])
            continue;
        // Only the font family collects words of no place; elsewhere they would be lost.
        if (!font)
            return false;
        family[i] = true;
    }
    if (font && !TakeFamily(family))
        return false;
    // A line named after the shorthand resets every longhand: it must come before them.
    std::stable_partition(m_lines.begin(), m_lines.end(),
                          [&](const Line& line) { return line.first == m_propertyName; });
    return true;
}

// The first "a/b" word gives the size and the line height.
bool Arrange::SplitSizeAndLineHeight(std::vector<bool>& taken) {
    for (std::size_t i = 0; i < m_words.size(); ++i) {
        const std::string& w = m_words[i];
        auto slash = w.find('/');
        // A quoted family or a function such as calc(24px/2) holds a "/" of its own.
        if (slash == std::string::npos || w[0] == '"' || w[0] == '\'' ||
            w.find('(') != std::string::npos)
            continue;
        std::string size = w.substr(0, slash);
        std::string height = w.substr(slash + 1);
        // "12px / 1.5" or a lone "/": the parts would be lost.
        if (size.empty() || height.empty())
            return false;
        m_lines.push_back({"font-size", std::move(size)});
        m_lines.push_back({"line-height", std::move(height)});
        taken[i] = true;
        return true;
    }
    return true;
}

// The family is the end of the value, written as it stands: its names may hold blanks
// ("Times New Roman") and their order is the fallback order. A font with a family but no
// size, or with family words before other words, is kept whole.
bool Arrange::TakeFamily(const std::vector<bool>& family) {
    auto first = std::find(family.begin(), family.end(), true);
    if (first == family.end())
        return true;
    if (std::find(first, family.end(), false) != family.end() || !FindLine("font-size"))
        return false;
    std::string tail =
        Trim(std::string_view(m_value).substr(m_wordStarts[std::size_t(first - family.begin())]));
    if (Line* line = FindLine("font-family"))
        line->second = std::move(tail);
    else
        m_lines.push_back({"font-family", std::move(tail)});
    return true;
}

} // namespace plimo
