#pragma once

#include "core/themes/SpaceData.h"

#include <memory>
#include <vector>

namespace plimo {

// One node of a theme tree. The tree (ThemeTree) is the only place that changes structure.
class ThemeNode {
public:
    SpaceData Data;
    CheckType Type = CheckType::None;
    CheckState State = CheckState::Unchecked;
    // On a top-level theme whose file was read or that was added in this run.
    bool ContentLoaded = false;
    // Shows an expand button before the theme's file is read.
    bool HasChildrenMark = false;
    bool Expanded = false;

    const std::string& Caption() const { return Data.Caption; }
    bool IsGroup() const { return Type == CheckType::TriState; }
    bool IsItem() const { return Type == CheckType::CheckBox; } // selector or property
    bool IsValue() const { return Type == CheckType::RadioButton; }
    bool Checked() const { return State == CheckState::Checked; }

    // The parent node; nullptr at the top level.
    ThemeNode* Parent() const { return m_parent && m_parent->m_parent ? m_parent : nullptr; }
    bool IsTopLevel() const { return Parent() == nullptr; }
    std::size_t ChildCount() const { return m_children.size(); }
    ThemeNode* Child(std::size_t i) const { return m_children[i].get(); }
    bool HasChildren() const { return !m_children.empty(); }
    int Row() const;
    ThemeNode* NextSibling() const;
    ThemeNode* PreviousSibling() const;
    bool IsAncestorOf(const ThemeNode* node) const;
    // The top-level node above (or at) this one.
    ThemeNode* TopLevel();

    template <typename F> void ForEachChild(F&& f) const {
        for (const auto& c : m_children)
            f(c.get());
    }

private:
    friend class ThemeTree;
    ThemeNode* m_parent = nullptr; // the hidden root for top-level nodes
    std::vector<std::unique_ptr<ThemeNode>> m_children;
};

} // namespace plimo
