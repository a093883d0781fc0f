#include "core/project/ClipboardUtils.h"

#include "core/engine/Declarations.h"
#include "core/engine/StringUtils.h"
#include "core/project/ProjectItem.h"
#include "core/project/ProjectPaths.h"

namespace plimo {

std::vector<std::string> FileListOfText(std::string_view text) {
    std::vector<std::string> paths;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!TrimView(line).empty())
            paths.emplace_back(line);
        start = end + 1;
        if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n')
            ++start;
    }
    return paths;
}

bool IsUrlValue(std::string_view value) {
    return StartsWithText(TrimView(value), "url");
}

std::string FileOfDeclaration(const ProjectItem* item) {
    if (!item || item->Kind() != ItemKind::Property)
        return {};
    return UrlFileOf(item);
}

std::string PathOfItem(ProjectItem* item) {
    std::string path = FileNameOf(item);
    while (path.size() > 1 && (path.back() == '/' || path.back() == '\\'))
        path.pop_back();
    return path;
}

std::string FileUrlValue(std::string_view file, std::string_view folder) {
    std::string path = NativeToSlashes(RelativePath(NormalPath(file), folder));
    // The path sits in a quoted CSS string: a quote or a line break in a file name would end
    // it and break the rest of the sheet, so they go as URL escapes.
    std::string escaped;
    escaped.reserve(path.size());
    for (char c : path) {
        switch (c) {
        case '"':
            escaped += "%22";
            break;
        case '\n':
            escaped += "%0A";
            break;
        case '\r':
            escaped += "%0D";
            break;
        default:
            escaped += c;
        }
    }
    return "url(\"" + escaped + "\")";
}

} // namespace plimo
