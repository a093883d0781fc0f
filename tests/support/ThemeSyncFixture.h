#pragma once

#include "core/app/Session.h"
#include "core/app/ThemeChecks.h"
#include "core/app/ThemeWiring.h"
#include "core/app/ValueBarEdits.h"
#include "core/engine/CSSColors.h"
#include "core/engine/StringUtils.h"
#include "core/project/DocumentLoader.h"
#include "core/project/EditOperations.h"
#include "core/project/FileAdder.h"
#include "core/project/ItemImages.h"
#include "core/themes/ThemeImages.h"
#include "core/themes/ThemeSync.h"
#include "support/ScriptedUi.h"
#include "support/TempDir.h"
#include "support/ThemeBuilders.h"

#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace plimo::theme_sync_fixture {

// --- building and reading theme trees

using namespace plimo::test;

inline std::string Mark(const ThemeNode* node) {
    static const char* const boxes[] = {"[ ] ", "[x] ", "[~] "};
    static const char* const radios[] = {"( ) ", "(*) ", "(~) "};
    switch (node->Type) {
    case CheckType::None:
        return "";
    case CheckType::RadioButton:
        return radios[int(node->State)];
    default:
        return boxes[int(node->State)];
    }
}

// One line per node: its check mark and caption, indented by depth.
inline void OutlineBelow(const ThemeNode* node, int depth, std::string& out) {
    out += std::string(std::size_t(depth) * 2, ' ') + Mark(node) + node->Caption() + "\n";
    node->ForEachChild([&](const ThemeNode* c) { OutlineBelow(c, depth + 1, out); });
}
inline std::string Outline(const ThemeNode* node) {
    std::string out;
    if (node)
        OutlineBelow(node, 0, out);
    return out;
}

inline int TopLevelCount(const ThemeTree& tree, const std::string& caption) {
    int n = 0;
    for (std::size_t i = 0; i < tree.TopLevelCount(); ++i)
        n += tree.TopLevel(i)->Caption() == caption;
    return n;
}

inline ThemeNode* ChildNamed(const ThemeNode* parent, const std::string& caption) {
    for (std::size_t i = 0; i < parent->ChildCount(); ++i)
        if (parent->Child(i)->Caption() == caption)
            return parent->Child(i);
    return nullptr;
}

// --- the project

// The first item below (at any depth) of the kind and name.
inline ProjectItem* Find(ProjectItem* below, ItemKind kind, const std::string& name) {
    for (std::size_t i = 0; i < below->ChildCount(); ++i) {
        ProjectItem* c = below->Child(i);
        if (c->Kind() == kind && c->Name() == name)
            return c;
        if (ProjectItem* deeper = Find(c, kind, name))
            return deeper;
    }
    return nullptr;
}

// A session whose documents folder lies in a fresh folder, with the themes connected.
// Shorthands stay as written, so that the sheets read as the tests write them.
class ThemeSync : public ::testing::Test {
protected:
    void SetUp() override {
        project().SetDocumentsFolder(folder / "docs");
        project().SetShorthands(ShorthandMode::Keep);
        ConnectThemes(session);
    }
    void TearDown() override { EXPECT_EQ(ui.unexpected, 0); }

    Project& project() { return session.GetProject(); }

    // "Open..." of a new file: it is focused, and a style container is read at once.
    ProjectItem* Open(const std::string& name, const std::string& text) {
        auto added = AddPaths(project(), {folder.Write(name, text)}, nullptr);
        return added.empty() ? nullptr : added.front();
    }
    // A file added and read without being focused (no synchronisation yet).
    ProjectItem* Load(const std::string& name, const std::string& text) {
        ProjectItem* site = AddRootDirectory(project(), folder / "site");
        ProjectItem* file = AddFileItem(project(), folder.Write("site/" + name, text), site,
                                        InsertMode::LastChild, ItemKind::StyleSheet);
        LoadFileItem(project(), file);
        return file;
    }
    ProjectItem* Rule(ProjectItem* in, const std::string& selector) {
        return Find(in, ItemKind::Selector, selector);
    }

    ScriptedUi ui;
    Session session{ui};
    TempDir folder;
};

} // namespace plimo::theme_sync_fixture
