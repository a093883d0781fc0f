/*
 * Builds the selector preview's two texts from the tool bar choices. Body remembers the previous
 * tag, asks Template for the sample's mark-up (a tag sample file or a plain element) and puts the
 * escaped sample in place of each "&t", then wraps it in the chosen boxes. Template sets m_tag,
 * the selector Style writes the declarations under, so Style is right only after Body.
 */
#include "core/code/SelectorPreview.h"

#include "core/code/PreviewTexts.h"
#include "core/engine/StringUtils.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <ios>

namespace plimo {

namespace {

constexpr std::string_view kSampleMark = "&t";

// Copies the text between marks and puts the replacement for each one: "<b>&t</b>" with "Hi" gives
// "<b>Hi</b>".
std::string ReplaceAll(std::string text, std::string_view mark, std::string_view with) {
    std::string out;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(mark, from)) != std::string::npos; from = at + mark.size())
        out.append(text, from, at - from).append(with);
    return out.append(text, from);
}

// The whole sample file; nullopt-like empty flag when there is none.
bool ReadSampleFile(const std::string& path, std::string& text) {
    // The error_code overload keeps a missing or unreadable folder from throwing; it reads as no
    // sample file.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return false;
    try {
        text = ReadFileText(path);
        return true;
    } catch (const std::ios_base::failure&) {
        return false;
    }
}

} // namespace

std::string SelectorPreview::Template() {
    const std::string& element = Choices.Element;
    // Only a name a selector can give is looked up as a file, so no choice reaches a
    // path outside the folder.
    if (Choices.HtmlStyle && IsElementName(element)) {
        std::string name = element;
        // Lower case for the file name only, so "P" and "p" both find "p.html"; m_tag keeps the
        // name as chosen.
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return char(std::tolower(c)); });
        const std::string folder = m_tagsFolder.empty() ? ProgramPath("Tags/") : m_tagsFolder;
        std::string file;
        // Adds "/" only when the folder lacks one: "Tags" and "Tags/" both give "Tags/p.html".
        if (ReadSampleFile(folder + (folder.ends_with('/') ? "" : "/") + name + ".html", file)) {
            m_tag = element;
            return file;
        }
        // Without a sample file the element carries class "def", so ".def" still matches it.
        m_tag = ".def";
        return "<" + element + " class=\"def\">&t</" + element + ">";
    }
    m_tag = ".def";
    return "<SPAN class=\"def\">&t</SPAN>";
}

std::string SelectorPreview::Body(const ProjectItem* rule) {
    // Saved before Template can change m_tag; with no rule Template is not called, so the tag
    // stays and TagChanged is false.
    m_previousTag = m_tag;
    std::string core;
    if (rule)
        core = ReplaceAll(Template(), kSampleMark, EscapeSample(Choices.Sample));
    std::string body;
    if (Choices.BlockBoxes)
        body += "<div class=\"sur\">Before block</div>";
    if (Choices.TextBoxes)
        body += "<span class=\"sur\">Before text</span>";
    body += core;
    if (Choices.TextBoxes)
        body += "<span class=\"sur\">After text</span>";
    if (Choices.BlockBoxes)
        body += "<div class=\"sur\">After block</div>";
    return body;
}

std::string SelectorPreview::Style(const ProjectItem* rule) const {
    return m_tag + " {" + DeclarationsText(rule) + "}";
}

} // namespace plimo
