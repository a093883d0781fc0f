#pragma once

#include "core/project/FormatSettings.h"

#include <functional>
#include <string>
#include <string_view>

namespace plimo {

class ProjectItem;

// The CSS text of project items, in the given format. Hidden items are never written.
class StyleWriter {
public:
    explicit StyleWriter(const FormatSettings& format);

    std::string ItemText(const ProjectItem* item) const;
    std::string ContentText(const ProjectItem* item) const;

    void AppendItemText(std::string& out, const ProjectItem* item) const;
    void AppendContentText(std::string& out, const ProjectItem* item) const;
    // ContentText handed over in pieces, for a whole sheet on its way to disk.
    void WriteContentText(const ProjectItem* item,
                          const std::function<void(std::string_view)>& sink) const;

private:
    void AppendChild(std::string& out, const ProjectItem* parent, const ProjectItem* child) const;
    std::size_t EstimatedSize(const ProjectItem* item) const;
    void AppendImport(std::string& out, const ProjectItem* item) const;

    FormatSettings m_format;
    std::string m_gap;
    std::string m_break;
    std::string m_indentedBreak;
};

} // namespace plimo
