#pragma once

#include "core/themes/ThemeTree.h"

#include <memory>
#include <string>

namespace plimo {

class Project;
class ProjectItem;
class XMLParser;

// What the synchronisation keeps between calls for one session's selector and property
// trees, so that a focus change in a large style sheet costs a walk over the theme trees
// and not over the sheet:
// - the children of theme nodes by caption (built on first use, kept up to date as the
//   synchronisation adds nodes, dropped when anyone else changes the tree);
// - for each style container, whether its document themes are up to date; rules and
//   declarations added or changed since are entered one by one at the next sync, and only
//   a change it cannot follow that way (hundreds at once, an @media block, a theme tree
//   changed by another command) has the themes built again;
// - the selectors of the active style's visible rules, for the selector check marks.
// The project tree and both theme trees call it as an observer until they are destroyed,
// so it must live as long as they do: the session that owns the trees keeps it.
class ThemeIndex {
public:
    ThemeIndex(Project& project, ThemeTree& selectors, ThemeTree& space);
    ~ThemeIndex();
    ThemeIndex(const ThemeIndex&) = delete;
    ThemeIndex& operator=(const ThemeIndex&) = delete;

    // Syncs that the project's listener holds back while a theme check is acting on the project
    // (each held sync runs once when the check ends).
    int HoldDepth = 0;
    bool SelectorSyncHeld = false;
    bool PropertySyncHeld = false;

    struct Impl;
    Impl& Internals() { return *m_impl; }

private:
    std::unique_ptr<Impl> m_impl;
};

// The file-name part of a project item's name (of its @import target): the caption of its
// document themes.
std::string DocumentThemeName(const ProjectItem* item);

// The sync functions take the index made for the trees; they work without one too (they
// then build what they need on each call).

// Rebuilds the property document theme of the active style and the check marks of the
// property tree from the active rule.
void SyncPropertySpace(Project& project, ThemeTree& space, ThemeIndex* index = nullptr);
// Rebuilds the selector document theme of the active style and the check marks of the
// selector tree from the active style's rules.
void SyncSelectorSpace(Project& project, ThemeTree& selectors, ThemeIndex* index = nullptr);
// Marks the value-set items that equal the value being edited.
void SyncValueSets(ThemeTree& values, const std::string& valueEdit, bool hasActiveProperty);

// The document theme of a file or @media item in the selector tree, made when missing.
ThemeNode* SelectorSpaceTheme(ThemeTree& selectors, ProjectItem* item, ThemeIndex* index = nullptr);
// Adds what a start tag of a document read from its file shows to the document's theme:
// the element, element.class and .class, #id.
void AddDocumentStartTag(ThemeTree& selectors, ProjectItem* document, const XMLParser& tag,
                         ThemeIndex* index = nullptr);

} // namespace plimo
