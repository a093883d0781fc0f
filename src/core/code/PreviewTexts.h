#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace plimo {

class ProjectItem;

// The texts the previews put into their browsers: plain strings built from the project,
// so that the browsers only replace a page's style and body.

// The entries of the selector preview's sample box, in the order it lists them.
const std::vector<std::string>& PreviewSampleTexts();

// A declaration's value as the browser reads it from a page elsewhere on disk: every
// url() made an absolute file:// url (a url with a scheme stays as written).
std::string PreviewValueText(const ProjectItem* declaration);
// « name: value; » for each visible declaration of a rule, in tree order.
std::string DeclarationsText(const ProjectItem* rule);
// The rules directly inside a style container (not those of its @media blocks), each as
// « selector {declarations} », after one blank.
std::string DocumentStyle(const ProjectItem* styleContainer);
// The element names a selector mentions, first appearance first, without repeats (any case).
std::vector<std::string> ElementChoices(std::string_view selector);
// The sample text as mark-up: quote, ampersand and angle brackets escaped.
std::string EscapeSample(std::string_view text);
// Whether a name can be an element's (letters, digits, "-" and "_"; not empty).
bool IsElementName(std::string_view name);

} // namespace plimo
