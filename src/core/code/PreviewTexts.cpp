#include "core/code/PreviewTexts.h"

#include "core/engine/StringUtils.h"
#include "core/engine/XMLParser.h"
#include "core/project/ProjectItem.h"
#include "core/project/ProjectPaths.h"

#include <algorithm>
#include <cctype>

namespace plimo {

namespace {

bool IsNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
}

char Lower(char c) {
    return char(std::tolower(static_cast<unsigned char>(c)));
}

bool EqualNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return Lower(x) == Lower(y); });
}

std::string_view Unquote(std::string_view s) {
    for (char q : {'"', '\''})
        if (s.size() >= 2 && s.front() == q && s.back() == q)
            s = s.substr(1, s.size() - 2);
    return s;
}

// The text of a CSS string in double quotes, so that no path can end the string early.
std::string QuotedCss(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        if (c == '\n' || c == '\r') {
            out += c == '\n' ? "\\a " : "\\d ";
            continue;
        }
        out += c;
    }
    return out + "\"";
}

// The url a browser can load for the argument of a url() written in a sheet in directory.
std::string PreviewUrl(std::string_view argument, const std::string& directory) {
    const std::string path(Unquote(TrimView(argument)));
    if (path.empty() || IsUrlTarget(path))
        return QuotedCss(path);
    std::string file = NativeToSlashes(path);
    if (file.find(':') == std::string::npos && !IsAbsolutePath(file))
        file = NativeToSlashes(NormalPath(directory + file));
    // An absolute path brings its own leading slash.
    return QuotedCss((file.starts_with('/') ? "file://" : "file:///") + file);
}

// The end of a url() argument that starts at begin: the first ")" outside quotes.
std::size_t UrlEnd(std::string_view value, std::size_t begin) {
    char quote = 0;
    for (std::size_t i = begin; i < value.size(); ++i) {
        const char c = value[i];
        if (quote) {
            if (c == '\\')
                ++i;
            else if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == ')') {
            return i;
        }
    }
    return std::string_view::npos;
}

} // namespace

const std::vector<std::string>& PreviewSampleTexts() {
    static const std::vector<std::string> texts{
        "Sample text",
        "0123456789",
        "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
        "abcdefghijklmnopqrstuvwxyz",
        "Brick quiz whangs jumpy veldt fox!",
        "Sphinx of black quartz judge my vow!",
        "Mr. Jock, TV quiz Ph.D., bags few lynx.",
        "Jackdaws love my sphinx of black quartz.",
        "The quick brown fox jumps over the lazy dog.",
        "An inspired calligrapher can create pages of beauty using stick ink, quill, brush, "
        "pick-axe, buzz saw, or even strawberry jam.",
    };
    return texts;
}

std::string PreviewValueText(const ProjectItem* declaration) {
    const std::string value = declaration->Data.Value;
    // Every url() of the value is rewritten in place, so that the words around it (as in
    // « url(a.png) no-repeat ») and a second url() reach the browser too.
    std::string out;
    std::string directory;
    bool directoryKnown = false;
    std::size_t done = 0;
    for (std::size_t i = 0; i + 4 <= value.size(); ++i) {
        if (!EqualNoCase(std::string_view(value).substr(i, 4), "url(") ||
            (i > 0 && IsNameChar(value[i - 1])))
            continue;
        const std::size_t end = UrlEnd(value, i + 4);
        if (end == std::string::npos)
            break;
        if (!directoryKnown) {
            directory = DirectoryOf(declaration);
            directoryKnown = true;
        }
        out.append(value, done, i - done);
        out += "url(" + PreviewUrl(std::string_view(value).substr(i + 4, end - i - 4), directory) +
               ")";
        done = end + 1;
        i = end;
    }
    out.append(value, done);
    return out;
}

std::string DeclarationsText(const ProjectItem* rule) {
    std::string text;
    if (!rule)
        return text;
    rule->ForEachChild([&](const ProjectItem* item) {
        if (!item->Visible || item->Kind() != ItemKind::Property)
            return;
        text += " " + std::string(item->Name()) + ": " + PreviewValueText(item);
        if (item->Data.Important)
            text += " !important";
        text += "; ";
    });
    return text;
}

std::string DocumentStyle(const ProjectItem* styleContainer) {
    std::string text = " ";
    if (!styleContainer)
        return text;
    styleContainer->ForEachChild([&](const ProjectItem* item) {
        if (item->Visible && item->Kind() == ItemKind::Selector)
            text += std::string(item->Name()) + " {" + DeclarationsText(item) + "} ";
    });
    return text;
}

bool IsElementName(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), IsNameChar);
}

std::vector<std::string> ElementChoices(std::string_view selector) {
    std::vector<std::string> names;
    std::string_view rest = selector;
    while (!rest.empty()) {
        const std::size_t cut = rest.find_first_of(" +,>~\t\r\n");
        std::string_view piece = TrimView(rest.substr(0, cut));
        rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
        if (piece.empty())
            continue;
        // After its first character, a piece ends at its first character a name cannot hold.
        const auto end =
            std::find_if(piece.begin() + 1, piece.end(), [](char c) { return !IsNameChar(c); });
        piece = piece.substr(0, std::size_t(end - piece.begin()));
        if (!IsElementName(piece))
            continue;
        if (std::none_of(names.begin(), names.end(),
                         [&](const std::string& n) { return EqualNoCase(n, piece); }))
            names.emplace_back(piece);
    }
    return names;
}

std::string EscapeSample(std::string_view text) {
    // The same four entities as any text the tag scanner writes into mark-up.
    return XMLParser::EncodeEntities(text);
}

} // namespace plimo
