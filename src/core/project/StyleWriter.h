#pragma once

#include "core/project/FormatSettings.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace plimo {

class ProjectItem;

// The CSS text of project items, in the given format. Hidden items are never written.
class StyleWriter {
public:
    // lineBreak: the line end of the file the text goes to.
    explicit StyleWriter(const FormatSettings& format, std::string_view lineBreak = "\r\n");

    std::string ItemText(const ProjectItem* item) const;
    std::string ContentText(const ProjectItem* item) const;
    // The same for some of the item's children only: one style element of a page holds
    // some of the page's items.
    std::string ContentTextOf(const ProjectItem* item,
                              std::span<const ProjectItem* const> children) const;

    void AppendItemText(std::string& out, const ProjectItem* item, int depth = 0) const;
    void AppendContentText(std::string& out, const ProjectItem* item, int depth = 0) const;
    // ContentText handed over in pieces, for a whole sheet on its way to disk.
    void WriteContentText(const ProjectItem* item,
                          const std::function<void(std::string_view)>& sink) const;

private:
    void AppendChild(std::string& out, const ProjectItem* parent, const ProjectItem* child,
                     int depth) const;
    void AppendRule(std::string& out, const ProjectItem* item, int depth) const;
    void AppendBlockAtRule(std::string& out, const ProjectItem* item, int depth) const;
    void AppendDeclaration(std::string& out, const ProjectItem* item) const;
    void AppendContent(std::string& out, const ProjectItem* item, int depth,
                       std::size_t textFrom) const;
    void EndOpenText(std::string& out, std::size_t from) const;
    void AppendIndentedBreak(std::string& out, int depth) const;
    void AppendPad(std::string& out, int depth) const;
    std::size_t EstimatedSize(const ProjectItem* item) const;
    void AppendImport(std::string& out, const ProjectItem* item) const;

    FormatSettings m_format;
    std::string m_lineBreak;
    std::string m_gap;
    std::string m_break;
};

} // namespace plimo
