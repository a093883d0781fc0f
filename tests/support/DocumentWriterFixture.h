/*
 * Builds project items for document-writing tests and renders them back as text. Add puts one item
 * under a parent through the project tree. HTMLDocument and LoadedFile first add a root directory
 * for the temporary folder and then fill a document item, from mark-up or from a file written to
 * disk. Dump and Count turn the result into strings that tests compare.
 */
#pragma once

#include "core/project/DocumentLoader.h"
#include "core/project/DocumentWriter.h"
#include "core/project/FileAdder.h"
#include "core/project/Project.h"
#include "core/project/ProjectPaths.h"
#include "support/TempDir.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace plimo::document_writer_fixture {

inline FormatSettings Normal() {
    return {};
}

// Differs from Normal only in CompactMode.
inline FormatSettings Compact() {
    FormatSettings f;
    f.CompactMode = true;
    return f;
}

inline ProjectItem* Add(Project& p, ProjectItem* parent, ItemKind kind, std::string name,
                        std::string value = {}) {
    CSSData d;
    d.Kind = kind;
    d.Name = std::move(name);
    d.Value = std::move(value);
    return p.Tree().AddChild(parent, std::move(d));
}

// A document item in the test's folder, read from the given mark-up.
inline ProjectItem* HTMLDocument(Project& p, const TempDir& dir, const std::string& source,
                                 const std::string& name = "index.html") {
    ProjectItem* folder = AddRootDirectory(p, dir.Path().string());
    ProjectItem* document = Add(p, folder, FileKindOfName(name), name);
    LoadHTMLDocument(p, document, source);
    return document;
}

// The content reaches the item only through the file written first, since LoadFileItem is given
// the item alone.
inline ProjectItem* LoadedFile(Project& p, const TempDir& dir, const std::string& name,
                               const std::string& content) {
    dir.Write(name, content);
    ProjectItem* folder = AddRootDirectory(p, dir.Path().string());
    ProjectItem* file = Add(p, folder, FileKindOfName(name), name);
    LoadFileItem(p, file);
    return file;
}

inline void Dump(const ProjectItem* item, int depth, std::string& out) {
    item->ForEachChild([&](const ProjectItem* c) {
        if (!c->Visible)
            return;
        // Indents two spaces per level, and file items show an empty value so their value text
        // never enters the dump; a property at depth 1 gives two spaces, its kind word, then
        // "[color] [red]".
        out += std::string(std::size_t(depth) * 2, ' ') + std::string(KindWord(c->Kind())) + " [" +
               c->Name() + "] [" + (c->IsKind(FileKinds) ? "" : c->Data.Value) + "]\n";
        Dump(c, depth + 1, out);
    });
}

inline std::string Dump(const ProjectItem* item) {
    std::string out;
    Dump(item, 0, out);
    return out;
}

inline std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    // Searches again one past each match, so overlapping matches count: "aa" in "aaa" gives 2.
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

} // namespace plimo::document_writer_fixture
