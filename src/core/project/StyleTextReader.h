#pragma once

#include "core/engine/CSSArrange.h"
#include "core/engine/CSSParser.h"
#include "core/project/Project.h"
#include "core/project/SourceLayout.h"
#include "core/project/StyleTextParser.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

// The reader behind ParseStyleText; shared by the files that hold its parts (reading a whole
// text, and reading one item's text again).
namespace plimo {

// Reads a token stream into items; one instance per parse.
class StyleTextReader {
public:
    StyleTextReader(Project& project, ProjectItem* target, ParseMode mode,
                    SourceLayout* layout = nullptr, std::size_t offset = 0,
                    std::uint32_t targetEntry = 0)
        : m_project(project), m_tree(project.Tree()), m_target(target), m_current(target),
          m_mode(mode), m_layout(layout), m_offset(offset), m_targetEntry(targetEntry) {}

    ProjectItem* Run(std::string text);
    ProjectItem* Run(SharedText* text);

    // Items read at the target's own level go before this child of it (nullptr: at its end),
    // so that a piece of a text read again takes the place of the items it stood for.
    void InsertBefore(ProjectItem* child) { m_insertBefore = child; }
    // Where the text read has its first broken piece (CSSParser::FirstBrokenPiece).
    std::size_t FirstBrokenPiece() const { return m_firstBroken; }

private:
    using Handler = void (StyleTextReader::*)(CSSTokenKind, std::string_view);

    void Normal(CSSTokenKind kind, std::string_view token);
    void ReparseDeclaration(CSSTokenKind kind, std::string_view token);
    void ReparseRule(CSSTokenKind kind, std::string_view token);
    void ReparseMedia(CSSTokenKind kind, std::string_view token);
    void ReparseComment(CSSTokenKind kind, std::string_view token);

    void BlockStart(std::string_view token);
    void Statement(std::string_view token);
    void Declaration(std::string_view token);
    void CloseBlock();
    ProjectItem* Add(ProjectItem* parent, ItemKind kind, ItemString name);
    // Text of the sheet being read, kept by reference rather than copied into each item.
    ItemString Shared(std::string_view token) const { return ItemString(m_text, token); }
    ProjectItem* Container(ProjectItem* item);
    ProjectItem* Holder(ProjectItem* item);
    ProjectItem* CommentHolder(ProjectItem* item);
    void TakeMarkupComment(std::string& text);
    ProjectItem* RuleForDeclaration();
    // Where a new block goes below holder: beside it once nesting is deep enough.
    static ProjectItem* Nestable(ProjectItem* holder);
    bool IsOpenedRule(ProjectItem* item) const;

    void AddDeclaration(ItemString name, ItemString value, bool important);
    ItemString SelectorName(std::string_view token) const;
    ItemString LonghandName(const std::string& name);

    // Noting items in the layout, with the place of the token just read.
    enum class Span { Statement, Comment, Block, Implicit };
    void Note(ProjectItem* item, Span span);
    void NoteClosed(ProjectItem* block);
    std::uint32_t EntryOf(const ProjectItem* item) const;

    Project& m_project;
    ProjectTree& m_tree;
    Arrange m_arrange;
    ProjectItem* m_target;
    ProjectItem* m_current;
    ParseMode m_mode;
    // Nameless rules made for declarations outside any rule: no "{" of the text opened them.
    std::unordered_set<const ProjectItem*> m_implicitRules;
    SharedText* m_text = nullptr;
    Handler m_handler = &StyleTextReader::Normal;
    // A sheet names the same few longhands thousands of times: each long name is kept once.
    std::unordered_map<std::string, ItemString> m_longhandNames;
    bool m_firstTokenTaken = false;
    bool m_ended = false;
    SourceLayout* m_layout = nullptr;
    // Where the text read begins in the layout's text, and the target's entry there.
    std::size_t m_offset = 0;
    std::uint32_t m_targetEntry = 0;
    const CSSParser* m_parser = nullptr;
    ProjectItem* m_insertBefore = nullptr;
    std::size_t m_firstBroken = std::string::npos;
    // The blocks from the target down to the current item, with their entries.
    std::vector<std::pair<const ProjectItem*, std::uint32_t>> m_entryPath;
};

} // namespace plimo
