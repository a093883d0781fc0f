/*
 * Builds a small project tree in memory, without reading files, for tests of the project model and
 * its notifications. The ProjectModel fixture adds a site folder holding style.css (rule a with
 * color: red) and css/other.css (rule b), and marks both sheets as loaded. Its ProjectEvents
 * member counts status changes and records each change of active item. RecordingObserver turns
 * every tree notification into one line of text, and Take hands those lines over and clears them.
 */
#pragma once

#include "core/engine/StringUtils.h"
#include "core/project/CSSData.h"
#include "core/project/ItemImages.h"
#include "core/project/Project.h"
#include "core/project/ProjectPaths.h"
#include "core/project/ProjectTree.h"
#include "support/ProjectEvents.h"
#include "support/TempDir.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace plimo::project_model_fixture {

// The item data other than kind, name and value keeps CSSData's defaults.
inline CSSData Data(ItemKind kind, std::string name, std::string value = {}) {
    CSSData d;
    d.Kind = kind;
    d.Name = std::move(name);
    d.Value = std::move(value);
    return d;
}

// Names are separated by single spaces, so "a b" lists two children.
inline std::string Names(const ProjectTree& tree, const ProjectItem* parent) {
    std::string out;
    for (std::size_t i = 0; i < tree.ChildCountOf(parent); ++i)
        out += (i ? " " : "") + tree.ChildOf(parent, i)->Name();
    return out;
}

// Writes every notification as a line.
class RecordingObserver : public ProjectTreeObserver {
public:
    std::vector<std::string> events;

    void BatchBegun() override { events.push_back("batch-begun"); }
    void BatchEnded() override { events.push_back("batch-ended"); }
    void ItemsAboutToBeInserted(ProjectItem* parent, int first, int last) override {
        // Range writes the parent and the inclusive row range; inserting rows 0 to 1 under
        // style.css records "about-to-insert style.css 0..1".
        events.push_back("about-to-insert " + Range(parent, first, last));
    }
    void ItemsInserted(ProjectItem* parent, int first, int last) override {
        events.push_back("inserted " + Range(parent, first, last));
    }
    void ItemsAboutToBeRemoved(ProjectItem* parent, int first, int last) override {
        events.push_back("about-to-remove " + Range(parent, first, last));
    }
    void ItemsRemoved(ProjectItem* parent, int first, int last) override {
        events.push_back("removed " + Range(parent, first, last));
    }
    void ItemChanged(ProjectItem* item) override { events.push_back("changed " + NameOf(item)); }
    void StructureChanged(ProjectItem* item) override {
        events.push_back("structure " + NameOf(item));
    }
    void FocusChanged(ProjectItem* focused) override {
        events.push_back("focus " + NameOf(focused));
    }

    // Empties the record, so each check sees only the events since the previous Take.
    std::vector<std::string> Take() { return std::exchange(events, {}); }

private:
    // A null item is written as "(root)", for notifications about the top level.
    static std::string NameOf(ProjectItem* item) { return item ? item->Name() : "(root)"; }
    static std::string Range(ProjectItem* parent, int first, int last) {
        return NameOf(parent) + " " + std::to_string(first) + ".." + std::to_string(last);
    }
};

using Events = std::vector<std::string>;

// ---------------------------------------------------------------- modified marks

class ProjectModel : public ::testing::Test {
protected:
    void SetUp() override {
        // Added under a null parent, so the site folder is a top-level item.
        site = Add(nullptr, ItemKind::Directory, folder / "");
        sheet = Add(site, ItemKind::StyleSheet, "style.css");
        rule = Add(sheet, ItemKind::Selector, "a");
        decl = Add(rule, ItemKind::Property, "color", "red");
        other = Add(site, ItemKind::StyleSheet, "css/other.css");
        otherRule = Add(other, ItemKind::Selector, "b");
        // Both sheets are marked as read without loading anything, so the tests start from the
        // loaded state.
        for (ProjectItem* file : {sheet, other}) {
            file->ContentLoaded = true;
            file->Data.State = FileState::Loaded;
        }
        // Handlers are set after the tree is built, so the counters only see what a test does.
        hooks.OnStatusChanged = [this] { ++statusChanges; };
        hooks.OnActiveChanged = [this](ActiveRole role, ProjectItem* item) {
            activeChanges.emplace_back(role, item);
        };
    }

    ProjectItem* Add(ProjectItem* parent, ItemKind kind, std::string name, std::string value = {}) {
        return project.Tree().AddChild(parent, Data(kind, std::move(name), std::move(value)));
    }

    // Puts back only the state; ContentLoaded stays as it was.
    void ResetStates() {
        sheet->Data.State = FileState::Loaded;
        other->Data.State = FileState::Loaded;
    }

    TempDir folder;
    Project project;
    // Declared after project, so it registers after the project exists and unregisters before the
    // project is destroyed.
    ProjectEvents hooks{project};
    ProjectItem* site = nullptr;
    ProjectItem* sheet = nullptr;
    ProjectItem* rule = nullptr;
    ProjectItem* decl = nullptr;
    ProjectItem* other = nullptr;
    ProjectItem* otherRule = nullptr;
    int statusChanges = 0;
    // Every active change in order, with its role and item.
    std::vector<std::pair<ActiveRole, ProjectItem*>> activeChanges;
};

} // namespace plimo::project_model_fixture
