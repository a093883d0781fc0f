#pragma once

#include "core/project/TreeBase.h"
#include "core/themes/SpaceData.h"

namespace plimo {

// One node of a theme tree. The tree (ThemeTree) is the only place that changes structure.
class ThemeNode : public TreeNode<ThemeNode> {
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

    bool IsTopLevel() const { return Parent() == nullptr; }
    bool HasChildren() const { return ChildCount() > 0; }
    // The top-level node above (or at) this one.
    ThemeNode* TopLevel() {
        ThemeNode* node = this;
        while (node->Parent())
            node = node->Parent();
        return node;
    }
};

} // namespace plimo
