#pragma once

#include <array>
#include <string>
#include <string_view>

namespace plimo {

// One item of a drop menu, as the widgets build it.
struct MenuItemInfo {
    std::string_view caption;
    std::string_view hint;
    bool separatorAfter = false;
    std::string_view name; // the item's name, for the widgets' object names
};

// The pending caption while no combination item has been chosen: keeps the target text.
inline constexpr std::string_view NothingCaption = "(A)";
// The pending caption of a property dropped on a declaration: renames the declaration.
inline constexpr std::string_view RenameCaption = "(B:)";
// The pattern that RenameCaption carries.
inline constexpr std::string_view RenamePattern = "B:";

// Copy or move within one theme tree.
inline constexpr std::string_view CopyCaption = "Copy";
inline constexpr std::string_view MoveCaption = "Move";
inline constexpr std::string_view CopyContentCaption = "Copy Content";
inline constexpr std::string_view MoveContentCaption = "Move Content";

inline constexpr std::array<MenuItemInfo, 4> DropPopupMenuItems{{
    {CopyCaption, "Copies item", false, "Copy1"},
    {MoveCaption, "Moves item", false, "Move1"},
    {CopyContentCaption, "Copies item content", false, "Copycontent1"},
    {MoveContentCaption, "Moves item content", false, "Movecontent1"},
}};

// A selector item dropped on a rule: A is the rule's selector, B the dragged selector.
inline constexpr std::string_view SelectorDropHint = "A is a target item; B is a drag item;";
inline constexpr std::string_view UnionABCaption = "Union (A, B)";

inline constexpr std::array<MenuItemInfo, 12> SelectorDropPopupMenuItems{{
    {UnionABCaption, SelectorDropHint, false, "UnionAB"},
    {"Union (B, A)", SelectorDropHint, true, "UnionBA"},
    {"Concatenation (AB)", SelectorDropHint, false, "ConcatenationAB"},
    {"Concatenation (BA)", SelectorDropHint, true, "ConcatenationBA"},
    {"B is a descendant of A (A B)", SelectorDropHint, false, "AdescB"},
    {"A is a descendant of B (B A)", SelectorDropHint, true, "BdescA"},
    {"B is a child of A (A > B)", SelectorDropHint, false, "AchildB"},
    {"A is a child of B (B > A)", SelectorDropHint, true, "BchildA"},
    {"B is immediately preceded by A  (A + B)", SelectorDropHint, false, "ApreB"},
    {"A is immediately preceded by B (B + A)", SelectorDropHint, true, "BpreA"},
    {"Replace (B)", SelectorDropHint, false, "ReplaceB"},
    {"Nothing (A)", SelectorDropHint, false, "NothingA"},
}};

// A value item dropped on a declaration: A is the declaration's value, B the dragged value.
inline constexpr std::array<MenuItemInfo, 5> ValueDropPopupMenuItems{{
    {"Replace value (B)", "Replaces target value", true, "ReplaceValue1"},
    {"Add value (A B)", "Adds drag value the last", false, "Unionvalue1"},
    {"Insert value (B A)", "Inserts drag value the first", true, "UnionvalueBA1"},
    {"Add value (A, B)", "Adds drag value the last through a comma", false, "UnionvalueAB1"},
    {"Insert value (B, A)", "Inserts drag value the first through a comma", false, "UnionvalueAB2"},
}};

// The pattern a caption carries: the text between its first "(" and the first ")" after
// it; empty without such a pair.
std::string PatternOf(std::string_view caption);

// Combines the target text a and the dragged text b by the pattern of caption: each "A" of
// the pattern stands for a, each "B" for b, any other character for itself. An empty text
// gives the other one.
std::string CombineTexts(std::string_view caption, std::string_view a, std::string_view b);

} // namespace plimo
