#pragma once

#include "core/options/Options.h"
#include "gui/common/TreeColors.h"

#include <QFont>
#include <functional>

class QTreeView;

namespace plimo {

// How every tree of the program looks, as the options set it: font, colors, row height,
// indent, lines and expand buttons.
struct TreeLook {
    QFont font;
    TreeColors colors;
    int nodeHeight = 18;
    int indent = 18;
    bool lineShow = true;
    LineStyle lineStyle = LineStyle::Dotted;
    ButtonStyle buttonStyle = ButtonStyle::Rectangle;
};

// What a tree with a delegate or model of its own does besides (its item colors, its row
// height); run after the common part, with the view already in the new look.
using TreeLookHook = std::function<void(QTreeView* view, const TreeLook& look)>;

enum class TreeBackground { FromOptions, Own };

// The look in force; the options' defaults until SetTreeLook is first called.
const TreeLook& CurrentTreeLook();
// Puts a new look in force and applies it to every tree that follows it.
void SetTreeLook(const TreeLook& look);
// The view takes the look now and after every change, until it is destroyed. Any tree of
// the program registers this way, once, wherever it is made; a tree that keeps its own
// background (the files page) says so.
void FollowTreeLook(QTreeView* view, TreeLookHook hook = {},
                    TreeBackground background = TreeBackground::FromOptions);
// The common part for one view: font, indent, background, selection colors, lines, row
// height for the view's style and delegate to read, and a repaint.
void ApplyTreeLook(QTreeView* view, const TreeLook& look,
                   TreeBackground background = TreeBackground::FromOptions);

// The look's values on a view, for its style and delegate: the row height and the lines.
int TreeNodeHeight(const QWidget* view);
bool TreeLinesShown(const QWidget* view);
LineStyle TreeLineStyle(const QWidget* view);
ButtonStyle TreeButtonStyle(const QWidget* view);

} // namespace plimo
