/*
 * Each builder adds one child through ThemeTree::AddChild and they differ only in check type:
 * tri-state for themes and groups, checkbox for items, radio button for values.
 */
#pragma once

#include "core/themes/ThemeTree.h"

#include <string>

// Small builders for theme trees in tests: themes (loaded top-level groups), groups,
// selectors or properties, values.
namespace plimo::test {

inline ThemeNode* Add(ThemeTree& tree, ThemeNode* parent, std::string caption, CheckType type) {
    // Every node built here gets the same first SpaceData value and an empty third one.
    return tree.AddChild(parent, SpaceData{-2, std::move(caption), {}}, type);
}
inline ThemeNode* Theme(ThemeTree& tree, std::string caption) {
    ThemeNode* theme = Add(tree, nullptr, std::move(caption), CheckType::TriState);
    // Only top-level themes are flagged as content loaded; groups built under them are not.
    theme->ContentLoaded = true;
    return theme;
}
inline ThemeNode* Group(ThemeTree& tree, ThemeNode* parent, std::string caption) {
    return Add(tree, parent, std::move(caption), CheckType::TriState);
}
inline ThemeNode* Item(ThemeTree& tree, ThemeNode* parent, std::string caption) {
    return Add(tree, parent, std::move(caption), CheckType::CheckBox);
}
inline ThemeNode* Value(ThemeTree& tree, ThemeNode* parent, std::string caption) {
    return Add(tree, parent, std::move(caption), CheckType::RadioButton);
}
// Linear search of the top level; the first matching caption wins, nullptr when none matches.
inline ThemeNode* TopLevel(const ThemeTree& tree, const std::string& caption) {
    for (std::size_t i = 0; i < tree.TopLevelCount(); ++i)
        if (tree.TopLevel(i)->Caption() == caption)
            return tree.TopLevel(i);
    return nullptr;
}

} // namespace plimo::test
