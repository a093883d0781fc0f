#pragma once

// The project tree below an item as text, one line per visible item: what the round-trip
// tests and the fuzz targets compare. Free of any test framework, so both can use it.

#include "core/project/CaseRules.h"
#include "core/project/ProjectItem.h"

#include <algorithm>
#include <string>
#include <vector>

namespace plimo {

struct TreeDumpOptions {
    // Names as the writer's case rules give them.
    bool writtenCase = false;
    // A backslash in a file's path is a separator, written as "/" (@import "a\b.css").
    bool slashedPaths = false;
};

// One line per visible item in reading order, with the item it stands for.
struct TreeDumpLine {
    const ProjectItem* item;
    std::string text;
};

inline void DumpTreeLines(const ProjectItem* item, int depth, const TreeDumpOptions& options,
                          std::vector<TreeDumpLine>& out) {
    item->ForEachChild([&](const ProjectItem* c) {
        if (!c->Visible)
            return;
        std::string name = c->Name();
        if (options.writtenCase && c->Kind() == ItemKind::Selector)
            name = SelectorCase(name, false);
        if (options.writtenCase && c->Kind() == ItemKind::Property)
            name = PropertyCase(name, false);
        if (options.slashedPaths && c->IsKind(FileKinds))
            std::replace(name.begin(), name.end(), '\\', '/');
        out.push_back({c, std::string(std::size_t(depth) * 2, ' ') +
                              std::string(KindWord(c->Kind())) + " [" + name + "] [" +
                              (c->IsKind(FileKinds) ? "" : c->Data.Value) + "]" +
                              (c->Data.Important ? " !" : "") + "\n"});
        DumpTreeLines(c, depth + 1, options, out);
    });
}

inline std::vector<TreeDumpLine> DumpTreeLines(const ProjectItem* item,
                                               const TreeDumpOptions& options = {}) {
    std::vector<TreeDumpLine> lines;
    DumpTreeLines(item, 0, options, lines);
    return lines;
}

inline std::string JoinedLines(const std::vector<TreeDumpLine>& lines) {
    std::string out;
    for (const TreeDumpLine& line : lines)
        out += line.text;
    return out;
}

inline std::string DumpTree(const ProjectItem* item, const TreeDumpOptions& options = {}) {
    return JoinedLines(DumpTreeLines(item, options));
}

} // namespace plimo
