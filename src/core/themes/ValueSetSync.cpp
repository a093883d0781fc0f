/*
 * Checks, in the values tree, every value whose caption matches the value being edited, but only
 * while a property is active. Each matching value and its chain of value ancestors end up checked,
 * and each ancestor takes over the caption and image of the node below it. A group directly above
 * such a chain turns mixed, and the rest turn unchecked.
 */
#include "core/themes/ThemeIndexCache.h"

namespace plimo {

using namespace themeindex;

void SyncValueSets(ThemeTree& values, const std::string& valueEdit, bool hasActiveProperty) {
    ThemeBatchUpdate batch(values);
    std::vector<ThemeNode*> hits;
    if (hasActiveProperty)
        values.Walk([&](ThemeNode* node) {
            if (node->IsValue() && SameCaption(node->Caption(), valueEdit))
                hits.push_back(node);
            return true;
        });
    std::unordered_set<const ThemeNode*> marked;
    std::unordered_set<const ThemeNode*> mixed;
    for (ThemeNode* hit : hits) {
        marked.insert(hit);
        ThemeNode* below = hit;
        ThemeNode* above = hit->Parent();
        // Climbs while the parent is still a value, so the topmost value of the chain ends up with
        // the matching leaf's caption and image.
        for (; above && above->IsValue(); below = above, above = above->Parent()) {
            if (above->Data.Caption != below->Data.Caption ||
                above->Data.ImageIndex != below->Data.ImageIndex) {
                above->Data.Caption = below->Data.Caption;
                above->Data.ImageIndex = below->Data.ImageIndex;
                values.NotifyChanged(above);
            }
            marked.insert(above);
        }
        if (above && above->IsGroup())
            mixed.insert(above);
    }
    // Groups and values outside the sets built above fall back to unchecked, which clears marks
    // left by an earlier call.
    values.Walk([&](ThemeNode* node) {
        if (node->IsGroup())
            values.SetState(node, mixed.count(node) ? CheckState::Mixed : CheckState::Unchecked);
        else if (node->IsValue())
            values.SetState(node, marked.count(node) ? CheckState::Checked : CheckState::Unchecked);
        return true;
    });
}

} // namespace plimo
