/*
 * Renders theme trees as indented text for comparison, and provides a gtest fixture that points
 * the program folder at a fresh temporary folder holding the three theme subfolders, restoring the
 * previous folder when the test ends. WriteTheme builds a theme XML file from a name and item
 * lines, ReadTheme reads it back, and PathIn gives the path a dialog would answer, so a test can
 * lay out files, run a command and compare the results.
 */
#pragma once

#include "core/app/ThemeCommands.h"
#include "core/engine/StringUtils.h"
#include "core/project/EditOperations.h"
#include "core/themes/ThemeFiles.h"
#include "support/ScriptedUi.h"
#include "support/TempDir.h"
#include "support/ThemeFolders.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace plimo::theme_commands_fixture {

namespace fs = std::filesystem;

// "G" group, "S" selector or property, "V" value, "-" plain item; "{set}" a value-set name,
// "*" the focused item, "+" an open item.
inline void Dump(const ThemeTree& tree, const ThemeNode* node, int depth, std::string& out) {
    // Indexed by int(node->Type), so this order must match that enum's values.
    static const char* letters[] = {"-", "S", "V", "G"};
    // Example: an unfocused, closed value node "red" at depth 1 with no value set gives "  V red"
    // and a newline.
    out += std::string(std::size_t(depth) * 2, ' ') + letters[int(node->Type)] + " " +
           node->Caption() + (node->Data.Values.empty() ? "" : " {" + node->Data.Values + "}") +
           (tree.Focused() == node ? " *" : "") + (node->Expanded ? " +" : "") + "\n";
    node->ForEachChild([&](const ThemeNode* c) { Dump(tree, c, depth + 1, out); });
}

inline std::string Dump(const ThemeTree& tree) {
    std::string out;
    for (std::size_t i = 0; i < tree.TopLevelCount(); ++i)
        Dump(tree, tree.TopLevel(i), 0, out);
    return out;
}

inline std::string Lines(const std::vector<std::string>& lines) {
    std::string out;
    // Every line, the last included, ends in CR LF.
    for (const std::string& line : lines)
        out += line + "\r\n";
    return out;
}

// A session whose program folder is a fresh temporary folder.
class ThemeCommands : public ::testing::Test {
protected:
    // The old folder is read in the initializer list so the destructor can put it back for later
    // tests.
    ThemeCommands() : m_oldFolder(ProgramFolder()) {
        SetProgramFolder(dir.Path().string());
        fs::create_directories(dir.Path() / "Themes/Selectors");
        fs::create_directories(dir.Path() / "Themes/Properties");
        fs::create_directories(dir.Path() / "Themes/Values");
    }
    ~ThemeCommands() override { SetProgramFolder(m_oldFolder); }

    ThemeTree& Tree(ThemeKind kind) { return session.TreeOf(kind); }
    ThemeNode* Add(ThemeKind kind, ThemeNode* parent, const std::string& caption, CheckType type,
                   const std::string& values = {}) {
        return Tree(kind).AddChild(parent, SpaceData{7, caption, values}, type);
    }
    // The path of a file in a theme folder, as a dialog would answer it.
    std::string PathIn(ThemeKind kind, const std::string& file) {
        // The file name is appended to FolderOf's text with no separator added.
        return dir / (std::string(FolderOf(kind)) + file);
    }
    std::string WriteTheme(ThemeKind kind, const std::string& name,
                           const std::vector<std::string>& items) {
        // Any kind other than the two named gets values.css.
        const char* sheet = kind == ThemeKind::Selectors    ? "selectors.css"
                            : kind == ThemeKind::Properties ? "properties.css"
                                                            : "values.css";
        // The theme name sits on the <theme> line itself, and each item follows on its own
        // tab-indented line.
        std::vector<std::string> lines = {
            "<?xml version=\"1.0\"?>",
            std::string("<?xml-stylesheet type=\"text/css\" href=\"") + sheet + "\"?>",
            "<theme>" + name};
        for (const std::string& item : items)
            lines.push_back("\t" + item);
        lines.push_back("</theme>");
        // Returns the full path of the written file.
        return dir.Write(std::string(FolderOf(kind)) + name + ".xml", Lines(lines));
    }
    std::string ReadTheme(ThemeKind kind, const std::string& name) {
        return dir.Read(std::string(FolderOf(kind)) + name + ".xml");
    }
    bool ThemeExists(ThemeKind kind, const std::string& name) {
        return fs::exists(PathIn(kind, name + ".xml"));
    }

    TempDir dir;
    ScriptedUi ui;
    // Members are built before the constructor body runs, so the session exists before the program
    // folder is switched to dir; ui, declared above, is built before it and destroyed after it.
    Session session{ui};

private:
    std::string m_oldFolder;
};

} // namespace plimo::theme_commands_fixture
