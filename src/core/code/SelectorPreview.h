#pragma once

#include <string>

namespace plimo {

class ProjectItem;

// The choices on the selector preview's tool bar.
struct SelectorPreviewChoices {
    bool BlockBoxes = false; // "Inblock": boxes before and after the sample, as blocks
    bool TextBoxes = false;  // "Intext": the same, in the line
    bool HtmlStyle = false;  // the sample in the chosen element, or its sample file
    std::string Element;     // the element chosen from the active rule's selector
    std::string Sample = "Sample text";
};

// The selector preview's texts: the body (the sample in its template between the boxes
// chosen) and the style (the active rule's declarations under the selector the body's
// sample element carries).
class SelectorPreview {
public:
    SelectorPreviewChoices Choices;

    // The folder of the tag sample files ("<element>.html", each with "&t" where the sample
    // goes); the program's "Tags" folder unless set.
    void SetTagsFolder(std::string folder) { m_tagsFolder = std::move(folder); }

    // Builds the body for the active rule (none: only the boxes) and sets the tag. When the
    // tag changed, the style must be built again (TagChanged).
    std::string Body(const ProjectItem* rule);
    std::string Style(const ProjectItem* rule) const;
    // The selector the style uses: ".def", or the element name of a tag sample file.
    const std::string& Tag() const { return m_tag; }
    bool TagChanged() const { return m_tag != m_previousTag; }

private:
    std::string Template();

    std::string m_tagsFolder;
    std::string m_tag;
    std::string m_previousTag;
};

} // namespace plimo
