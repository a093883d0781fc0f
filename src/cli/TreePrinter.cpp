/*
 * Prints the tree depth first, one line per item. Each line shows the kind word and name. A
 * property also shows its value and any !important. A file kind also shows its state in brackets,
 * and an invisible item is marked "(hidden)".
 */
#include "TreePrinter.h"

#include "core/project/ProjectTree.h"

namespace plimo {

namespace {

void PrintItem(const ProjectItem* item, int depth, std::ostream& out) {
    const CSSData& d = item->Data;
    // Indentation is two spaces per level, so an item at depth 2 starts after four spaces.
    out << std::string(std::size_t(depth) * 2, ' ') << KindWord(d.Kind) << ' ' << d.Name;
    if (d.Kind == ItemKind::Property) {
        out << ": " << d.Value;
        if (d.Important)
            out << " !important";
    }
    if (item->IsKind(FileKinds))
        out << " [" << StateWord(d.State) << ']';
    if (!item->Visible)
        out << " (hidden)";
    out << '\n';
    // Children are printed one level deeper, right after their parent, through recursion.
    item->ForEachChild([&](const ProjectItem* child) { PrintItem(child, depth + 1, out); });
}

} // namespace

void PrintTree(const ProjectTree& tree, std::ostream& out) {
    for (std::size_t i = 0; i < tree.TopLevelCount(); ++i)
        PrintItem(tree.TopLevel(i), 0, out);
}

} // namespace plimo
