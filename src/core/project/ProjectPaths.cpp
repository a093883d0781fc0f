/*
 * Turns chains of project items into file-system paths and sorts item names into kinds.
 * DirectoryOf recurses up through parents, joining directory names and file targets, and
 * normalises the result with NormalPath. SiteRootOf decides where a path beginning with "/"
 * starts: first from user-opened folders among the top-level items, then by looking on disk for an
 * index.html. IsLinkOnly, FileKindOfName and DirectoryOf read a name through ImportTarget, so an
 * @import text is judged by the path inside its quotes.
 */
#include "core/project/ProjectPaths.h"

#include "core/engine/Declarations.h"
#include "core/engine/StringUtils.h"

#include <algorithm>
#include <filesystem>

namespace plimo {

namespace fs = std::filesystem;

namespace {

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsSeparator(char c) {
    return c == '/' || c == '\\';
}

constexpr std::string_view kImport = "@import ";

// A link's or an @import's file: an item below the file that names it.
bool IsLinkedFrom(const ProjectItem* item) {
    const ProjectItem* parent = item->Parent();
    return parent && parent->IsKind(FileKinds);
}

} // namespace

ProjectItem* FindAncestor(ProjectItem* item, KindSet kinds) {
    for (; item; item = item->Parent())
        if (item->IsKind(kinds))
            return item;
    return nullptr;
}

std::string_view DirectoryPart(std::string_view path) {
    auto at = path.find_last_of("/\\");
    // The separator stays in the result, so "a/b.css" gives "a/"; a bare name gives an empty view.
    return at == std::string_view::npos ? std::string_view() : path.substr(0, at + 1);
}

std::string_view FileNamePart(std::string_view path) {
    // A colon also ends the directory part, so "C:x.css" gives "x.css".
    auto at = path.find_last_of("/\\:");
    return at == std::string_view::npos ? path : path.substr(at + 1);
}

std::string_view ExtensionOf(std::string_view fileName) {
    // Only the file name is searched, so a dot in a folder name never counts; the dot is kept, so
    // "site.min.css" gives ".css".
    fileName = FileNamePart(fileName);
    auto dot = fileName.rfind('.');
    return dot == std::string_view::npos ? std::string_view() : fileName.substr(dot);
}

std::string SlashesToNative(std::string_view path) {
    std::string out(path);
    for (char& c : out)
        if (c == '\\')
            c = '/';
    return out;
}

std::string NativeToSlashes(std::string_view path) {
    return SlashesToNative(path);
}

bool IsAbsolutePath(std::string_view path) {
    // A leading separator, or a colon as the second character as in "C:", makes a path absolute.
    return !path.empty() && (IsSeparator(path.front()) || (path.size() > 1 && path[1] == ':'));
}

std::string ImportTarget(std::string_view text) {
    // Only this exact lower-case prefix with one space is recognised; any other text comes back
    // unchanged.
    if (!text.starts_with(kImport))
        return std::string(text);
    auto first = text.find('"', kImport.size());
    auto last = text.rfind('"');
    // The path runs from the first quote after the keyword to the last quote in the text; fewer
    // than two quotes give an empty string.
    if (first == std::string_view::npos || last == std::string_view::npos || last <= first)
        return {};
    return SlashesToNative(text.substr(first + 1, last - first - 1));
}

bool IsUrlTarget(std::string_view path) {
    if (path.starts_with("//"))
        return true;
    auto colon = path.find(':');
    // At least two characters must come before the colon, so "C:/x" (a drive) is not a URL while
    // "data:x" is.
    if (colon == std::string_view::npos || colon < 2 || !IsAsciiLetter(path.front()))
        return false;
    return std::all_of(path.begin(), path.begin() + std::ptrdiff_t(colon), [](char c) {
        return IsAsciiLetter(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
    });
}

bool IsSiteRootPath(std::string_view path) {
    return path.starts_with('/') && !path.starts_with("//");
}

std::string SiteRootOf(const ProjectItem* linker) {
    const std::string folder = DirectoryOf(linker);
    if (folder.empty())
        return {};
    // A prefix test: the linker's folder is inside dir when its string begins with dir.
    auto holds = [&](const std::string& dir) { return !dir.empty() && folder.starts_with(dir); };
    const ProjectItem* top = linker;
    while (top->Parent())
        top = top->Parent();
    auto opened = [](const ProjectItem* item) {
        return item->Kind() == ItemKind::Directory && item->OpenedFolder;
    };
    // The linker's own top-level item wins when it is an opened folder that holds the linker.
    if (opened(top) && holds(DirectoryOf(top)))
        return DirectoryOf(top);
    // Another folder the user opened that holds it: the nearest.
    std::string nearest;
    // Rewinds to the first top-level item so that every top-level sibling is checked; the longest
    // holding directory is the nearest.
    while (top->PreviousSibling())
        top = top->PreviousSibling();
    for (const ProjectItem* t = top; t; t = t->NextSibling())
        if (opened(t))
            if (std::string dir = DirectoryOf(t); holds(dir) && dir.size() > nearest.size())
                nearest = dir;
    if (!nearest.empty())
        return nearest;
    // Starts at the linker's own folder and moves up one level per step: with "/a/b/" the erase
    // keeps everything up to the separator before the last, giving "/a/", then "/", where the loop
    // stops, so the disk's root is never checked.
    for (std::string dir = folder; dir.size() > 1;
         dir.erase(dir.find_last_of('/', dir.size() - 2) + 1)) {
        std::error_code ec;
        // With an error code, a failing check counts as no index.html rather than throwing.
        if (fs::is_regular_file(dir + "index.html", ec))
            return dir;
    }
    return {};
}

bool IsLinkOnly(const ProjectItem* item) {
    if (!item || !item->IsKind(FileKinds))
        return false;
    std::string target = ImportTarget(TrimView(item->Name()));
    if (IsUrlTarget(target))
        return true;
    // A site-root path stands only for its link when a file links it and no site root can be found
    // for that file.
    if (IsSiteRootPath(target) && IsLinkedFrom(item) && SiteRootOf(item->Parent()).empty())
        return true;
    // The extension test ignores case, so "A.CSS" still counts as a sheet's file.
    return item->Kind() == ItemKind::StyleSheet && AsciiLower(ExtensionOf(target)) != ".css";
}

ItemKind FileKindOfName(std::string_view name) {
    if (name.empty())
        return ItemKind::OtherFile;
    // A trailing separator marks a directory whatever the rest of the name.
    if (IsSeparator(name.back()))
        return ItemKind::Directory;
    std::string target = ImportTarget(name);
    std::string ext = AsciiLower(ExtensionOf(target));
    if (ext == ".css")
        return ItemKind::StyleSheet;
    if (ext == ".htm" || ext == ".html" || ext == ".dhtml" || ext == ".shtml" || ext == ".phtml" ||
        ext == ".xhtml")
        return ItemKind::HTMLDocument;
    if (ext == ".xml")
        return ItemKind::XMLDocument;
    if (ext == ".svg")
        return ItemKind::SVGDocument;
    if (!ext.empty())
        return ItemKind::OtherFile;
    // A name with no extension is a directory only if it holds a separator or colon: "src/lib" is
    // one, "README" is another file.
    return name.find_first_of("/\\:") != std::string_view::npos ? ItemKind::Directory
                                                                : ItemKind::OtherFile;
}

std::string NormalPath(std::string_view path) {
    if (path.empty())
        return {};
    std::string native = SlashesToNative(path);
    // The trailing separator is noted before normalising and put back when the result lacks it.
    bool trailing = native.back() == '/';
    std::error_code ec;
    fs::path p = fs::absolute(fs::path(native), ec).lexically_normal();
    std::string out = p.string();
    if (trailing && (out.empty() || out.back() != '/'))
        out += '/';
    return out;
}

std::string DirectoryOf(const ProjectItem* item) {
    if (!item)
        return {};
    if (item->Kind() == ItemKind::Directory)
        return NormalPath(DirectoryOf(item->Parent()) + SlashesToNative(item->Name()) + "/");
    if (item->IsKind(FileKinds)) {
        std::string target = ImportTarget(item->Name());
        std::string dir(DirectoryPart(target));
        // A "/" path from a linked file starts at the linking file's site root; substr(1) drops
        // the leading slash, so root "/srv/site/" and target "/css/a.css" give "/srv/site/css/".
        if (IsSiteRootPath(target) && IsLinkedFrom(item))
            if (std::string root = SiteRootOf(item->Parent()); !root.empty())
                return NormalPath(root + dir.substr(1));
        if (IsAbsolutePath(target))
            return NormalPath(dir.empty() ? "/" : dir);
        std::string base = DirectoryOf(item->Parent());
        // A relative target is joined to the parent's directory; with neither part present the
        // result stays empty rather than becoming the working directory.
        return base.empty() && dir.empty() ? std::string() : NormalPath(base + dir);
    }
    return DirectoryOf(item->Parent());
}

std::string FileNameOf(ProjectItem* item, bool documentsOnly) {
    KindSet kinds = (documentsOnly ? DocumentKinds : FileKinds) + DirectoryKind;
    // The owner is the nearest ancestor, item itself included, that is a file (only a document
    // when documentsOnly is set) or a directory.
    ProjectItem* owner = FindAncestor(item, kinds);
    if (!owner)
        return {};
    return DirectoryOf(owner) + std::string(FileNamePart(ImportTarget(owner->Name())));
}

std::string RelativePath(std::string_view target, std::string_view base) {
    if (base.empty())
        return std::string(target);
    fs::path t(SlashesToNative(target));
    fs::path rel = t.lexically_relative(fs::path(SlashesToNative(base)));
    // An empty result means no relative path exists between the two, so the target is given back
    // as it came.
    if (rel.empty())
        return std::string(target);
    std::string out = rel.string();
    // A target equal to base yields ".", which is returned as an empty string.
    return out == "." ? std::string() : out;
}

std::string UrlFileOf(const ProjectItem* declaration) {
    const std::string url = UrlOf(TrimView(declaration->Data.Value));
    // An empty url means the value holds no url(), so no file is named.
    if (url.empty())
        return {};
    const std::string path = SlashesToNative(url);
    // An absolute url is kept as it is; a relative one is resolved against the declaration's
    // directory and normalised.
    return IsAbsolutePath(path) ? path : NormalPath(DirectoryOf(declaration) + path);
}

} // namespace plimo
