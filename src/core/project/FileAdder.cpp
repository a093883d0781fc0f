#include "core/project/FileAdder.h"

#include "core/engine/FileChecks.h"
#include "core/engine/StringUtils.h"
#include "core/project/DocumentLoader.h"
#include "core/project/Project.h"
#include "core/project/ProjectPaths.h"

namespace plimo {

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A name is taken when a future sibling, the parent or one of its ancestors has it.
bool NameTaken(Project& project, ProjectItem* parent, std::string_view name) {
    const auto& tree = project.Tree();
    for (std::size_t i = 0; i < tree.ChildCountOf(parent); ++i)
        if (SameText(tree.ChildOf(parent, i)->Name(), name))
            return true;
    for (ProjectItem* a = parent; a; a = a->Parent())
        if (SameText(a->Name(), name))
            return true;
    return false;
}

// Without a program folder there is no template: nothing is read from the working folder.
std::string TemplateText(std::string_view extension) {
    if (ProgramFolder().empty())
        return {};
    return ReadFileText(ProgramPath("Templates/template" + std::string(extension)));
}

// The folder part of a file's path as its Name below the container holds it: relative to
// the container's folder when absolute, else as written; ends in a separator unless empty.
std::string RelativeFolder(std::string_view path, const ProjectItem* container) {
    std::string base = DirectoryOf(container);
    std::string dir(DirectoryPart(path));
    // A relative folder (an href in a document) is already relative to the container.
    std::string relative =
        IsAbsolutePath(dir) && !base.empty() ? RelativePath(NormalPath(dir), base) : dir;
    if (!relative.empty() && relative.back() != '/')
        relative += '/';
    return relative;
}

std::string NormalisePath(std::string path) {
    if (path.find('%') != std::string::npos)
        path = UrlDecode(path);
    return SlashesToNative(path);
}

} // namespace

std::string UrlDecode(std::string_view path) {
    std::string out;
    out.reserve(path.size());
    for (std::size_t i = 0; i < path.size(); ++i) {
        char c = path[i];
        if (c == '+') {
            out += ' ';
        } else if (c != '%') {
            out += c;
        } else if (i + 1 < path.size() && path[i + 1] == '%') {
            out += '%';
            ++i;
        } else {
            int hi = i + 1 < path.size() ? HexValue(path[i + 1]) : -1;
            int lo = i + 2 < path.size() ? HexValue(path[i + 2]) : -1;
            if (hi < 0 || lo < 0)
                throw PathError("Invalid URL escape at position " + std::to_string(i + 1) +
                                " in \"" + std::string(path) + "\"");
            out += char(hi * 16 + lo);
            i += 2;
        }
    }
    return out;
}

std::string NextNumberedName(std::string_view name) {
    std::string_view ext = ExtensionOf(name);
    std::string_view stem = name.substr(0, name.size() - ext.size());
    std::size_t digits = stem.size();
    while (digits > 0 && stem[digits - 1] >= '0' && stem[digits - 1] <= '9')
        --digits;
    std::string number = "0";
    if (digits < stem.size()) {
        // Count up in decimal text, so long runs of digits never overflow.
        number = std::string(stem.substr(digits));
        int i = int(number.size()) - 1;
        for (; i >= 0 && number[std::size_t(i)] == '9'; --i)
            number[std::size_t(i)] = '0';
        if (i < 0)
            number.insert(0, "1");
        else
            ++number[std::size_t(i)];
    }
    return std::string(stem.substr(0, digits)) + number + std::string(ext);
}

std::string DefaultFileName(ItemKind kind) {
    switch (kind) {
    case ItemKind::StyleSheet:
        return "style1.css";
    case ItemKind::XMLDocument:
        return "file1.xml";
    case ItemKind::XHTMLDocument:
        return "file1.xhtml";
    case ItemKind::HTMLDocument:
        return "file1.html";
    case ItemKind::SVGDocument:
        return "file1.svg";
    case ItemKind::Directory:
        return "Dir1";
    default:
        return "file1";
    }
}

ProjectItem* AddFileItem(Project& project, std::string path, ProjectItem* item, InsertMode mode,
                         ItemKind kind) {
    ProjectTree& tree = project.Tree();
    path = NormalisePath(std::move(path));
    BatchUpdate batch(tree);
    if (!item)
        mode = InsertMode::LastChild;
    ProjectItem* container =
        (mode == InsertMode::LastChild || mode == InsertMode::FirstChild) ? item : item->Parent();
    CSSData data;
    bool isDirectory = !path.empty() && IsFolder(path);
    if (isDirectory) {
        std::string dir = NormalPath(path.back() == '/' ? path : path + "/");
        std::string base = DirectoryOf(container);
        data.Name = base.empty() ? dir : RelativePath(dir, base);
        if (data.Name.empty() || data.Name.back() != '/')
            data.Name += '/';
    } else {
        std::string relative;
        if (item) {
            relative = RelativeFolder(path, container);
        } else {
            std::string dir(DirectoryPart(path));
            CSSData folder;
            folder.Kind = ItemKind::Directory;
            folder.Name = dir.empty() ? project.DocumentsFolder() : NormalPath(dir);
            container = tree.AddChild(nullptr, std::move(folder));
            project.RefreshImage(container);
            item = container;
        }
        path = std::string(FileNamePart(path));
        if (path.empty()) {
            path = DefaultFileName(kind);
            while (NameTaken(project, container, relative + path))
                path = NextNumberedName(path);
        }
        data.Name = relative + path;
    }
    data.State = FileState::Added;
    data.Kind = FileKindOfName(data.Name);
    ProjectItem* added = tree.Insert(item, mode, std::move(data));
    if (!isDirectory) {
        std::string file = FileNameOf(added);
        if (!PathExists(file) && !IsLinkOnly(added))
            added->Data.Value = TemplateText(ExtensionOf(added->Name()));
        added->HasChildrenMark = true;
    }
    project.RefreshImage(added);
    return added;
}

std::string LinkedFileName(const std::string& href, const ProjectItem* document) {
    if (IsUrlTarget(href))
        return href;
    std::string path = NormalisePath(href);
    // A path from the site's root stays as written: it is resolved where it is read.
    if (IsSiteRootPath(path))
        return path;
    return RelativeFolder(path, document) + std::string(FileNamePart(path));
}

ProjectItem* AddLinkedFile(Project& project, const std::string& href, ProjectItem* document,
                           ItemKind kind) {
    CSSData data;
    data.Name = LinkedFileName(href, document);
    data.Kind = kind;
    data.State = FileState::Added;
    ProjectItem* added = project.Tree().AddChild(document, std::move(data));
    added->HasChildrenMark = !IsLinkOnly(added);
    project.RefreshImage(added);
    return added;
}

ProjectItem* AddRootDirectory(Project& project, std::string path) {
    if (path.empty())
        path = project.DocumentsFolder();
    path = SlashesToNative(path);
    if (path.back() != '/')
        path += '/';
    CSSData data;
    data.Kind = ItemKind::Directory;
    data.Name = NormalPath(path);
    ProjectItem* added = project.Tree().AddChild(nullptr, std::move(data));
    added->OpenedFolder = true;
    project.RefreshImage(added);
    project.Focus(added);
    return added;
}

// Adding a path URL-decodes it when it holds a "%" (links written in documents), but the
// paths of the dialogs, drops and the clipboard are real file names: "%" and "+" are escaped
// so that decoding gives them back as they are ("50%.css" was refused, "a%20b.css" lost).
std::string KeptFromUrlDecoding(const std::string& path) {
    std::string out;
    out.reserve(path.size());
    for (char c : path) {
        if (c == '%')
            out += "%25";
        else if (c == '+')
            out += "%2B";
        else
            out += c;
    }
    return out;
}

std::vector<ProjectItem*> AddPaths(Project& project, const std::vector<std::string>& paths,
                                   ProjectItem* start) {
    std::vector<ProjectItem*> added;
    ProjectItem* target = FindAncestor(start, FileKinds + DirectoryKind);
    LoadBeforeEdit(project, target);
    for (const auto& path : paths) {
        try {
            ProjectItem* item = IsFolder(SlashesToNative(path))
                                    ? AddRootDirectory(project, path)
                                    : AddFileItem(project, KeptFromUrlDecoding(path), target,
                                                  InsertMode::LastChild, ItemKind::StyleSheet);
            target = item->Parent();
            // A file added below another is written into it (a link, an @import).
            project.MarkModified(item);
            project.Focus(item);
            added.push_back(item);
        } catch (const PathError& e) {
            project.ReportError(e.what());
        }
    }
    return added;
}

} // namespace plimo
