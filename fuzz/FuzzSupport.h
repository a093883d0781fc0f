#pragma once

// What the fuzz targets share: reading a text as the editor reads a file, writing it back,
// the tree in a comparable form, and a loud stop when a property does not hold.

#include "core/project/CaseRules.h"
#include "core/project/DocumentLoader.h"
#include "core/project/DocumentWriter.h"
#include "core/project/FileAdder.h"
#include "core/project/Project.h"
#include "support/TempDir.h"
#include "support/TreeDump.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace plimo::fuzz {

// libFuzzer keeps the input that made the process abort, so a failed property is kept
// like a crash.
[[noreturn]] inline void Fail(const std::string& what, std::string_view a = {},
                              std::string_view b = {}) {
    std::size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at])
        ++at;
    const std::size_t from = at < 200 ? 0 : at - 200;
    std::fprintf(
        stderr, "property failed: %s\nparting at byte %zu\n--- first:\n%.*s\n--- second:\n%.*s\n",
        what.c_str(), at, int(std::min<std::size_t>(a.size() - std::min(from, a.size()), 400)),
        a.data() + std::min(from, a.size()),
        int(std::min<std::size_t>(b.size() - std::min(from, b.size()), 400)),
        b.data() + std::min(from, b.size()));
    std::abort();
}

// The input's first byte chooses the settings, the rest is the file; every choice of the
// settings is thus reached by the same mutations as the text.
struct Settings {
    bool compact = false;
    ShorthandMode shorthands = ShorthandMode::Lossless;
    unsigned pick = 0; // the remaining bits, for the target's own choices
};

inline Settings TakeSettings(const std::uint8_t*& data, std::size_t& size) {
    Settings s;
    if (size == 0)
        return s;
    const unsigned byte = data[0];
    ++data;
    --size;
    s.compact = byte & 1;
    const ShorthandMode modes[] = {ShorthandMode::Lossless, ShorthandMode::Always,
                                   ShorthandMode::Keep, ShorthandMode::Lossless};
    s.shorthands = modes[(byte >> 1) & 3];
    s.pick = byte >> 3;
    return s;
}

// A folder for the whole run: files are written and read there as the editor does.
inline TempDir& RunFolder() {
    static TempDir dir;
    return dir;
}

// One file read into a project of its own, as plimo-cli and the editor read it.
struct LoadedText {
    LoadedText(const std::string& name, const std::string& content, const Settings& s) {
        const std::string path = RunFolder().Write(name, content);
        project.SetShorthands(s.shorthands);
        project.Format().CompactMode = s.compact;
        std::vector<ProjectItem*> added = AddPaths(project, {path}, nullptr);
        if (added.empty())
            Fail("the file was not added: " + name);
        file = added.front();
        LoadFileItem(project, file);
    }
    std::string Written() { return DocumentText(file, project.Format()); }

    Project project;
    ProjectItem* file = nullptr;
};

// The tree below an item, one line per visible item, file paths with "/"; with written
// case, names as the writer's case rules give them.
inline std::string Dump(const ProjectItem* item, bool writtenCase = false) {
    return DumpTree(item, {writtenCase, true});
}

inline std::string Text(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

} // namespace plimo::fuzz
