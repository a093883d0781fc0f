/*
 * Sets up a session over a scripted UI for drop-command tests, builds project and theme items
 * directly, and renders both trees as one-line strings. World's constructor adds one top-level
 * directory and a.css under it. Settle marks every file as loaded, so later edits show against
 * that state.
 */
#pragma once

#include "core/app/DropCommands.h"
#include "core/app/Session.h"
#include "core/project/Project.h"
#include "core/themes/Combine.h"
#include "support/ProjectEvents.h"
#include "support/ScriptedUi.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace plimo::drop_commands_fixture {

// A session with a small project (one folder, two style sheets) and helpers that build
// theme items directly.
class World {
public:
    ScriptedUi ui;
    // Members are built in declaration order: ui before session, and session before events, which
    // each take the one above.
    Session session{ui};
    ProjectEvents events{session.GetProject()};
    ProjectItem* dir = nullptr;
    ProjectItem* sheet = nullptr;
    // Counts OnPreviewsRefreshed calls, so a test can check how many refreshes a command caused.
    int previews = 0;

    World() {
        events.OnPreviewsRefreshed = [this] { ++previews; };
        // A null parent makes the directory a top-level item; every sheet made by Sheet goes under
        // it.
        dir = Add(nullptr, ItemKind::Directory, "/srv/site/");
        sheet = Sheet("a.css");
    }

    Project& project() { return session.GetProject(); }
    ProjectTree& tree() { return session.Tree(); }

    ProjectItem* Add(ProjectItem* parent, ItemKind kind, std::string name, std::string value = {}) {
        CSSData data;
        data.Kind = kind;
        data.Name = std::move(name);
        data.Value = std::move(value);
        ProjectItem* item = tree().AddChild(parent, std::move(data));
        // Files count as read, so that focusing them reads nothing.
        item->ContentLoaded = true;
        return item;
    }
    ProjectItem* Sheet(std::string name) { return Add(dir, ItemKind::StyleSheet, std::move(name)); }
    ProjectItem* Rule(ProjectItem* parent, std::string selector) {
        return Add(parent, ItemKind::Selector, std::move(selector));
    }
    ProjectItem* Decl(ProjectItem* rule, std::string name, std::string value) {
        return Add(rule, ItemKind::Property, std::move(name), std::move(value));
    }
    // Every file counts as unchanged from here on.
    void Settle() {
        tree().Walk([&](ProjectItem* item) {
            if (item->IsKind(FileKinds))
                project().SetState(item, FileState::Loaded);
            return true;
        });
    }

    static ThemeNode* Node(ThemeTree& tree, ThemeNode* parent, std::string caption,
                           CheckType type) {
        return tree.AddChild(parent, SpaceData{-2, std::move(caption), {}}, type);
    }
};

// "name: value" of each child, in order ("name" alone for rules).
inline std::string Content(const ProjectItem* parent) {
    std::string out;
    parent->ForEachChild([&](const ProjectItem* c) {
        // Separators go only between entries: a rule "b" then a property color red gives "b;
        // color: red".
        if (!out.empty())
            out += "; ";
        out += c->Name();
        if (c->Kind() == ItemKind::Property)
            out += ": " + c->Data.Value;
    });
    return out;
}

// "caption[children]", with "*" after a checked item unless the marks are left out.
inline std::string Outline(const ThemeNode* node, bool marks = true) {
    std::string out = node->Caption();
    if (marks && node->Checked())
        out += '*';
    if (node->HasChildren()) {
        out += '[';
        for (std::size_t i = 0; i < node->ChildCount(); ++i)
            out += (i ? "," : "") + Outline(node->Child(i), marks);
        out += ']';
    }
    return out;
}

inline std::string Outline(const ThemeTree& tree) {
    std::string out;
    // Top-level outlines are joined by single spaces, always with marks.
    for (std::size_t i = 0; i < tree.TopLevelCount(); ++i)
        out += (i ? " " : "") + Outline(tree.TopLevel(i));
    return out;
}

inline const char* ModeName(DropMode mode) {
    switch (mode) {
    case DropMode::Above:
        return "above";
    case DropMode::On:
        return "on";
    case DropMode::Below:
        return "below";
    // Any other mode value prints as "nowhere".
    default:
        return "nowhere";
    }
}

} // namespace plimo::drop_commands_fixture
