#pragma once

#include "core/app/Session.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace plimo {

// "Find First" and "Find Next": the focused project item looked up in whatever the main
// page shows (its selector, its property and value, the picker's current value, or the
// search box's text in the code view).

// The search box on the main tool bar: its text and its drop-down list.
struct SearchBox {
    std::string text;
    std::vector<std::string> history;
};

// The control that searches or shows the result.
enum class FindTarget {
    None,
    SelectorTree,
    SpaceTree,
    ValueTree,
    ColorTree,
    FontTree,
    FileTree,
    CodeView
};

// What the widgets do after a find. In the three theme trees the search is done: the
// tree's focused node is the match (nullptr: the selection is cleared) and the match's
// Expanded mark is set where it is opened. The color and font trees walk their own nodes
// (FindChecked below), the file tree is refreshed, and the code view searches for
// searchText itself (from the start when fromStart, else from the caret).
struct FindResult {
    FindTarget target = FindTarget::None; // None: nothing was looked for
    ThemeNode* found = nullptr;
    bool expand = false;    // the match is a property or group found by the name, opened
    std::string searchText; // the search box's text afterwards
    bool fromStart = false;
    bool focusTree = true; // the searched control takes the input focus
};

// Find First is FindInSpace(session, box, false, true); Find Next is (session, box, true,
// false). With focusTree the searched tree takes the input focus; showing a page locates
// the active item as Find First does, but leaves the focus where it is.
FindResult FindInSpace(Session& session, SearchBox& box, bool next, bool fromStart,
                       bool focusTree = true);

// The walk of the picker trees, over their nodes in display order: the first checked node
// from the start (the focused node, or the first node when there is none or fromStart);
// with next, a checked start node is stepped over first. nullopt: no checked node.
std::optional<std::size_t> FindChecked(const std::vector<bool>& checkedInDisplayOrder,
                                       std::optional<std::size_t> focused, bool next,
                                       bool fromStart);

} // namespace plimo
