#include "core/themes/ThemeFiles.h"

#include "core/engine/StringUtils.h"
#include "core/engine/UserData.h"
#include "core/engine/XMLParser.h"

#include <algorithm>
#include <filesystem>
#include <ios>
#include <unistd.h>

namespace plimo {

namespace fs = std::filesystem;

namespace {

constexpr const char* kLineBreak = "\r\n";

struct KindNames {
    const char* folder;
    const char* listFile;
    const char* listRoot;
    const char* styleSheet;
};

const KindNames& NamesOf(ThemeKind kind) {
    static const KindNames selectors{"Themes/Selectors/", "selectors.init", "selectors",
                                     "selectors.css"};
    static const KindNames properties{"Themes/Properties/", "properties.init", "properties",
                                      "properties.css"};
    static const KindNames values{"Themes/Values/", "values.init", "values", "values.css"};
    switch (kind) {
    case ThemeKind::Selectors:
        return selectors;
    case ThemeKind::Properties:
        return properties;
    case ThemeKind::Values:
        break;
    }
    return values;
}

// The item kind an element name gives; value sets named by "values" read as value sets.
CheckType KindOfElement(ThemeKind kind, const std::string& element) {
    if (element == "group")
        return CheckType::TriState;
    switch (kind) {
    case ThemeKind::Selectors:
        return element == "selector" ? CheckType::CheckBox : CheckType::None;
    case ThemeKind::Properties:
        if (element == "property" || element == "parameter")
            return CheckType::CheckBox;
        return element == "value" ? CheckType::RadioButton : CheckType::None;
    case ThemeKind::Values:
        if (element == "property")
            return CheckType::CheckBox;
        return element == "value" ? CheckType::RadioButton : CheckType::None;
    }
    return CheckType::None;
}

const char* ElementOfKind(ThemeKind kind, CheckType type) {
    switch (type) {
    case CheckType::TriState:
        return "group";
    case CheckType::CheckBox:
        return kind == ThemeKind::Selectors ? "selector" : "property";
    case CheckType::RadioButton:
        return "value";
    case CheckType::None:
        break;
    }
    return kind == ThemeKind::Selectors ? "item" : "paragraph";
}

bool IsFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// A file that cannot be read counts as an empty one: readers never fail.
std::string ReadTextOrEmpty(const std::string& path) {
    try {
        return ReadFileText(path);
    } catch (const std::ios_base::failure&) {
        return {};
    }
}

// Reads theme and value-set files into a tree, following "values" attributes. The names of
// the value sets being read are kept, so sets that name each other end instead of looping.
class ThemeReader {
public:
    explicit ThemeReader(ThemeTree& tree) : m_tree(tree) {}

    void Enter(const std::string& setName) { m_reading.push_back(setName); }

    // Adds the items of a theme text below the node.
    void ReadItems(ThemeNode* top, std::string text, ThemeKind kind) {
        XMLParser parser(std::move(text));
        // The text after the theme tag is not used: a theme's name is its file name.
        while (parser.Next())
            if (parser.Name() == "theme")
                break;
        ThemeNode* current = top;
        while (parser.Next()) {
            if (parser.Kind() == TagKind::Start) {
                SpaceData data;
                data.ImageIndex = -2;
                data.Caption = parser.TrimmedText();
                // Written escaped: a set's name is its file's, which may hold a quote.
                if (kind != ThemeKind::Selectors)
                    data.Values = XMLParser::DecodeEntities(parser.AttributeValue("values"));
                ThemeNode* node =
                    m_tree.AddChild(current, std::move(data), KindOfElement(kind, parser.Name()));
                LoadSet(node);
                current = node;
            } else if (parser.Kind() == TagKind::End && current != top) {
                // End tags are not matched with start tags; surplus ones stop at the top.
                current = current->Parent();
            }
        }
    }

    // Replaces the node's children by the items of the value set its Values names.
    void LoadSet(ThemeNode* node) {
        const std::string name = node->Data.Values;
        if (name.empty())
            return;
        m_tree.DeleteChildren(node);
        if (std::find(m_reading.begin(), m_reading.end(), name) != m_reading.end())
            return;
        const std::string path = ThemeFilePath(ThemeKind::Values, name);
        if (!IsThemeNameInFolder(name) || !IsFile(path))
            return;
        m_reading.push_back(name);
        ReadItems(node, ReadTextOrEmpty(path), ThemeKind::Values);
        m_reading.pop_back();
    }

private:
    ThemeTree& m_tree;
    std::vector<std::string> m_reading;
};

void WriteItem(ThemeKind kind, const ThemeNode* node, std::size_t depth, std::string& out) {
    const std::string indent(depth, '\t');
    const std::string element = ElementOfKind(kind, node->Type);
    const std::string caption = EscapeCaption(node->Caption());
    if (kind != ThemeKind::Selectors && !node->Data.Values.empty()) {
        // The children are the value set's items, so only its name is written.
        out += indent + "<" + element + " values=\"" + EscapeCaption(node->Data.Values) + "\">" +
               caption + "</" + element + ">" + kLineBreak;
    } else if (node->HasChildren()) {
        out += indent + "<" + element + ">" + caption + kLineBreak;
        node->ForEachChild([&](const ThemeNode* c) { WriteItem(kind, c, depth + 1, out); });
        out += indent + "</" + element + ">" + kLineBreak;
    } else {
        out += indent + "<" + element + ">" + caption + "</" + element + ">" + kLineBreak;
    }
}

// A list file is rewritten only when it is there and not read-only; a missing one is never
// made, so that the folder listing keeps serving that kind.
bool ListMayBeWritten(const std::string& path) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (ec || !fs::is_regular_file(status))
        return false;
    if ((status.permissions() & fs::perms::owner_write) == fs::perms::none)
        return false;
    return ::access(path.c_str(), W_OK) == 0;
}

} // namespace

std::string ThemeFolder(ThemeKind kind) {
    return DataPathToWrite(NamesOf(kind).folder);
}

std::string ShippedThemeFolder(ThemeKind kind) {
    return ProgramPath(NamesOf(kind).folder);
}

std::string ThemeFolderToBrowse(ThemeKind kind, bool saving) {
    if (saving) {
        // Made now, so that the save dialog opens where the theme will be written.
        const std::string folder = PrepareDataPathToWrite(NamesOf(kind).folder);
        return folder.empty() ? ThemeFolder(kind) : folder;
    }
    return DataPathToRead(NamesOf(kind).folder);
}

std::string ThemeFilePath(ThemeKind kind, const std::string& name) {
    return DataPathToRead(NamesOf(kind).folder + name + ".xml");
}

std::string PrepareThemeFileToWrite(ThemeKind kind, const std::string& fileName) {
    return PrepareDataPathToWrite(NamesOf(kind).folder + fileName);
}

bool IsThemeNameInFolder(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.front() == '\\')
        return false;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = name.find_first_of("/\\", start);
        if (name.compare(start, end == std::string::npos ? std::string::npos : end - start, "..") ==
            0)
            return false;
        if (end == std::string::npos)
            return true;
        start = end + 1;
    }
}

std::string ThemeListPath(ThemeKind kind) {
    return DataPathToRead(std::string(NamesOf(kind).folder) + NamesOf(kind).listFile);
}

std::string ThemeNameOfPath(const std::string& path) {
    const std::size_t slash = path.find_last_of("\\/:");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos)
        name.erase(dot);
    return name;
}

std::string WithThemeExtension(const std::string& path) {
    const std::string_view extension = ThemeFileExtension;
    const std::size_t slash = path.find_last_of("\\/:");
    const std::string_view name =
        std::string_view(path).substr(slash == std::string::npos ? 0 : slash + 1);
    if (name.empty() || (name.size() > extension.size() && name.ends_with(extension)))
        return path;
    return path + std::string(extension);
}

bool IsInThemeFolder(ThemeKind kind, const std::string& path) {
    const fs::path picked(path);
    if (!picked.has_filename())
        return false;
    std::error_code ec;
    fs::path parent = fs::weakly_canonical(picked.parent_path(), ec);
    if (ec)
        parent = picked.parent_path().lexically_normal();
    // The user's folder and the shipped one both hold themes of the kind.
    for (const std::string& place : {ThemeFolder(kind), ShippedThemeFolder(kind)}) {
        const fs::path folderPath = fs::path(place).parent_path();
        fs::path folder = fs::weakly_canonical(folderPath, ec);
        if (ec)
            folder = folderPath.lexically_normal();
        if (parent == folder)
            return true;
    }
    return false;
}

void ReadThemeList(ThemeTree& tree) {
    const ThemeKind kind = tree.Kind();
    std::vector<std::string> names;
    const std::string listPath = ThemeListPath(kind);
    if (IsFile(listPath)) {
        XMLParser parser(ReadTextOrEmpty(listPath));
        const std::string root = NamesOf(kind).listRoot;
        while (parser.Next())
            if (parser.Name() == root)
                break;
        while (parser.Next())
            if (parser.Kind() == TagKind::Start && parser.Name() == "theme")
                names.push_back(parser.TrimmedText());
    } else {
        // The user's own themes and the shipped ones, each name once.
        for (const std::string& folder : {ThemeFolder(kind), ShippedThemeFolder(kind)}) {
            std::error_code ec;
            for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
                const std::string file = it->path().filename().string();
                std::error_code fileEc;
                if (file.size() >= 4 && file.ends_with(".xml") && it->is_regular_file(fileEc))
                    names.push_back(file.substr(0, file.size() - 4));
            }
        }
        // Directory order differs between file systems; by name the tree is the same anywhere.
        std::sort(names.begin(), names.end());
        names.erase(std::unique(names.begin(), names.end()), names.end());
    }

    tree.BeginUpdate();
    for (const std::string& name : names) {
        SpaceData data;
        data.ImageIndex = kind == ThemeKind::Values ? -1 : -2;
        data.Caption = name;
        ThemeNode* node = tree.AddChild(nullptr, std::move(data), CheckType::TriState);
        if (kind == ThemeKind::Values) {
            ReadThemeFile(tree, node);
        } else {
            node->HasChildrenMark = true;
            tree.NotifyChanged(node);
        }
    }
    tree.EndUpdate();
}

bool ReadThemeFile(ThemeTree& tree, ThemeNode* theme) {
    const std::string path = ThemeFilePath(tree.Kind(), theme->Caption());
    // Whatever happens, the file has been looked for: the expand button has served.
    theme->HasChildrenMark = false;
    if (!IsThemeNameInFolder(theme->Caption()) || !IsFile(path)) {
        tree.NotifyChanged(theme);
        return false;
    }
    tree.BeginUpdate();
    ThemeReader reader(tree);
    // A value set's items that name the set itself get no children.
    if (tree.Kind() == ThemeKind::Values)
        reader.Enter(theme->Caption());
    reader.ReadItems(theme, ReadTextOrEmpty(path), tree.Kind());
    theme->ContentLoaded = true;
    tree.NotifyChanged(theme);
    tree.EndUpdate();
    return true;
}

void LoadValueSet(ThemeTree& tree, ThemeNode* node) {
    if (!node || node->Data.Values.empty())
        return;
    tree.BeginUpdate();
    ThemeReader(tree).LoadSet(node);
    tree.EndUpdate();
}

std::string EscapeCaption(const std::string& caption) {
    return XMLParser::EncodeEntities(caption);
}

// With childrenOnly the node is the theme itself and its children are the items; otherwise
// the node is written as the one item of the theme, with its subtree.
std::string ThemeFileText(ThemeKind kind, const std::string& name, const ThemeNode* node,
                          bool childrenOnly) {
    std::string out = std::string("<?xml version=\"1.0\"?>") + kLineBreak +
                      "<?xml-stylesheet type=\"text/css\" href=\"" + NamesOf(kind).styleSheet +
                      "\"?>" + kLineBreak + "<theme>" + name + kLineBreak;
    if (node) {
        if (childrenOnly)
            node->ForEachChild([&](const ThemeNode* c) { WriteItem(kind, c, 1, out); });
        else
            WriteItem(kind, node, 1, out);
    }
    out += std::string("</theme>") + kLineBreak;
    return out;
}

std::string ThemeListText(ThemeKind kind, const std::vector<std::string>& names) {
    const std::string root = NamesOf(kind).listRoot;
    std::string out = "<" + root + ">" + kLineBreak;
    for (const std::string& name : names)
        out += "\t<theme>" + name + "</theme>" + kLineBreak;
    out += "</" + root + ">" + kLineBreak;
    return out;
}

WriteResult WriteThemeFile(const ThemeTree& tree, const ThemeNode* node) {
    if (!node)
        return {false, "Cannot save the theme: there is no item to save"};
    if (!IsThemeNameInFolder(node->Caption()))
        return {false, "Cannot save the theme: its name leads out of the themes folder"};
    const std::string path = PrepareThemeFileToWrite(tree.Kind(), node->Caption() + ".xml");
    if (path.empty())
        return {false, "Cannot save the theme: its folder cannot be made"};
    return WriteFileSafely(path, ThemeFileText(tree.Kind(), node->Caption(), node, true));
}

WriteResult WriteValueSet(const ThemeNode* node) {
    if (!node || node->Data.Values.empty())
        return {false, "Cannot save the values: the item names no value set"};
    const std::string& name = node->Data.Values;
    if (!IsThemeNameInFolder(name))
        return {false, "Cannot save the values: the set's name leads out of the themes folder"};
    const std::string path = PrepareThemeFileToWrite(ThemeKind::Values, name + ".xml");
    if (path.empty())
        return {false, "Cannot save the values: their folder cannot be made"};
    return WriteFileSafely(path, ThemeFileText(ThemeKind::Values, name, node, true));
}

WriteResult WriteThemeList(const ThemeTree& tree, bool valueSetsRead) {
    const ThemeKind kind = tree.Kind();
    if (kind == ThemeKind::Values && !valueSetsRead)
        return {};
    // The list in force (the user's, else the shipped one) must exist; the user's copy, when
    // there is one, must be writable.
    const std::string current = ThemeListPath(kind);
    if (!IsFile(current))
        return {};
    const std::string target = ThemeFolder(kind) + NamesOf(kind).listFile;
    std::error_code ec;
    if (fs::exists(target, ec) && !ListMayBeWritten(target))
        return {};
    std::vector<std::string> names;
    for (std::size_t i = 0; i < tree.TopLevelCount(); ++i) {
        const ThemeNode* node = tree.TopLevel(i);
        // Document themes and themes whose file was missing have no mark and drop out.
        if (kind == ThemeKind::Values || node->ContentLoaded)
            names.push_back(node->Caption());
    }
    std::string text = ThemeListText(kind, names);
    // An unchanged list is left alone: no rewrite, no backup, no copy in the user's folder.
    if (ReadTextOrEmpty(current) == text)
        return {};
    const std::string path = PrepareThemeFileToWrite(kind, NamesOf(kind).listFile);
    if (path.empty())
        return {false, "Cannot write the theme list: its folder cannot be made"};
    return WriteFileSafely(path, text);
}

void WriteThemeLists(const ThemeTree& selectors, const ThemeTree& properties,
                     const ThemeTree& values, bool valueSetsRead) {
    // A chore at the end of the run: the first failure ends it without a word.
    if (!WriteThemeList(selectors, valueSetsRead).ok)
        return;
    if (!WriteThemeList(properties, valueSetsRead).ok)
        return;
    WriteThemeList(values, valueSetsRead);
}

} // namespace plimo
