/*
 * Holds one process-wide tree look and the list of views that follow it. FollowTreeLook gives a
 * view the tree style, records it with its hook and background choice, and applies the current
 * look. SetTreeLook replaces the look and reapplies it to every live follower. ApplyTreeLook
 * writes the font, indent and palette onto the view and stores the row height, line and button
 * settings as dynamic properties. The style reads these back through TreeNodeHeight and the other
 * getters, which fall back to the current look when a view lacks them.
 */
#include "gui/common/TreeLook.h"

#include "gui/common/TreeViewStyle.h"

#include <QApplication>
#include <QPointer>
#include <QTreeView>
#include <vector>

namespace plimo {

namespace {

constexpr const char* kNodeHeight = "plimoNodeHeight";
constexpr const char* kLineShow = "plimoLineShow";
constexpr const char* kLineStyle = "plimoLineStyle";
constexpr const char* kButtonStyle = "plimoButtonStyle";

struct Follower {
    // QPointer turns null when the view is destroyed, so dead entries can be dropped before use.
    QPointer<QTreeView> view;
    TreeLookHook hook;
    TreeBackground background;
};

TreeLook& Current() {
    // Built on first use: the application font at 10 points, with the other fields at TreeLook's
    // defaults.
    static TreeLook look = [] {
        TreeLook initial;
        initial.font = QApplication::font();
        initial.font.setPointSize(10);
        return initial;
    }();
    return look;
}

std::vector<Follower>& Followers() {
    static std::vector<Follower> followers;
    return followers;
}

void ApplyTo(const Follower& follower, const TreeLook& look) {
    ApplyTreeLook(follower.view, look, follower.background);
    if (follower.hook)
        follower.hook(follower.view, look);
    // The rows take their new height once the view lays them out again.
    follower.view->doItemsLayout();
    follower.view->viewport()->update();
}

} // namespace

const TreeLook& CurrentTreeLook() {
    return Current();
}

void SetTreeLook(const TreeLook& look) {
    Current() = look;
    std::vector<Follower>& followers = Followers();
    // Destroyed views are dropped first, because ApplyTo dereferences the view.
    std::erase_if(followers, [](const Follower& f) { return f.view.isNull(); });
    for (const Follower& follower : followers)
        ApplyTo(follower, look);
}

void FollowTreeLook(QTreeView* view, TreeLookHook hook, TreeBackground background) {
    if (!view)
        return;
    // Removing an earlier entry for the same view keeps a repeated registration from applying the
    // look twice per change; the latest hook and background take its place.
    std::erase_if(Followers(),
                  [view](const Follower& f) { return f.view.isNull() || f.view == view; });
    // The lines, buttons and row heights are drawn by the trees' style.
    if (!qobject_cast<TreeViewStyle*>(view->style()))
        view->setStyle(new TreeViewStyle(view));
    Followers().push_back({view, std::move(hook), background});
    ApplyTo(Followers().back(), Current());
}

void ApplyTreeLook(QTreeView* view, const TreeLook& look, TreeBackground background) {
    if (!view)
        return;
    view->setFont(look.font);
    view->setIndentation(look.indent);
    QPalette palette = view->palette();
    // An invalid option color falls back to the application palette's color, not the view's.
    const QColor base = look.colors.background(QApplication::palette());
    if (background == TreeBackground::FromOptions)
        palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::Text, look.colors.text(QApplication::palette()));
    palette.setColor(QPalette::Active, QPalette::Highlight, look.colors.FocusedSelectionColor);
    // An unfocused selection shows only its border: its fill is the tree's own background.
    palette.setColor(QPalette::Inactive, QPalette::Highlight, palette.color(QPalette::Base));
    view->setPalette(palette);
    view->setProperty(kNodeHeight, look.nodeHeight);
    view->setProperty(kLineShow, look.lineShow);
    view->setProperty(kLineStyle, int(look.lineStyle));
    view->setProperty(kButtonStyle, int(look.buttonStyle));
}

int TreeNodeHeight(const QWidget* view) {
    const QVariant value = view ? view->property(kNodeHeight) : QVariant();
    // A null view, or one never passed to ApplyTreeLook, reads the current look's value.
    return value.isValid() ? value.toInt() : CurrentTreeLook().nodeHeight;
}

bool TreeLinesShown(const QWidget* view) {
    const QVariant value = view ? view->property(kLineShow) : QVariant();
    return value.isValid() ? value.toBool() : CurrentTreeLook().lineShow;
}

LineStyle TreeLineStyle(const QWidget* view) {
    const QVariant value = view ? view->property(kLineStyle) : QVariant();
    return value.isValid() ? LineStyle(value.toInt()) : CurrentTreeLook().lineStyle;
}

ButtonStyle TreeButtonStyle(const QWidget* view) {
    const QVariant value = view ? view->property(kButtonStyle) : QVariant();
    return value.isValid() ? ButtonStyle(value.toInt()) : CurrentTreeLook().buttonStyle;
}

} // namespace plimo
