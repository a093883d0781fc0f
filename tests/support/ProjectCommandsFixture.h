/*
 * Sets up a test whose session's project has a site folder in a temporary directory with main.css
 * written and read into it, and gives helpers that reach items by a path of names and render a
 * subtree as text. The program folder is saved and redirected in SetUp and restored in TearDown,
 * so each test's settings stay in its own folder. TrashingUi deletes a file once the scripted
 * trash reports it moved, and FileIcons answers icon lookups with fixed numbers.
 */
#pragma once

#include "core/app/ProjectCommands.h"
#include "core/app/Session.h"
#include "core/app/ValueBarEdits.h"
#include "core/engine/StringUtils.h"
#include "core/project/DocumentLoader.h"
#include "core/project/DocumentWriter.h"
#include "core/project/FileAdder.h"
#include "core/project/FileCommands.h"
#include "core/project/ItemImages.h"
#include "core/project/Project.h"
#include "core/project/ProjectPaths.h"
#include "support/ScriptedUi.h"
#include "support/TempDir.h"
#include "support/ThemeBuilders.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <vector>

namespace plimo::project_commands_fixture {

namespace fs = std::filesystem;

// A user whose trash really takes the file away, so that what follows sees it gone.
class TrashingUi : public ScriptedUi {
public:
    TrashResult MoveToTrash(const std::string& path) override {
        TrashResult result = ScriptedUi::MoveToTrash(path);
        // Only a trash that reports the file as moved removes it; a refused trash leaves the file
        // on disk, as a real one would.
        if (result.moved)
            fs::remove(path);
        return result;
    }
};

// Every file and folder shows icon 7 while it exists; nothing else has an icon.
class FileIcons : public IconLookup {
public:
    int IconIndexOf(std::string_view) override { return -1; }
    int SystemIconOf(const std::string&) override { return 7; }
    int ColorSwatchOf(Color, const std::string&) override { return -1; }
};

// Gives the tests a charset, an import of css/extra.css, a top-level comment, a comment between
// two declarations (the second with no closing semicolon) and a rule inside an @media block.
const char* const kMainCss = "@charset \"utf-8\";\n"
                             "@import \"css/extra.css\";\n"
                             "/* top */\n"
                             "h1 { color: red; /* c */ margin: 0 }\n"
                             "@media screen { p { padding: 1px } }\n";

// Writes each child depth first, indented two spaces per level, with any suffixes in a fixed
// order: value, " !" for important, " (hidden)", then the load state for files.
inline void DumpBelow(const ProjectTree& tree, const ProjectItem* parent, int depth,
                      std::string& out) {
    for (std::size_t i = 0; i < tree.ChildCountOf(parent); ++i) {
        const ProjectItem* c = tree.ChildOf(parent, i);
        out += std::string(std::size_t(depth) * 2, ' ') + std::string(KindWord(c->Kind())) + " " +
               c->Name();
        // Only properties show a value, as "name: value".
        if (c->Kind() == ItemKind::Property)
            out += ": " + c->Data.Value;
        if (c->Data.Important)
            out += " !";
        if (!c->Visible)
            out += " (hidden)";
        // File items add their load state in angle brackets, so a dump shows whether a sheet was
        // read.
        if (c->IsKind(FileKinds))
            out += " <" + std::string(StateWord(c->Data.State)) + ">";
        out += "\n";
        // Recursing before the next sibling keeps each item's children directly below it.
        DumpBelow(tree, c, depth + 1, out);
    }
}

// The site "site/" of the test's folder with main.css read into it; the project keeps
// shorthands whole so that the trees stay small.
class ProjectCommands : public ::testing::Test {
protected:
    void SetUp() override {
        // Saved before it is changed, so TearDown can put it back.
        m_oldProgramFolder = ProgramFolder();
        SetProgramFolder(dir / "program");
        P().SetDocumentsFolder(dir / "docs");
        P().SetShorthands(ShorthandMode::Keep);
        dir.Write("site/main.css", kMainCss);
        // Every path File builds lies below this folder.
        site = AddRootDirectory(P(), dir / "site");
        main = File("main.css");
    }
    void TearDown() override { SetProgramFolder(m_oldProgramFolder); }

    Project& P() { return session.GetProject(); }

    // A file item of the site, read at once.
    ProjectItem* File(const std::string& name, ProjectItem* parent = nullptr) {
        // The file always lies under site/ on disk, whatever parent is given; parent only picks
        // where the item goes in the tree, as its last child.
        ProjectItem* file = AddFileItem(P(), dir / ("site/" + name), parent ? parent : site,
                                        InsertMode::LastChild, ItemKind::StyleSheet);
        LoadFileItem(P(), file);
        return file;
    }
    // The item reached by names, child by child, from the site folder (the folder itself
    // for no names).
    ProjectItem* At(const std::vector<std::string>& names) {
        // Takes the first child whose name matches at each step; a missing name records a
        // non-fatal failure and gives null, which FocusOn then passes on to Focus.
        ProjectItem* item = site;
        for (const auto& name : names) {
            ProjectItem* found = nullptr;
            for (std::size_t i = 0; i < item->ChildCount() && !found; ++i)
                if (item->Child(i)->Name() == name)
                    found = item->Child(i);
            if (!found) {
                ADD_FAILURE() << "no item \"" << name << "\" below \"" << item->Name() << "\"";
                return nullptr;
            }
            item = found;
        }
        return item;
    }
    void FocusOn(const std::vector<std::string>& names) { P().Focus(At(names)); }

    std::string Dump(const ProjectItem* parent) {
        std::string out;
        DumpBelow(P().Tree(), parent, 0, out);
        return out;
    }
    std::string Names(const ProjectItem* parent) {
        std::string out;
        parent->ForEachChild(
            [&](const ProjectItem* c) { out += (out.empty() ? "" : " | ") + c->Name(); });
        return out;
    }
    // Uses the project's current format, so a test that changes the format settings changes this
    // text too.
    std::string Text(ProjectItem* file) { return DocumentText(file, P().Format()); }

    TempDir dir;
    // Declared before session, which is built from it, so it is constructed first and destroyed
    // after the session.
    TrashingUi ui;
    Session session{ui};
    ProjectItem* site = nullptr;
    ProjectItem* main = nullptr;

private:
    std::string m_oldProgramFolder;
};

} // namespace plimo::project_commands_fixture
