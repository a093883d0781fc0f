#pragma once

#include <string>

namespace plimo {

class Project;
class ProjectItem;

// Where a property is set or removed: the rules of one selector (compared as the tree shows
// it: blanks collapsed, case as written) at the top level of a sheet or page, or inside its
// @media block of one query.
struct RulePlace {
    std::string selector;
    std::string media; // empty: the top level
};

struct PropertyEditCount {
    int declarations = 0;
    int rules = 0;
};

// Sets the property in every matching rule: its last declaration of that name takes the
// value (with "!important" when the value ends so); a rule without one gets it at its end;
// with no matching rule, a new rule goes at the end (in a new @media block when the file has
// none of that query).
PropertyEditCount SetProperty(Project& project, ProjectItem* file, const RulePlace& place,
                              const std::string& property, const std::string& value);
// Removes every declaration of the property from the matching rules.
PropertyEditCount UnsetProperty(Project& project, ProjectItem* file, const RulePlace& place,
                                const std::string& property);

// "changed 2 declarations in 2 rules", "removed 1 declaration from 1 rule".
std::string DescribeEdit(const char* verb, const char* preposition, PropertyEditCount count);

} // namespace plimo
