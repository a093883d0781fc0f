#pragma once

#include "core/engine/StringUtils.h"
#include "core/project/CaseRules.h"
#include "core/project/DocumentLoader.h"
#include "core/project/DocumentWriter.h"
#include "core/project/FileAdder.h"
#include "core/project/FileCommands.h"
#include "core/project/Project.h"
#include "core/project/ProjectPaths.h"
#include "core/project/StyleTextParser.h"
#include "support/ProjectEvents.h"
#include "support/TempDir.h"
#include "support/TestPaths.h"
#include "support/TreeDump.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace plimo::round_trip_fixture {

namespace fs = std::filesystem;

const std::string kFixtures = PLIMO_FIXTURES;

// The whole-file layout, which these round trips check.
inline FormatSettings Format(bool compact) {
    FormatSettings f;
    f.CompactMode = compact;
    f.KeepLayout = false;
    return f;
}

// A project holding one file of a folder, read as the editor reads it.
class LoadedFile {
public:
    // keepLayout: saved in its own layout (then shorthands are never split) rather than
    // whole in the editor's.
    explicit LoadedFile(const std::string& path, bool splitShorthands = true,
                        bool keepLayout = false) {
        project.Format().KeepLayout = keepLayout;
        project.SetShorthands(splitShorthands ? ShorthandMode::Always : ShorthandMode::Keep);
        hooks.ShowError = [this](const std::string& m) { errors.push_back(m); };
        ProjectItem* folder = AddRootDirectory(project, std::string(DirectoryPart(path)));
        file = AddFileItem(project, path, folder, InsertMode::LastChild, ItemKind::StyleSheet);
        LoadFileItem(project, file);
    }

    Project project;
    ProjectEvents hooks{project};
    ProjectItem* file = nullptr;
    std::vector<std::string> errors;
};

// One item of a style tree with the at-rules it sits in.
struct Entry {
    std::vector<std::string> atRules;
    ItemKind kind;
    std::string name;
    std::string value;
    bool important;
    bool operator==(const Entry&) const = default;
};

inline std::string Describe(const Entry& e) {
    std::string out;
    for (const auto& a : e.atRules)
        out += a + " > ";
    return out + std::string(KindWord(e.kind)) + " [" + e.name + "] [" + e.value + "]" +
           (e.important ? " !important" : "");
}

inline void Flatten(const ProjectItem* item, std::vector<std::string>& atRules,
                    std::vector<Entry>& out) {
    item->ForEachChild([&](const ProjectItem* c) {
        if (!c->Visible)
            return;
        bool file = c->IsKind(FileKinds);
        out.push_back({atRules, c->Kind(), c->Name(), file ? std::string() : c->Data.Value.str(),
                       c->Data.Important});
        if (c->Kind() == ItemKind::Media)
            atRules.push_back(c->Name());
        Flatten(c, atRules, out);
        if (c->Kind() == ItemKind::Media)
            atRules.pop_back();
    });
}

inline std::vector<Entry> Flatten(const ProjectItem* item) {
    std::vector<Entry> out;
    std::vector<std::string> atRules;
    Flatten(item, atRules, out);
    return out;
}

inline testing::AssertionResult SameEntries(const std::vector<Entry>& a,
                                            const std::vector<Entry>& b) {
    std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i)
        if (!(a[i] == b[i]))
            return testing::AssertionFailure()
                   << "item " << i << " differs:\n  " << Describe(a[i]) << "\n  " << Describe(b[i]);
    if (a.size() != b.size())
        return testing::AssertionFailure()
               << a.size() << " items against " << b.size()
               << "; the first extra one: " << Describe(a.size() > n ? a[n] : b[n]);
    return testing::AssertionSuccess();
}

// The tree's shape and content, one line per item; with written case, the names as the
// writer's case rules give them.
inline std::string Dump(const ProjectItem* item, bool writtenCase = false) {
    return DumpTree(item, {writtenCase});
}

// Equal texts; on failure only the first difference is shown, not megabytes.
inline testing::AssertionResult SameText(const std::string& a, const std::string& b) {
    if (a == b)
        return testing::AssertionSuccess();
    std::size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at])
        ++at;
    std::size_t from = at > 80 ? at - 80 : 0;
    return testing::AssertionFailure()
           << "sizes " << a.size() << " and " << b.size() << ", first difference at " << at
           << ":\n  " << testing::PrintToString(a.substr(from, 160)) << "\n  "
           << testing::PrintToString(b.substr(from, 160));
}

// How often each byte that is not blank occurs. The writer ends every declaration with
// ";", so a ";" just before a "}" is not counted on either side.
inline std::array<std::size_t, 256> NonBlankCounts(const std::string& text) {
    std::array<std::size_t, 256> counts{};
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (IsBlank(text[i]))
            continue;
        if (c == ';') {
            std::size_t next = i + 1;
            while (next < text.size() && IsBlank(text[next]))
                ++next;
            if (next < text.size() && text[next] == '}')
                continue;
        }
        ++counts[c];
    }
    return counts;
}

inline testing::AssertionResult SameNonBlankCharacters(const std::string& in,
                                                       const std::string& out) {
    auto a = NonBlankCounts(in);
    auto b = NonBlankCounts(out);
    if (a == b)
        return testing::AssertionSuccess();
    auto failure = testing::AssertionFailure();
    for (int c = 0; c < 256; ++c)
        if (a[std::size_t(c)] != b[std::size_t(c)])
            failure << "byte " << c << ": " << a[std::size_t(c)] << " in, " << b[std::size_t(c)]
                    << " out\n";
    return failure;
}

inline std::size_t CountRules(const ProjectItem* item) {
    std::size_t n = 0;
    item->ForEachChild([&](const ProjectItem* c) {
        n += (c->Kind() == ItemKind::Selector ? 1 : 0) + CountRules(c);
    });
    return n;
}

// Carriage returns that the items themselves hold (comments, multi-line at-rule preludes).
inline std::size_t CarriageReturnsInItems(const ProjectItem* item) {
    std::size_t n = 0;
    item->ForEachChild([&](const ProjectItem* c) {
        n += std::size_t(std::count(c->Name().begin(), c->Name().end(), '\r'));
        if (!c->IsKind(FileKinds))
            n += std::size_t(std::count(c->Data.Value.begin(), c->Data.Value.end(), '\r'));
        n += CarriageReturnsInItems(c);
    });
    return n;
}

// The sheets are LF files: the writer adds no CR, so every CR is one the items hold.
inline void ExpectWrittenBreaksAreLf(const std::string& text, const ProjectItem* sheet) {
    EXPECT_EQ(std::size_t(std::count(text.begin(), text.end(), '\r')),
              CarriageReturnsInItems(sheet));
}

// The words of a value: blanks and commas outside quotes and parentheses separate them;
// blanks inside a word do not count (a split writes url( a ) as url(a)).
inline std::vector<std::string> ValueWords(const std::string& value) {
    std::vector<std::string> words;
    std::string word;
    int depth = 0;
    char quote = 0;
    for (char c : value + " ") {
        if (quote) {
            quote = c == quote ? 0 : quote;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')') {
            --depth;
        } else if (depth == 0 && (IsBlank(c) || c == ',')) {
            if (!word.empty())
                words.push_back(word);
            word.clear();
            continue;
        }
        if (!IsBlank(c))
            word += c;
    }
    return words;
}

// Each value word of each rule (keyed by its at-rules and selector) of one tree is found
// among the value words of the same rule in the other.
inline testing::AssertionResult ValueWordsKept(const ProjectItem* unsplit,
                                               const ProjectItem* split) {
    auto collect = [](const ProjectItem* file) {
        std::map<std::string, std::set<std::string>> words;
        std::vector<std::string> path;
        std::function<void(const ProjectItem*)> walk = [&](const ProjectItem* item) {
            item->ForEachChild([&](const ProjectItem* c) {
                if (c->Kind() == ItemKind::Property) {
                    std::string key;
                    for (const auto& p : path)
                        key += p + " > ";
                    for (auto& w : ValueWords(c->Data.Value))
                        words[key].insert(w);
                    return;
                }
                path.push_back(c->Name());
                walk(c);
                path.pop_back();
            });
        };
        walk(file);
        return words;
    };
    auto before = collect(unsplit);
    auto after = collect(split);
    for (const auto& [rule, words] : before)
        for (const auto& w : words)
            if (!after[rule].contains(w))
                return testing::AssertionFailure() << "\"" << w << "\" of " << rule << " is lost";
    return testing::AssertionSuccess();
}

} // namespace plimo::round_trip_fixture
