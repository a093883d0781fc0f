#pragma once

#include "core/project/FormatSettings.h"
#include "core/project/SourceLayout.h"
#include "core/project/StyleWriter.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace plimo {

class ProjectItem;

// Writes items in the layout their text was read with: what is unchanged as the bytes it was
// read from, what was edited in the editor's layout where it stands (KeptLayout.h).
class KeptLayoutWriter {
public:
    KeptLayoutWriter(const SourceLayout& layout, const FormatSettings& format,
                     std::string_view lineBreak);

    // A whole style sheet.
    std::string Write(const ProjectItem* file) const;

    // A stretch of the text that held the items of entries orig (in the order read) and now
    // holds the items now. between: the blanks put between two items when the text shows
    // none (nested: the blanks before a block's only item serve, even without a line break);
    // empty: those before the first item of a stretch that held none.
    struct Stretch {
        std::uint32_t begin = 0;
        std::uint32_t end = 0;
        std::string_view between;
        bool nested = false;
        std::string_view empty;
    };
    void WriteItems(std::string& out, const std::vector<std::uint32_t>& orig,
                    const std::vector<const ProjectItem*>& now, const Stretch& stretch) const;

    // An item written in the editor's layout, its lines indented as the line it starts on.
    std::string NewText(const ProjectItem* item, std::string_view lead) const;
    // Some of an item's children in the editor's layout, each line after the first indented.
    std::string NewContentText(const ProjectItem* parent, std::span<const ProjectItem* const> items,
                               std::string_view indent) const;

private:
    struct Group;

    const SourceLayout::Entry& At(std::uint32_t e) const { return m_layout.At(e); }
    void Copy(std::string& out, std::size_t from, std::size_t to) const;
    std::string_view Slice(std::size_t from, std::size_t to) const;
    bool Unchanged(const ProjectItem* item, std::uint32_t e) const;
    bool ChildrenUnchanged(const ProjectItem* item, std::uint32_t e) const;
    void WriteBody(std::string& out, const ProjectItem* item, std::uint32_t e) const;
    void WriteKept(std::string& out, const ProjectItem* item, std::uint32_t e,
                   std::string_view lead) const;
    bool WriteHeader(std::string& out, const ProjectItem* item,
                     const SourceLayout::Entry& en) const;
    bool RewriteDeclaration(std::string& out, const ProjectItem* item,
                            const SourceLayout::Entry& en) const;
    std::string Indented(const ProjectItem* parent, std::span<const ProjectItem* const> items,
                         std::string_view indent, bool content) const;

    // Stands for a line break of the editor's while new text is indented: it starts with
    // one, so that it ends an open string as a line break does, and it is all blanks, so
    // that the writer's trimming takes it whole or leaves it.
    static constexpr std::string_view kBreakMark = "\n\x02\x1e\x1f\x1e\x02";

    const SourceLayout& m_layout;
    const std::string& m_text;
    FormatSettings m_format;
    StyleWriter m_editor;
    StyleWriter m_marked;
    std::string m_lineBreak;
    std::size_t m_openComment = std::string::npos;
};

} // namespace plimo
