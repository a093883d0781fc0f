#include "core/project/StyleWriter.h"

#include "core/engine/StringUtils.h"
#include "core/project/CaseRules.h"
#include "core/project/ProjectItem.h"
#include "core/project/ProjectPaths.h"

namespace plimo {

namespace {

constexpr std::string_view kCrLf = "\r\n";
constexpr std::string_view kImport = "@import ";

// «@import "path"» with nothing else: the form the writer may normalise.
bool IsSimpleImport(std::string_view name) {
    std::string_view t = TrimView(name);
    if (!t.starts_with(kImport))
        return false;
    std::string_view rest = TrimView(t.substr(kImport.size()));
    return rest.size() >= 2 && rest.front() == '"' && rest.back() == '"' &&
           rest.substr(1, rest.size() - 2).find('"') == std::string_view::npos;
}

void TrimFrom(std::string& out, std::size_t from) {
    std::size_t lead = from;
    while (lead < out.size() && IsBlank(out[lead]))
        ++lead;
    out.erase(from, lead - from);
    while (out.size() > from && IsBlank(out.back()))
        out.pop_back();
}

bool IsNested(const ProjectItem* parent, const ProjectItem* child) {
    if (child->Kind() != ItemKind::Selector && child->Kind() != ItemKind::Media)
        return false;
    for (const ProjectItem* p = parent; p; p = p->Parent())
        if (p->Kind() == ItemKind::Selector)
            return true;
    return false;
}

} // namespace

StyleWriter::StyleWriter(const FormatSettings& format) : m_format(format) {
    if (!format.CompactMode) {
        m_gap = " ";
        m_break = kCrLf;
        m_indentedBreak =
            std::string(kCrLf) + std::string(std::size_t(std::max(0, format.IndentWidth)), ' ');
    }
}

std::string StyleWriter::ItemText(const ProjectItem* item) const {
    std::string out;
    AppendItemText(out, item);
    return out;
}

std::string StyleWriter::ContentText(const ProjectItem* item) const {
    std::string out;
    // Growing a large sheet's text step by step would copy it several times over.
    out.reserve(EstimatedSize(item));
    AppendContentText(out, item);
    return out;
}

void StyleWriter::AppendItemText(std::string& out, const ProjectItem* item) const {
    if (!item->Visible)
        return;
    const CSSData& d = item->Data;
    switch (d.Kind) {
    case ItemKind::Property:
        AppendPropertyCase(out, d.Name, m_format.UppercaseProperties);
        out += ':';
        out += m_gap;
        AppendContentText(out, item);
        break;
    case ItemKind::Selector:
        AppendSelectorCase(out, d.Name, m_format.UppercaseSelectors);
        out += m_gap;
        out += m_break;
        out += '{';
        out += m_indentedBreak;
        AppendContentText(out, item);
        out += m_break;
        out += '}';
        out += m_break;
        break;
    case ItemKind::Media:
        out += d.Name;
        out += m_gap;
        out += kCrLf;
        out += '{';
        out += kCrLf;
        AppendContentText(out, item);
        out += kCrLf;
        out += '}';
        out += m_break;
        break;
    case ItemKind::StyleSheet:
        AppendImport(out, item);
        break;
    case ItemKind::Comment:
        out += d.Name;
        out += m_gap;
        AppendContentText(out, item);
        break;
    case ItemKind::AtRule:
        // Written back as it was read.
        out += d.Name;
        out += ';';
        break;
    default:
        break;
    }
}

void StyleWriter::AppendImport(std::string& out, const ProjectItem* item) const {
    const std::string& name = item->Name();
    bool isImportText = TrimView(name).starts_with(kImport);
    const ProjectItem* parent = item->Parent();
    // Below a document only @import rules belong in the style block; links are written apart.
    if (parent && parent->IsKind(DocumentKinds) && !isImportText)
        return;
    if (isImportText && !IsSimpleImport(name)) {
        // url(...), media queries, layers: kept exactly as read.
        out += TrimView(name);
        out += ';';
        return;
    }
    out += "@import \"";
    out += NativeToSlashes(ImportTarget(TrimView(name)));
    out += "\";";
}

std::size_t StyleWriter::EstimatedSize(const ProjectItem* item) const {
    std::size_t size = item->Data.Name.size() + item->Data.Value.size() + 12 +
                       m_indentedBreak.size() + m_break.size() * 2;
    item->ForEachChild([&](const ProjectItem* child) { size += EstimatedSize(child); });
    return size;
}

void StyleWriter::WriteContentText(const ProjectItem* item,
                                   const std::function<void(std::string_view)>& sink) const {
    constexpr std::size_t kPiece = 1 << 18;
    std::string out;
    out.reserve(kPiece + 4096);
    if (item->Kind() == ItemKind::Property) {
        sink(ContentText(item));
        return;
    }
    bool started = false;
    item->ForEachChild([&](const ProjectItem* child) {
        AppendChild(out, item, child);
        if (!started) {
            std::size_t lead = 0;
            while (lead < out.size() && IsBlank(out[lead]))
                ++lead;
            out.erase(0, lead);
            started = !out.empty();
        }
        // Hand over all but trailing blanks: the text as a whole ends without them.
        if (out.size() >= kPiece) {
            std::size_t keep = out.size();
            while (keep > 0 && IsBlank(out[keep - 1]))
                --keep;
            sink(std::string_view(out).substr(0, keep));
            out.erase(0, keep);
        }
    });
    while (!out.empty() && IsBlank(out.back()))
        out.pop_back();
    sink(out);
}

void StyleWriter::AppendContentText(std::string& out, const ProjectItem* item) const {
    const std::size_t from = out.size();
    if (item->Kind() == ItemKind::Property) {
        out += item->Data.Value;
        if (item->Data.Important)
            out += " ! important";
        out += ';';
    }
    item->ForEachChild([&](const ProjectItem* child) { AppendChild(out, item, child); });
    TrimFrom(out, from);
}

void StyleWriter::AppendChild(std::string& out, const ProjectItem* parent,
                              const ProjectItem* child) const {
    if (!child->Visible)
        return;
    if (child->Kind() == ItemKind::Property) {
        out += m_indentedBreak;
        AppendItemText(out, child);
    } else if (IsNested(parent, child)) {
        // A rule nested in a rule sits on its own indented line inside the braces.
        out += m_indentedBreak;
        std::size_t from = out.size();
        AppendItemText(out, child);
        TrimFrom(out, from);
    } else if (child->Kind() == ItemKind::Comment) {
        std::size_t from = out.size();
        AppendItemText(out, child);
        TrimFrom(out, from);
        out += kCrLf;
    } else {
        AppendItemText(out, child);
        out += kCrLf;
    }
}

} // namespace plimo
