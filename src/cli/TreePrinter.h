#pragma once

#include <ostream>

namespace plimo {

class ProjectTree;

// One item a line, depth first, two spaces of indentation per level.
void PrintTree(const ProjectTree& tree, std::ostream& out);

} // namespace plimo
