#pragma once

// What the rules of a style sheet set, longhand by longhand, for telling whether a sheet
// written back styles a page as the sheet read did. Every shorthand is expanded into all
// the longhands it resets: those its words leave out get "initial". The text is cut into
// rules by a small reader of its own, not by the program's parser. What a shorthand sets
// comes from the program's table of today's CSS, so a written sheet is judged by it.

#include "core/engine/CSSArrange.h"
#include "core/engine/ShorthandTable.h"
#include "core/engine/StringUtils.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace plimo::test {

// One rule: its at-rules and selector from the outermost, " > " between them, and the
// value each longhand ends with (" !important" appended where it is important).
struct RuleLonghands {
    std::string path;
    std::map<std::string, std::string> longhands;
};

namespace longhands_detail {

inline bool IsSideShorthand(const std::string& name) {
    return name == "margin" || name == "padding" || name == "border-width" ||
           name == "border-style" || name == "border-color";
}

// The longhand of one side ("top", ...) of a side shorthand: margin-top, border-top-width.
inline std::string SideLonghand(const std::string& name, const std::string& side) {
    const std::size_t dash = name.find('-');
    return dash == std::string::npos ? name + "-" + side
                                     : name.substr(0, dash) + "-" + side + name.substr(dash);
}

// Blanks collapsed to one space, none at the ends.
inline std::string Normalized(std::string_view text) {
    return CollapseBlanks(Trim(text));
}

struct Setting {
    std::string value;
    bool important = false;
};
using Settings = std::map<std::string, Setting>;

// Within one rule a later declaration wins, unless an earlier one is important and it is
// not.
inline void Set(Settings& settings, const std::string& longhand, std::string value,
                bool important) {
    auto it = settings.find(longhand);
    if (it != settings.end() && it->second.important && !important)
        return;
    settings[longhand] = {std::move(value), important};
}

// The longhands below a name, through shorthands of shorthands (border, border-width).
inline void Leaves(const std::string& name, std::vector<std::string>& out) {
    if (!IsShorthand(name)) {
        out.push_back(name);
        return;
    }
    for (std::string_view longhand : ShorthandLonghands(name))
        out.emplace_back(longhand);
}

// A value whose parts cannot be told apart (var(), a word of no place): every longhand
// gets the whole declaration, as one opaque text.
inline void SetWhole(Settings& settings, const std::string& name, std::string_view value,
                     bool important) {
    std::vector<std::string> leaves;
    Leaves(name, leaves);
    for (const auto& leaf : leaves)
        Set(settings, leaf, "{" + name + ": " + Normalized(value) + "}", important);
}

inline bool UsesSubstitution(std::string_view value) {
    const std::string lower = AsciiLower(value);
    return lower.find("var(") != std::string::npos || lower.find("env(") != std::string::npos ||
           lower.find("attr(") != std::string::npos;
}

inline bool IsWideKeyword(std::string_view value) {
    const std::string lower = AsciiLower(Trim(value));
    return lower == "inherit" || lower == "initial" || lower == "unset" || lower == "revert" ||
           lower == "revert-layer";
}

inline void Expand(Settings& settings, const std::string& name, std::string_view value,
                   bool important) {
    if (!IsShorthand(name)) {
        Set(settings, name, Normalized(value), important);
        return;
    }
    // A CSS-wide keyword is the value of every longhand below the shorthand.
    if (IsWideKeyword(value)) {
        std::vector<std::string> leaves;
        Leaves(name, leaves);
        for (const auto& leaf : leaves)
            Set(settings, leaf, AsciiLower(Trim(value)), important);
        return;
    }
    if (IsSideShorthand(name)) {
        // One to four words: top, right, bottom, left, the missing ones repeating others.
        static constexpr std::size_t kPick[4][4] = {
            {0, 0, 0, 0}, {0, 1, 0, 1}, {0, 1, 2, 1}, {0, 1, 2, 3}};
        std::vector<std::string> words;
        if (UsesSubstitution(value) || !Arrange::SplitWords(value, words) || words.empty() ||
            words.size() > 4) {
            SetWhole(settings, name, value, important);
            return;
        }
        static const std::string kSides[4] = {"top", "right", "bottom", "left"};
        for (std::size_t side = 0; side < 4; ++side)
            Expand(settings, SideLonghand(name, kSides[side]), words[kPick[words.size() - 1][side]],
                   important);
        return;
    }
    // The shorthand patterns tell which word sets which longhand.
    Arrange arrange;
    if (!arrange.Select(name) || !arrange.Run(value)) {
        SetWhole(settings, name, value, important);
        return;
    }
    std::map<std::string, std::string> placed;
    for (const auto& [longhand, words] : arrange.Lines()) {
        // A word placed on the shorthand itself (a system font, a word of no known type):
        // the browser takes the value whole or drops it.
        if (longhand == name) {
            SetWhole(settings, name, value, important);
            return;
        }
        placed[longhand] = words;
    }
    // Every property the shorthand sets: from its word, else reset.
    for (std::string_view member : ShorthandMembers(name)) {
        const std::string longhand(member);
        auto word = placed.find(longhand);
        if (word == placed.end()) {
            Expand(settings, longhand, "initial", important);
        } else {
            Expand(settings, longhand, word->second, important);
            placed.erase(word);
        }
    }
    // A longhand the table does not list under the shorthand is still set.
    for (const auto& [longhand, words] : placed)
        Expand(settings, longhand, words, important);
}

// A declaration's text: name, value and the important flag (any case, blanks allowed
// between "!" and "important", as browsers read it).
inline void Declare(Settings& settings, std::string_view text) {
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos)
        return;
    std::string name = Trim(text.substr(0, colon));
    if (!name.starts_with("--"))
        name = AsciiLower(name);
    std::string value = Trim(text.substr(colon + 1));
    bool important = false;
    const std::string lower = AsciiLower(value);
    if (lower.ends_with("important")) {
        std::string before = Trim(std::string_view(value).substr(0, value.size() - 9));
        if (before.ends_with('!')) {
            important = true;
            value = Trim(std::string_view(before).substr(0, before.size() - 1));
        }
    }
    Expand(settings, name, value, important);
}

// The text without comments and the "<!--" and "-->" markers; strings are kept whole.
inline std::string WithoutComments(std::string_view css) {
    std::string out;
    out.reserve(css.size());
    for (std::size_t i = 0; i < css.size(); ++i) {
        const char c = css[i];
        if (c == '"' || c == '\'') {
            std::size_t end = i + 1;
            while (end < css.size() && css[end] != c && css[end] != '\n')
                end += css[end] == '\\' ? 2 : 1;
            end = std::min(end + 1, css.size());
            out.append(css.substr(i, end - i));
            i = end - 1;
        } else if (css.substr(i, 2) == "/*") {
            const std::size_t end = css.find("*/", i + 2);
            out += ' ';
            if (end == std::string_view::npos)
                break;
            i = end + 1;
        } else if (css.substr(i, 4) == "<!--" || css.substr(i, 3) == "-->") {
            out += ' ';
            i += css[i] == '<' ? 3 : 2;
        } else {
            out += c;
        }
    }
    return out;
}

struct Block {
    std::string path;
    Settings settings;
    bool declares = false;
};

inline void Close(std::vector<Block>& open, std::vector<RuleLonghands>& out) {
    Block& block = open.back();
    if (block.declares) {
        RuleLonghands rule{block.path, {}};
        for (const auto& [name, setting] : block.settings)
            rule.longhands[name] = setting.value + (setting.important ? " !important" : "");
        out.push_back(std::move(rule));
    }
    open.pop_back();
}

} // namespace longhands_detail

// The rules of a sheet that declare something, in the order they close (a nested rule
// before the rule around it).
inline std::vector<RuleLonghands> ReadRuleLonghands(std::string_view css) {
    using namespace longhands_detail;
    const std::string text = WithoutComments(css);
    std::vector<Block> open;
    std::vector<RuleLonghands> rules;
    std::string piece;
    auto declare = [&] {
        const std::string statement = Trim(piece);
        piece.clear();
        if (open.empty() || statement.empty() || statement.front() == '@')
            return;
        Declare(open.back().settings, statement);
        open.back().declares = true;
    };
    int depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"' || c == '\'') {
            std::size_t end = i + 1;
            while (end < text.size() && text[end] != c && text[end] != '\n')
                end += text[end] == '\\' ? 2 : 1;
            end = std::min(end + 1, text.size());
            piece.append(text, i, end - i);
            i = end - 1;
            continue;
        }
        if (c == '(')
            ++depth;
        else if (c == ')' && depth > 0)
            --depth;
        if (depth > 0 || (c != '{' && c != ';' && c != '}')) {
            piece += c;
            continue;
        }
        if (c == '{') {
            const std::string prelude = Normalized(piece);
            piece.clear();
            open.push_back({open.empty() ? prelude : open.back().path + " > " + prelude, {}});
        } else {
            declare();
            if (c == '}' && !open.empty())
                Close(open, rules);
        }
    }
    declare();
    while (!open.empty())
        Close(open, rules);
    return rules;
}

// Equal when both sheets have the same rules in the same order, each setting the same
// longhands to the same values; otherwise the first difference is told.
inline testing::AssertionResult SameLonghands(const std::vector<RuleLonghands>& read,
                                              const std::vector<RuleLonghands>& written) {
    const std::size_t n = std::min(read.size(), written.size());
    for (std::size_t i = 0; i < n; ++i) {
        const RuleLonghands& a = read[i];
        const RuleLonghands& b = written[i];
        if (a.path != b.path)
            return testing::AssertionFailure()
                   << "rule " << i << " is \"" << a.path << "\" read, \"" << b.path << "\" written";
        if (a.longhands == b.longhands)
            continue;
        std::map<std::string, std::string> all = a.longhands;
        all.insert(b.longhands.begin(), b.longhands.end());
        for (const auto& entry : all) {
            const std::string& longhand = entry.first;
            auto x = a.longhands.find(longhand);
            auto y = b.longhands.find(longhand);
            const std::string was = x == a.longhands.end() ? "(not set)" : x->second;
            const std::string is = y == b.longhands.end() ? "(not set)" : y->second;
            if (was != is)
                return testing::AssertionFailure()
                       << "rule " << i << " \"" << a.path << "\": " << longhand << " is " << was
                       << " read, " << is << " written";
        }
    }
    if (read.size() != written.size())
        return testing::AssertionFailure()
               << read.size() << " rules read, " << written.size()
               << " written; the first extra: \""
               << (read.size() > n ? read[n].path : written[n].path) << "\"";
    return testing::AssertionSuccess();
}

} // namespace plimo::test
