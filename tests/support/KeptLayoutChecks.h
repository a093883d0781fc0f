#pragma once

// Checks of saving in a file's own layout: which lines an edit changed, and finding the
// items to edit.
#include "support/RoundTripFixture.h"

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace plimo::kept_layout_checks {

using namespace round_trip_fixture;

inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The lines taken out and put in, from a line diff (the unchanged ends cut off first, so
// that a whole framework's sheet compares quickly).
struct LineDiff {
    std::vector<std::string> removed;
    std::vector<std::string> added;
};

inline LineDiff Diff(const std::string& before, const std::string& after) {
    const std::vector<std::string> a = Lines(before), b = Lines(after);
    std::size_t head = 0;
    while (head < a.size() && head < b.size() && a[head] == b[head])
        ++head;
    std::size_t tail = 0;
    while (tail < a.size() - head && tail < b.size() - head &&
           a[a.size() - 1 - tail] == b[b.size() - 1 - tail])
        ++tail;
    const std::size_t n = a.size() - head - tail, m = b.size() - head - tail;
    std::vector<std::vector<int>> lcs(n + 1, std::vector<int>(m + 1, 0));
    for (std::size_t i = n; i-- > 0;)
        for (std::size_t j = m; j-- > 0;)
            lcs[i][j] = a[head + i] == b[head + j] ? lcs[i + 1][j + 1] + 1
                                                   : std::max(lcs[i + 1][j], lcs[i][j + 1]);
    LineDiff d;
    std::size_t i = 0, j = 0;
    while (i < n || j < m) {
        if (i < n && j < m && a[head + i] == b[head + j]) {
            ++i, ++j;
        } else if (j < m && (i == n || lcs[i][j + 1] >= lcs[i + 1][j])) {
            d.added.push_back(b[head + j++]);
        } else {
            d.removed.push_back(a[head + i++]);
        }
    }
    return d;
}

// The first visible rule of that selector, inside the block at-rule of that prelude (or at
// the top level).
inline ProjectItem* FindRule(ProjectItem* file, const std::string& selector,
                             const std::string& atRule = {}) {
    ProjectItem* found = nullptr;
    std::function<void(ProjectItem*, const std::string&)> walk = [&](ProjectItem* item,
                                                                     const std::string& inside) {
        for (std::size_t i = 0; i < item->ChildCount() && !found; ++i) {
            ProjectItem* c = item->Child(i);
            if (c->Kind() == ItemKind::Selector && c->Name() == selector && inside == atRule)
                found = c;
            else if (c->Kind() == ItemKind::Media)
                walk(c, c->Name());
        }
    };
    walk(file, {});
    return found;
}

inline ProjectItem* FindDeclaration(ProjectItem* rule, const std::string& name) {
    for (std::size_t i = 0; rule && i < rule->ChildCount(); ++i)
        if (rule->Child(i)->Kind() == ItemKind::Property && rule->Child(i)->Name() == name)
            return rule->Child(i);
    return nullptr;
}

// The page's linked sheet whose name ends so.
inline ProjectItem* Link(ProjectItem* page, const std::string& ending) {
    for (std::size_t i = 0; i < page->ChildCount(); ++i)
        if (page->Child(i)->Kind() == ItemKind::StyleSheet &&
            page->Child(i)->Name().ends_with(ending))
            return page->Child(i);
    ADD_FAILURE() << "no link to " << ending;
    return nullptr;
}

// The style items of a file, not those of the files it links: a page's frames follow its
// head's items however they were put in, and a linked sheet's rules are in its own file.
inline void StyleEntries(const ProjectItem* item, std::vector<std::string>& atRules,
                         std::vector<Entry>& out) {
    item->ForEachChild([&](const ProjectItem* c) {
        if (!c->Visible || DocumentKinds.Has(c->Kind()))
            return;
        const bool file = c->IsKind(FileKinds);
        out.push_back({atRules, c->Kind(), c->Name(), file ? std::string() : c->Data.Value.str(),
                       c->Data.Important});
        if (file)
            return;
        if (c->Kind() == ItemKind::Media)
            atRules.push_back(c->Name());
        StyleEntries(c, atRules, out);
        if (c->Kind() == ItemKind::Media)
            atRules.pop_back();
    });
}

inline std::vector<Entry> StyleEntries(const ProjectItem* file) {
    std::vector<Entry> out;
    std::vector<std::string> atRules;
    StyleEntries(file, atRules, out);
    return out;
}

} // namespace plimo::kept_layout_checks
