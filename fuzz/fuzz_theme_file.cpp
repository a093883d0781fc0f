// The theme file reader, on selector, property and value-set themes. Properties: a theme
// written and read again gives the same items; writing it again gives the same bytes.

#include "FuzzSupport.h"
#include "core/engine/StringUtils.h"
#include "core/themes/ThemeFiles.h"

#include <filesystem>

namespace {

using namespace plimo;

// The items a theme file holds: an item that names a value set gets its children from the
// set's own file, so they are never written with the theme and are left out here.
void Dump(ThemeKind kind, const ThemeNode* node, int depth, std::string& out) {
    node->ForEachChild([&](const ThemeNode* c) {
        out += std::string(std::size_t(depth) * 2, ' ') + std::to_string(int(c->Type)) + " [" +
               c->Caption() + "] {" + c->Data.Values + "}\n";
        if (kind == ThemeKind::Selectors || c->Data.Values.empty())
            Dump(kind, c, depth + 1, out);
    });
}

struct ReadTheme {
    ReadTheme(ThemeKind kind, const std::string& text) : tree(kind) {
        fuzz::RunFolder().Write(std::string(kFolders[int(kind)]) + "T.xml", text);
        theme = tree.AddChild(nullptr, SpaceData{-2, "T", ""}, CheckType::TriState);
        ReadThemeFile(tree, theme);
    }
    std::string Items() const {
        std::string out;
        Dump(tree.Kind(), theme, 0, out);
        return out;
    }
    std::string Written() const { return ThemeFileText(tree.Kind(), "T", theme, true); }

    static constexpr const char* kFolders[] = {"Themes/Selectors/", "Themes/Properties/",
                                               "Themes/Values/"};
    ThemeTree tree;
    ThemeNode* theme = nullptr;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool folderSet = (SetProgramFolder(fuzz::RunFolder().Path().string()), true);
    (void)folderSet;
    // Value sets that an earlier input left behind would be read too; each input starts bare.
    std::filesystem::remove_all(fuzz::RunFolder().Path() / "Themes");
    const fuzz::Settings settings = fuzz::TakeSettings(data, size);
    const ThemeKind kind = ThemeKind(settings.pick % 3);
    const ReadTheme first(kind, fuzz::Text(data, size));
    const std::string once = first.Written();
    const ReadTheme second(kind, once);
    if (first.Items() != second.Items())
        fuzz::Fail("the written theme reads back as other items", first.Items(), second.Items());
    if (second.Written() != once)
        fuzz::Fail("writing the theme again changed it", once, second.Written());
    return 0;
}
