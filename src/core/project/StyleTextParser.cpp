#include "core/project/StyleTextParser.h"

#include "core/engine/ByteScan.h"
#include "core/engine/CSSArrange.h"
#include "core/engine/CSSParser.h"
#include "core/engine/Declarations.h"
#include "core/engine/StringUtils.h"
#include "core/project/FileAdder.h"
#include "core/project/LoadProgress.h"
#include "core/project/Project.h"
#include "core/project/ProjectPaths.h"
#include "core/project/SourceLayout.h"
#include "core/project/StyleTextReader.h"

#include <array>
#include <unordered_map>
#include <unordered_set>

namespace plimo {

namespace {

constexpr KindSet kContainerKinds{ItemKind::Media,        ItemKind::StyleSheet,
                                  ItemKind::XMLDocument,  ItemKind::XHTMLDocument,
                                  ItemKind::HTMLDocument, ItemKind::SVGDocument};
constexpr KindSet kHolderKinds = kContainerKinds + RuleKind;

// The at-keyword of a prelude, without its "@": up to a blank, "(" or the end.
std::string_view AtKeyword(std::string_view prelude) {
    if (prelude.empty() || prelude.front() != '@')
        return {};
    std::size_t end = 1;
    while (end < prelude.size() && !IsBlank(prelude[end]) && prelude[end] != '(' &&
           prelude[end] != '{')
        ++end;
    return prelude.substr(1, end - 1);
}

bool IsImport(std::string_view token) {
    return token.starts_with("@import ");
}

// Blocks nest no deeper than this; deeper ones go beside their parent, so that a text of
// endless "{" cannot make a tree too deep to walk.
constexpr int kMaxDepth = 48;

int DepthOf(const ProjectItem* item) {
    int depth = 0;
    for (; item; item = item->Parent())
        ++depth;
    return depth;
}

// Often enough for a window to stay responsive, rarely enough to cost nothing measurable.
constexpr std::size_t kTokensPerProgress = 4096;

// How far into the text a token lies; tokens are views into it (comments cut out only
// shorten what lies ahead).
std::size_t ReadOffset(std::string_view text, std::string_view token) {
    const char* at = token.data();
    if (at < text.data() || at > text.data() + text.size())
        return 0;
    return std::size_t(at - text.data());
}

} // namespace

ProjectItem* StyleTextReader::Nestable(ProjectItem* holder) {
    return holder && holder->Parent() && DepthOf(holder) >= kMaxDepth ? holder->Parent() : holder;
}

ProjectItem* StyleTextReader::Run(std::string text) {
    Handler handler = &StyleTextReader::Normal;
    if (m_mode == ParseMode::Reparse && m_target) {
        switch (m_target->Kind()) {
        case ItemKind::Property:
            handler = &StyleTextReader::ReparseDeclaration;
            m_target->Data.Name.clear();
            m_target->Data.Value.clear();
            break;
        case ItemKind::Selector:
            handler = &StyleTextReader::ReparseRule;
            break;
        case ItemKind::Media:
            handler = &StyleTextReader::ReparseMedia;
            break;
        case ItemKind::Comment:
            handler = &StyleTextReader::ReparseComment;
            break;
        default:
            break;
        }
    }
    if (handler == &StyleTextReader::ReparseComment)
        TakeMarkupComment(text);
    m_handler = handler;
    return Run(SharedText::Adopt(std::move(text)));
}

ProjectItem* StyleTextReader::Run(SharedText* text) {
    const Handler handler = m_handler;
    m_text = text;
    struct Release {
        SharedText* text;
        ~Release() { text->Unref(); }
    } release{m_text};
    BatchUpdate batch(m_tree);
    if (ProjectItem* file = FindAncestor(m_target, FileKinds))
        m_project.SetState(file, FileState::Modified);
    CSSParser parser(CSSParser::InPlace{}, m_text->Text());
    m_parser = &parser;
    const std::uint32_t firstEntry = m_layout ? m_layout->Size() : 0;
    if (m_layout)
        m_entryPath.emplace_back(m_target, m_targetEntry);
    const LoadProgress& progress = ReadProgressScope::Current();
    const std::string_view whole(m_text->Bytes(), m_text->Size());
    std::size_t untilAsked = kTokensPerProgress;
    while (!m_ended && parser.Next()) {
        if (progress && --untilAsked == 0) {
            untilAsked = kTokensPerProgress;
            if (!progress(ReadOffset(whole, parser.Token()), whole.size()))
                throw LoadCancelled{};
        }
        // Nothing thrown here is caught: an item left out (memory ran short, a text too long
        // for an item) would be a sheet shortened without a word, and saved so.
        (this->*handler)(parser.Kind(), parser.Token());
    }
    m_firstBroken = parser.FirstBrokenPiece();
    if (m_layout) {
        m_layout->Finish(firstEntry, m_offset + whole.size());
        // Read whole, the text tells whether a broken piece in it may read differently once
        // text after it changes (a piece read alone is told by whoever reads it).
        if (m_offset == 0 && firstEntry == 1 && whole.size() == m_layout->Text().size())
            m_layout->SetFirstBrokenPiece(parser.FirstBrokenPiece());
    }
    if (m_target)
        m_target->ContentLoaded = true;
    return m_current;
}

std::uint32_t StyleTextReader::EntryOf(const ProjectItem* item) const {
    for (auto it = m_entryPath.rbegin(); it != m_entryPath.rend(); ++it)
        if (it->first == item)
            return it->second;
    return SourceLayout::kNone;
}

void StyleTextReader::Note(ProjectItem* item, Span span) {
    if (!m_layout)
        return;
    const std::uint32_t parent = EntryOf(item->Parent());
    if (parent == SourceLayout::kNone)
        return;
    const CSSParser& p = *m_parser;
    std::size_t end = std::string::npos;
    if (span == Span::Comment)
        end = p.SourceEnd();
    else if (span == Span::Statement)
        end = p.Kind() == CSSTokenKind::Statement ? p.TerminatorEnd() : p.SourceEnd();
    else if (span == Span::Implicit)
        end = p.SourceBegin();
    if (end != std::string::npos)
        end += m_offset;
    const std::uint32_t entry = m_layout->Add(parent, item, m_offset + p.SourceBegin(), end);
    SourceLayout::Entry& e = m_layout->At(entry);
    if (span == Span::Block) {
        e.bodyBegin = std::uint32_t(m_offset + p.TerminatorEnd());
    } else if (span == Span::Implicit) {
        e.implicit = true;
        e.bodyBegin = e.bodyEnd = e.begin;
    }
    SourceLayout::Entry& up = m_layout->At(parent);
    if (up.implicit && span != Span::Block && span != Span::Implicit)
        up.end = up.bodyEnd = e.end;
    if (span == Span::Block || span == Span::Implicit) {
        for (std::size_t i = m_entryPath.size(); i-- > 0;)
            if (m_entryPath[i].second == parent) {
                m_entryPath.resize(i + 1);
                break;
            }
        m_entryPath.emplace_back(item, entry);
    }
}

// A block closed by its "}" ends after it; one left open runs to the end of the text.
void StyleTextReader::NoteClosed(ProjectItem* block) {
    if (!m_layout || m_parser->AtEnd())
        return;
    const std::uint32_t entry = EntryOf(block);
    if (entry == SourceLayout::kNone || entry == m_targetEntry)
        return;
    SourceLayout::Entry& e = m_layout->At(entry);
    if (e.implicit || e.end != SourceLayout::kNone)
        return;
    e.end = std::uint32_t(m_offset + m_parser->TerminatorEnd());
    e.bodyEnd = e.end - 1;
}

ProjectItem* StyleTextReader::Add(ProjectItem* parent, ItemKind kind, ItemString name) {
    CSSData data{.Name = std::move(name), .Value = {}, .Kind = kind};
    if (m_insertBefore && parent == m_target)
        return m_tree.Insert(m_insertBefore, InsertMode::Before, std::move(data));
    return m_tree.AddChild(parent, std::move(data));
}

// The style container of an item; a new style sheet when it has none.
ProjectItem* StyleTextReader::Container(ProjectItem* item) {
    if (ProjectItem* container = FindAncestor(item, kContainerKinds))
        return container;
    ProjectItem* sheet =
        AddFileItem(m_project, {}, item, InsertMode::LastChild, ItemKind::StyleSheet);
    sheet->ContentLoaded = true;
    // The new sheet takes the place of the container-less target, so that the rest of the
    // text goes into the same sheet.
    if (item == m_target)
        m_target = sheet;
    if (item == m_current)
        m_current = sheet;
    return sheet;
}

// Where at-rules, imports and comments go: the current item when it can hold them. A
// nameless rule made for a stray declaration holds declarations only.
ProjectItem* StyleTextReader::Holder(ProjectItem* item) {
    return item && item->IsKind(kHolderKinds) && !m_implicitRules.contains(item) ? item
                                                                                 : Container(item);
}

// A rule (or a block inside one) that a "{" of this text opened, so that a "{" nests in it.
bool StyleTextReader::IsOpenedRule(ProjectItem* item) const {
    if (!item || item == m_target || m_implicitRules.contains(item))
        return false;
    return item->Kind() == ItemKind::Selector || FindAncestor(item, RuleKind) != nullptr;
}

void StyleTextReader::Normal(CSSTokenKind kind, std::string_view token) {
    switch (kind) {
    case CSSTokenKind::BlockStart:
        BlockStart(token);
        break;
    case CSSTokenKind::Statement:
        Statement(token);
        break;
    case CSSTokenKind::LastStatement:
        Statement(token);
        CloseBlock();
        break;
    case CSSTokenKind::BlockEnd:
        CloseBlock();
        break;
    case CSSTokenKind::Comment:
        Note(Add(CommentHolder(m_current), ItemKind::Comment, ItemString(token)), Span::Comment);
        break;
    case CSSTokenKind::Marker:
        break;
    }
}

// Comments go below the current item, which may be a declaration or a comment too; an
// at-statement has no written body, so a comment there would be lost.
ProjectItem* StyleTextReader::CommentHolder(ProjectItem* item) {
    if (item && item->Kind() != ItemKind::Directory && item->Kind() != ItemKind::AtRule)
        return item;
    return Container(item);
}

// Block at-rules hold their rules; a "{" inside a rule opened by this text nests a rule in it.
void StyleTextReader::BlockStart(std::string_view token) {
    if (IsBlockAtRule(token)) {
        m_current = Add(Nestable(Holder(m_current)), ItemKind::Media, Shared(token));
    } else if (IsOpenedRule(m_current)) {
        m_current = Add(Nestable(m_current), ItemKind::Selector, SelectorName(token));
    } else {
        m_current = Add(Container(m_current), ItemKind::Selector, SelectorName(token));
    }
    Note(m_current, Span::Block);
}

void StyleTextReader::Statement(std::string_view token) {
    if (token.empty())
        return;
    if (token.front() != '@') {
        Declaration(token);
        return;
    }
    ProjectItem* holder = Holder(m_current);
    // A statement after stray declarations goes after their nameless rule; a declaration
    // after it opens a rule of its own, so that the text keeps its order when written.
    if (m_implicitRules.contains(m_current))
        m_current = holder;
    if (IsImport(token)) {
        ProjectItem* import = Add(holder, ItemKind::StyleSheet, Shared(token));
        import->Data.State = FileState::Added;
        import->HasChildrenMark = true;
        Note(import, Span::Statement);
    } else {
        Note(Add(holder, ItemKind::AtRule, Shared(token)), Span::Statement);
    }
}

ProjectItem* StyleTextReader::RuleForDeclaration() {
    if (m_current && m_current->Kind() == ItemKind::Selector)
        return m_current;
    // Declarations nested directly in an at-rule inside a rule stay where they were written.
    if (m_current && m_current->Kind() == ItemKind::Media && FindAncestor(m_current, RuleKind))
        return m_current;
    if (ProjectItem* rule = FindAncestor(m_current, RuleKind))
        return rule;
    ProjectItem* rule = Add(Container(m_current), ItemKind::Selector, {});
    m_implicitRules.insert(rule);
    Note(rule, Span::Implicit);
    return rule;
}

void StyleTextReader::Declaration(std::string_view token) {
    auto [name, rawValue] = SplitDeclarationView(token);
    auto [value, important] = SplitImportantView(rawValue);
    if (m_mode == ParseMode::Reparse && m_current && m_current == m_target &&
        m_current->Kind() == ItemKind::Property) {
        auto& d = m_current->Data;
        d.Name = name;
        d.Value = value;
        d.Important = important;
        m_project.RefreshImage(m_current);
        return;
    }
    m_current = RuleForDeclaration();
    // A shorthand becomes the longhands it stands for, each with the declaration's flag.
    // Each item noted in a layout stands for one piece of the text: nothing is split then.
    const ShorthandMode shorthands = m_layout ? ShorthandMode::Keep : m_project.Shorthands();
    if (m_arrange.Split(name, value, shorthands)) {
        for (const auto& [longName, longValue] : m_arrange.Lines())
            AddDeclaration(LonghandName(longName), longValue, important);
        return;
    }
    AddDeclaration(Shared(name), Shared(value), important);
}

void StyleTextReader::AddDeclaration(ItemString name, ItemString value, bool important) {
    ProjectItem* item = m_tree.AddChild(m_current, CSSData{.Name = std::move(name),
                                                           .Value = std::move(value),
                                                           .Kind = ItemKind::Property,
                                                           .Important = important});
    Note(item, Span::Statement);
}

// Most selectors are written with single blanks: those keep pointing into the text.
ItemString StyleTextReader::SelectorName(std::string_view token) const {
    bool single = true;
    for (std::size_t i = FindBlank(token, 0); single && i < token.size();
         i = FindBlank(token, i + 1))
        single = token[i] == ' ' && i > 0 && i + 1 < token.size() && !IsBlank(token[i + 1]);
    return single ? Shared(token) : ItemString(CollapseSelectorBlanks(token));
}

ItemString StyleTextReader::LonghandName(const std::string& name) {
    if (name.size() <= ItemString::kInlineCapacity)
        return ItemString(name);
    auto [at, added] = m_longhandNames.try_emplace(name);
    if (added)
        at->second = name;
    return at->second;
}

// "}" closes the open block; the current item never moves above the target. A nameless
// rule made for stray declarations was opened by no "{": the "}" closes the block around it.
void StyleTextReader::CloseBlock() {
    if (m_current && m_current != m_target && m_implicitRules.contains(m_current))
        m_current = Container(m_current);
    if (m_current && m_current != m_target && m_current->Parent()) {
        NoteClosed(m_current);
        m_current = m_current->Parent();
    }
}

bool IsBlockAtRule(std::string_view prelude) {
    static constexpr std::array<std::string_view, 8> names{
        "media", "supports",       "layer",    "container",
        "scope", "starting-style", "document", "keyframes"};
    std::string keyword = AsciiLower(AtKeyword(prelude));
    if (keyword.empty())
        return false;
    // Vendor forms: @-webkit-keyframes, @-moz-document, ...
    if (keyword.front() == '-') {
        auto dash = keyword.find('-', 1);
        if (dash == std::string::npos)
            return false;
        keyword.erase(0, dash + 1);
    }
    for (auto name : names)
        if (keyword == name)
            return true;
    return false;
}

ProjectItem* ParseStyleText(Project& project, ProjectItem* target, std::string text, ParseMode mode,
                            bool textIsFileName) {
    if (textIsFileName)
        text = ReadFileText(text);
    return StyleTextReader(project, target, mode).Run(std::move(text));
}

ProjectItem* ParseStyleText(Project& project, ProjectItem* target, SharedText* text,
                            SourceLayout* layout) {
    return StyleTextReader(project, target, ParseMode::Normal, layout).Run(text);
}

ProjectItem* ParseStyleText(Project& project, ProjectItem* target, SharedText* text,
                            SourceLayout& layout, std::size_t offset, std::uint32_t targetEntry) {
    return StyleTextReader(project, target, ParseMode::Normal, &layout, offset, targetEntry)
        .Run(text);
}

} // namespace plimo
