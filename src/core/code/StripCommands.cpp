#include "core/code/StripCommands.h"

#include "core/engine/StringUtils.h"
#include "core/engine/XMLParser.h"
#include "core/project/Project.h"
#include "core/project/ProjectPaths.h"

#include <initializer_list>
#include <vector>

namespace plimo {

namespace {

bool NameIs(const XMLParser& tag, std::string_view name) {
    return SameText(tag.Name(), name);
}

// One attribute of a tag's source: where it starts (with the blanks before it) and ends.
struct AttributeSpan {
    std::size_t from, to;
    std::string_view name;
};

// The attributes of a start or self-closed tag's source ("<" up to, not with, ">" or "/>"),
// as browsers read them: a name, then optionally "=" and a value, quoted or bare.
std::vector<AttributeSpan> AttributeSpans(std::string_view tag) {
    std::vector<AttributeSpan> spans;
    std::size_t i = 1;
    while (i < tag.size() && !IsBlank(tag[i]) && tag[i] != '/')
        ++i;
    while (i < tag.size()) {
        const std::size_t from = i;
        while (i < tag.size() && (IsBlank(tag[i]) || tag[i] == '/'))
            ++i;
        const std::size_t nameStart = i;
        while (i < tag.size() && !IsBlank(tag[i]) && tag[i] != '=' && tag[i] != '/')
            ++i;
        if (i == nameStart) { // a stray "=" or the end
            if (i < tag.size())
                ++i;
            continue;
        }
        const std::string_view name = tag.substr(nameStart, i - nameStart);
        std::size_t after = i;
        while (after < tag.size() && IsBlank(tag[after]))
            ++after;
        if (after < tag.size() && tag[after] == '=') {
            i = after + 1;
            while (i < tag.size() && IsBlank(tag[i]))
                ++i;
            if (i < tag.size() && (tag[i] == '"' || tag[i] == '\'')) {
                const std::size_t close = tag.find(tag[i], i + 1);
                i = close == std::string_view::npos ? tag.size() : close + 1;
            } else {
                while (i < tag.size() && !IsBlank(tag[i]))
                    ++i;
            }
        }
        spans.push_back({from, i, name});
    }
    return spans;
}

// The tag with the attributes that skip(name) picks cut out, and the text after it.
// Everything else stays as written: values keep their quotes (a title='say "hi"' is not
// rewritten into broken double quotes) and valueless attributes such as "checked" stay.
// Returns how many attributes went.
template <typename Skip> int AppendWithout(std::string& out, const XMLParser& tag, Skip skip) {
    const std::string source = tag.Tag();
    std::string_view body = source;
    if (body.ends_with('>'))
        body.remove_suffix(1);
    if (tag.Kind() == TagKind::Empty && body.ends_with('/'))
        body.remove_suffix(1);
    int removed = 0;
    std::size_t copied = 0;
    for (const AttributeSpan& span : AttributeSpans(body)) {
        if (!skip(span.name))
            continue;
        out.append(source, copied, span.from - copied);
        copied = span.to;
        ++removed;
    }
    out.append(source, copied, std::string::npos);
    out += tag.RawText();
    return removed;
}

bool IsStartTag(const XMLParser& tag) {
    return tag.Kind() == TagKind::Start || tag.Kind() == TagKind::Empty;
}

// Event handlers: "on" and at least three more characters.
bool IsEventHandler(std::string_view name) {
    return name.size() > 4 && SameText(std::string_view(name).substr(0, 2), "on");
}

// Passes the tags up to the first end tag of the name, which is then the current tag;
// false when the text ends first.
bool SkipToEndTag(XMLParser& xml, std::string_view name) {
    while (xml.Next())
        if (xml.Kind() == TagKind::End && NameIs(xml, name))
            return true;
    return false;
}

StripResult Scripts(const std::string& text) {
    XMLParser xml(text);
    StripResult r;
    while (xml.Next()) {
        if (NameIs(xml, "script")) {
            // Only a start tag has content after it: a self-closed or a stray end tag is
            // the whole element, and skipping on would take unrelated mark-up with it.
            // A script's text is no mark-up ("if (a < b)"): it ends at "</script>" only.
            ++r.count;
            if (xml.Kind() == TagKind::Start) {
                xml.SkipRawText("script");
                if (!xml.Next())
                    break;
            }
            // The element goes; the page's text after it stays.
            r.text += xml.RawText();
        } else if (IsStartTag(xml)) {
            // Event handlers are scripts too, and counted as such.
            r.count += AppendWithout(r.text, xml, IsEventHandler);
        } else {
            r.text += xml.TagWithText();
        }
    }
    return r;
}

// How far an element of a strip command's kind reaches from its start tag.
enum class Reach {
    EndTag,  // up to its first end tag, whatever mark-up lies inside (form, object, picture)
    RawText, // its content is text, not mark-up: only its own end tag ends it (iframe, textarea)
    Tag,     // the tag alone: void elements (img, embed, input)
};

struct ElementRule {
    std::string_view name;
    Reach reach;
};

// Each element goes whole and counts once; a self-closed or a stray end tag is the whole
// element. The text after the element is the page's and stays.
StripResult Elements(const std::string& text, std::initializer_list<ElementRule> rules) {
    XMLParser xml(text);
    StripResult r;
    while (xml.Next()) {
        const ElementRule* rule = nullptr;
        for (const ElementRule& candidate : rules)
            if (!rule && NameIs(xml, candidate.name))
                rule = &candidate;
        if (!rule) {
            r.text += xml.TagWithText();
            continue;
        }
        ++r.count;
        if (xml.Kind() == TagKind::Start && rule->reach == Reach::EndTag &&
            !SkipToEndTag(xml, rule->name))
            break;
        if (xml.Kind() == TagKind::Start && rule->reach == Reach::RawText) {
            xml.SkipRawText(rule->name);
            if (!xml.Next())
                break;
        }
        r.text += xml.RawText();
    }
    return r;
}

// Forms, and the controls that stand outside one (a form= attribute ties them to a form
// elsewhere, or they work through scripts alone).
StripResult Controls(const std::string& text) {
    return Elements(text, {{"form", Reach::EndTag},
                           {"button", Reach::EndTag},
                           {"select", Reach::EndTag},
                           {"textarea", Reach::RawText},
                           {"input", Reach::Tag}});
}

StripResult Objects(const std::string& text) {
    return Elements(text,
                    {{"object", Reach::EndTag}, {"iframe", Reach::RawText}, {"embed", Reach::Tag}});
}

// A picture goes with its sources: the srcset of one would still show the image.
StripResult Images(const std::string& text) {
    return Elements(text, {{"img", Reach::Tag}, {"picture", Reach::EndTag}});
}

bool StartsWithText(std::string_view text, std::size_t at, std::string_view start) {
    return at + start.size() <= text.size() && SameText(text.substr(at, start.size()), start);
}

// Where a comment that opens at "<!--" ends, as browsers read it: after its "-->" (or
// "--!>"; "<!-->" and "<!--->" are whole comments), else at the end of the text.
std::size_t CommentEnd(std::string_view text, std::size_t open) {
    const std::size_t body = open + 4;
    if (StartsWithText(text, body, ">"))
        return body + 1;
    if (StartsWithText(text, body, "->"))
        return body + 2;
    for (std::size_t at = text.find("--", body); at != std::string_view::npos;
         at = text.find("--", at + 1)) {
        if (StartsWithText(text, at + 2, ">"))
            return at + 3;
        if (StartsWithText(text, at + 2, "!>"))
            return at + 4;
    }
    return text.size();
}

// Past the ">" that ends the tag opening at "<", quoted attribute values read whole.
std::size_t TagEnd(std::string_view text, std::size_t open) {
    bool afterEquals = false;
    for (std::size_t i = open + 1; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '>')
            return i + 1;
        if (afterEquals && (c == '"' || c == '\'')) {
            const std::size_t close = text.find(c, i + 1);
            if (close == std::string_view::npos)
                return text.size();
            i = close;
        }
        if (!IsBlank(c))
            afterEquals = c == '=';
    }
    return text.size();
}

// Where the text of a script or style element that starts at from ends: at its end tag.
std::size_t RawTextEnd(std::string_view text, std::size_t from, std::string_view name) {
    for (std::size_t at = text.find("</", from); at != std::string_view::npos;
         at = text.find("</", at + 2)) {
        const std::size_t after = at + 2 + name.size();
        if (StartsWithText(text, at + 2, name) && (after == text.size() || IsBlank(text[after]) ||
                                                   text[after] == '>' || text[after] == '/'))
            return at;
    }
    return text.size();
}

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Only comments go, each whole with nothing after it: a doctype, a CDATA section and any
// other "<!" declaration stay (without its doctype a page falls into quirks mode), and
// what a script, a style block, a CDATA section or an attribute value holds is not mark-up.
StripResult Comments(const std::string& text) {
    StripResult r;
    r.text.reserve(text.size());
    const std::string_view t = text;
    std::size_t at = 0;
    while (at < t.size()) {
        const std::size_t open = t.find('<', at);
        if (open == std::string_view::npos) {
            r.text.append(t.substr(at));
            break;
        }
        r.text.append(t.substr(at, open - at));
        std::size_t end = open + 1;
        if (StartsWithText(t, open, "<!--")) {
            at = CommentEnd(t, open);
            ++r.count;
            continue;
        }
        if (StartsWithText(t, open, "<![CDATA[")) {
            const std::size_t close = t.find("]]>", open + 9);
            end = close == std::string_view::npos ? t.size() : close + 3;
        } else if (open + 1 < t.size() && IsAsciiLetter(t[open + 1])) {
            end = TagEnd(t, open);
            const bool selfClosed = t[end - 1] == '>' && t[end - 2] == '/';
            for (std::string_view raw : {std::string_view("script"), std::string_view("style")}) {
                const std::size_t after = open + 1 + raw.size();
                if (!selfClosed && StartsWithText(t, open + 1, raw) &&
                    (after >= t.size() || IsBlank(t[after]) || t[after] == '>' || t[after] == '/'))
                    end = RawTextEnd(t, end, raw);
            }
        }
        r.text.append(t.substr(open, end - open));
        at = end;
    }
    return r;
}

StripResult Classes(const std::string& text) {
    XMLParser xml(text);
    StripResult r;
    while (xml.Next()) {
        if (IsStartTag(xml))
            r.count += AppendWithout(r.text, xml,
                                     [](std::string_view name) { return SameText(name, "class"); });
        else
            r.text += xml.TagWithText();
    }
    return r;
}

StripResult Markup(const std::string& text) {
    XMLParser xml(text);
    StripResult r;
    // The scanner reads text before the first "<" as part of the first tag; it is text,
    // and removing the mark-up must not take it.
    if (!text.empty() && text[0] != '<')
        r.text = text.substr(0, text.find('<'));
    while (xml.Next()) {
        r.text += xml.RawText();
        ++r.count;
    }
    return r;
}

std::string_view CountWord(StripKind kind) {
    switch (kind) {
    case StripKind::Scripts:
        return " script(s)";
    case StripKind::Controls:
        return " control forms(s)";
    case StripKind::Objects:
        return " object(s)";
    case StripKind::Comments:
        return " comment(s)";
    case StripKind::Classes:
        return " class(es)";
    case StripKind::Images:
        return " image(s)";
    case StripKind::Markup:
        break;
    }
    return " ML tags";
}

int DeleteCommentsBelow(Project& project, ProjectItem* item) {
    if (item->Kind() == ItemKind::Comment) {
        project.Tree().Delete(item);
        return 1;
    }
    int count = 0;
    std::vector<ProjectItem*> children;
    item->ForEachChild([&](ProjectItem* c) { children.push_back(c); });
    for (ProjectItem* child : children)
        if (!child->IsKind(FileKinds))
            count += DeleteCommentsBelow(project, child);
    return count;
}

} // namespace

StripResult StripText(StripKind kind, const std::string& text) {
    switch (kind) {
    case StripKind::Scripts:
        return Scripts(text);
    case StripKind::Controls:
        return Controls(text);
    case StripKind::Objects:
        return Objects(text);
    case StripKind::Comments:
        return Comments(text);
    case StripKind::Classes:
        return Classes(text);
    case StripKind::Images:
        return Images(text);
    case StripKind::Markup:
        break;
    }
    return Markup(text);
}

std::string StripReport(StripKind kind, int count) {
    return "Deleted " + std::to_string(count) + std::string(CountWord(kind));
}

int DeleteCommentItems(Project& project, ProjectItem* item) {
    if (!item)
        return 0;
    // Found while the item is still there: it may be a comment and go.
    ProjectItem* file = FindAncestor(item, FileKinds);
    int count = 0;
    {
        BatchUpdate batch(project.Tree());
        count = DeleteCommentsBelow(project, item);
    }
    if (count > 0 && file)
        project.SetState(file, FileState::Modified);
    return count;
}

bool StripEnabledFor(const ProjectItem* focused, StripKind kind) {
    if (!focused)
        return false;
    if (focused->IsKind(DocumentKinds))
        return true;
    static constexpr KindSet StyleItems{ItemKind::Property, ItemKind::Selector, ItemKind::Media,
                                        ItemKind::StyleSheet, ItemKind::Comment};
    return kind == StripKind::Comments && focused->IsKind(StyleItems);
}

} // namespace plimo
