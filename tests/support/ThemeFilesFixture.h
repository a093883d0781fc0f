/*
 * Helpers for theme file tests: they print a theme tree as indented text lines to compare with
 * expected output, add nodes (with -2 as the first SpaceData field), and write the XML head a
 * theme file starts with. ThemeFilesTest points the program folder at a fresh temporary folder in
 * SetUp and restores the earlier one in TearDown, so files written below FolderOf paths are where
 * ReadThemeFile looks.
 */
#pragma once

#include "core/engine/StringUtils.h"
#include "core/engine/XMLParser.h"
#include "core/themes/ThemeFiles.h"
#include "support/TempDir.h"
#include "support/ThemeFolders.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace plimo::theme_files_fixture {

namespace fs = std::filesystem;

// None and any unlisted value fall through to "plain".
inline const char* KindWord(CheckType type) {
    switch (type) {
    case CheckType::TriState:
        return "group";
    case CheckType::CheckBox:
        return "check";
    case CheckType::RadioButton:
        return "radio";
    case CheckType::None:
        break;
    }
    return "plain";
}

// One line per node: indentation, kind, [caption], and {values} when the node names a set.
inline void Dump(const ThemeNode* node, int depth, std::string& out) {
    // The node passed in is not printed itself; its children print at depth times two spaces
    // (depth 2 gives four) before their own children recurse one level deeper.
    node->ForEachChild([&](const ThemeNode* c) {
        out += std::string(std::size_t(depth) * 2, ' ') + KindWord(c->Type) + " [" + c->Caption() +
               "]" + (c->Data.Values.empty() ? "" : " {" + c->Data.Values + "}") + "\n";
        Dump(c, depth + 1, out);
    });
}

inline std::string Dump(const ThemeNode* node) {
    std::string out;
    Dump(node, 0, out);
    return out;
}

// Captions are joined with commas, as in "a,b"; an empty tree gives an empty string.
inline std::string TopLevelNames(const ThemeTree& tree) {
    std::string out;
    for (std::size_t i = 0; i < tree.TopLevelCount(); ++i)
        out += (out.empty() ? "" : ",") + tree.TopLevel(i)->Caption();
    return out;
}

inline ThemeNode* Add(ThemeTree& tree, ThemeNode* parent, const std::string& caption,
                      CheckType type, const std::string& values = "") {
    return tree.AddChild(parent, SpaceData{-2, caption, values}, type);
}

// Lines end in CRLF and the theme element stays open after the name, so callers append the rest of
// the file.
inline std::string Head(const std::string& sheet, const std::string& name) {
    return "<?xml version=\"1.0\"?>\r\n<?xml-stylesheet type=\"text/css\" href=\"" + sheet +
           "\"?>\r\n<theme>" + name + "\r\n";
}

// Every test gets a program folder of its own; the previous one comes back afterwards.
class ThemeFilesTest : public testing::Test {
protected:
    void SetUp() override {
        // Saved first so TearDown can restore it after the test changes it.
        m_previous = ProgramFolder();
        SetProgramFolder(dir.Path().string());
    }
    void TearDown() override { SetProgramFolder(m_previous); }

    std::string WriteTheme(ThemeKind kind, const std::string& name, const std::string& text) {
        return dir.Write(FolderOf(kind) + name + ".xml", text);
    }
    std::string ReadTheme(ThemeKind kind, const std::string& name) {
        return dir.Read(FolderOf(kind) + name + ".xml");
    }
    void MakeFolders() {
        for (ThemeKind kind : {ThemeKind::Selectors, ThemeKind::Properties, ThemeKind::Values})
            fs::create_directories(dir / FolderOf(kind));
    }
    // A theme node read from its file, as the start-up reads a listed theme.
    ThemeNode* ReadNamed(ThemeTree& tree, const std::string& name) {
        // EXPECT_TRUE only records a failed read, so the node comes back either way.
        ThemeNode* theme = Add(tree, nullptr, name, CheckType::TriState);
        EXPECT_TRUE(ReadThemeFile(tree, theme));
        return theme;
    }

    TempDir dir;

private:
    std::string m_previous;
};

} // namespace plimo::theme_files_fixture
