#include "core/code/StripCommands.h"

#include "core/engine/StringUtils.h"
#include "core/engine/XMLParser.h"
#include "core/project/Project.h"
#include "core/project/ProjectPaths.h"

#include <vector>

namespace plimo {

namespace {

bool NameIs(const XMLParser& tag, std::string_view name) {
    return SameText(tag.Name(), name);
}

// Start tags are written anew: each kept attribute as name="value" (the value of the
// first attribute of that name), attributes without a value dropped.
template <typename Skip> std::string RebuildStartTag(const XMLParser& tag, Skip skip) {
    std::string out = "<" + tag.QualifiedName();
    for (int i = 0; i < tag.AttributeCount(); ++i) {
        const std::string name = tag.AttributeName(i);
        if (!skip(name))
            out += " " + name + "=\"" + tag.AttributeValue(name) + "\"";
    }
    return out + ">" + tag.RawText();
}

// Event handlers: "on" and at least three more characters.
bool IsEventHandler(const std::string& name) {
    return name.size() > 4 && SameText(std::string_view(name).substr(0, 2), "on");
}

// Passes the tags up to and including the first end tag of the name (or the end).
void SkipPastEndTag(XMLParser& xml, std::string_view name) {
    while (xml.Next())
        if (xml.Kind() == TagKind::End && NameIs(xml, name))
            return;
}

StripResult Scripts(const std::string& text) {
    XMLParser xml(text);
    StripResult r;
    while (xml.Next()) {
        if (NameIs(xml, "script")) {
            // Only a start tag has content after it: a self-closed or a stray end tag is
            // the whole element, and skipping on would take unrelated mark-up with it.
            // A script's text is no mark-up ("if (a < b)"): it ends at "</script>" only.
            if (xml.Kind() == TagKind::Start) {
                xml.SkipRawText("script");
                xml.Next();
            }
            ++r.count;
        } else if (xml.Kind() != TagKind::Start) {
            r.text += xml.TagWithText();
        } else {
            r.text += RebuildStartTag(xml, IsEventHandler);
        }
    }
    return r;
}

// The element with its content, up to its first end tag, whatever lies inside.
StripResult Elements(const std::string& text, std::string_view name) {
    XMLParser xml(text);
    StripResult r;
    while (xml.Next()) {
        if (NameIs(xml, name)) {
            if (xml.Kind() == TagKind::Start)
                SkipPastEndTag(xml, name);
            ++r.count;
        } else {
            r.text += xml.TagWithText();
        }
    }
    return r;
}

StripResult Comments(const std::string& text) {
    XMLParser xml(text);
    StripResult r;
    while (xml.Next()) {
        if (xml.Kind() == TagKind::Declaration) {
            r.text += xml.RawText();
            ++r.count;
        } else {
            r.text += xml.TagWithText();
        }
    }
    return r;
}

StripResult Classes(const std::string& text) {
    XMLParser xml(text);
    StripResult r;
    while (xml.Next()) {
        if (xml.Kind() == TagKind::Start)
            r.text += RebuildStartTag(xml, [&](const std::string& name) {
                const bool isClass = SameText(name, "class");
                r.count += isClass;
                return isClass;
            });
        else
            r.text += xml.TagWithText();
    }
    return r;
}

StripResult Images(const std::string& text) {
    XMLParser xml(text);
    StripResult r;
    while (xml.Next()) {
        if (NameIs(xml, "img")) {
            r.text += xml.RawText();
            ++r.count;
        } else {
            r.text += xml.TagWithText();
        }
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
        return Elements(text, "form");
    case StripKind::Objects:
        return Elements(text, "object");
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
