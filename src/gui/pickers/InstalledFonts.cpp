/*
 * Reads the installed fonts through fontconfig and folds every style of a family into one
 * FontFace. InstalledFonts lists all fonts with only the properties it needs and merges them by
 * lower-cased family name. For each family it settles the kind from a style's file format, the
 * fixed spacing and the symbol flag across all styles, and the character sets from the languages
 * covered; the generic family then comes from those flags and from fontconfig's configured
 * substitutes. GenericSampleFace asks fontconfig which face it would draw a generic name with.
 * Each fontconfig object is freed by a unique_ptr deleter or right after use.
 */
#include "gui/pickers/InstalledFonts.h"

#include "core/pickers/FontCharsets.h"
#include "core/pickers/FontKinds.h"

#include <fontconfig/fontconfig.h>
#include <map>
#include <memory>
#include <string>

namespace plimo {

namespace {

// Deleters that let unique_ptr free fontconfig patterns, object sets and font sets on every return
// path.
struct PatternFree {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct ObjectSetFree {
    void operator()(FcObjectSet* s) const { FcObjectSetDestroy(s); }
};
struct FontSetFree {
    void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};
using Pattern = std::unique_ptr<FcPattern, PatternFree>;

// Gives the first value of a string property, or an empty string when the pattern lacks it.
std::string StringOf(FcPattern* pattern, const char* object) {
    FcChar8* value = nullptr;
    if (FcPatternGetString(pattern, object, 0, &value) == FcResultMatch && value)
        return reinterpret_cast<const char*>(value);
    return {};
}

// FcLangSetGetLangs hands over a new string set, which is walked through a list and destroyed
// here; a pattern without a language set gives an empty list.
std::vector<std::string> LanguagesOf(FcPattern* pattern) {
    std::vector<std::string> languages;
    FcLangSet* set = nullptr;
    if (FcPatternGetLangSet(pattern, FC_LANG, 0, &set) != FcResultMatch || !set)
        return languages;
    FcStrSet* strings = FcLangSetGetLangs(set);
    if (FcStrList* list = FcStrListCreate(strings)) {
        while (FcChar8* language = FcStrListNext(list))
            languages.emplace_back(reinterpret_cast<const char*>(language));
        FcStrListDone(list);
    }
    FcStrSetDestroy(strings);
    return languages;
}

// The families fontconfig's configuration lists for a family name, in its order: the
// generic names among them ("serif", "monospace", ...) are its filing of the family.
std::vector<std::string> FilingOf(const std::string& family) {
    std::vector<std::string> families;
    Pattern pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    // FcConfigSubstitute with FcMatchPattern adds the configured fallback families to the pattern;
    // only the names GenericFamilyNamed accepts are kept, in the order found.
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(pattern.get(), FC_FAMILY, i, &name) == FcResultMatch; ++i)
        if (GenericFamilyNamed(reinterpret_cast<const char*>(name)))
            families.emplace_back(reinterpret_cast<const char*>(name));
    return families;
}

// What the styles of one family tell together.
struct Family {
    // typeSet becomes true once a Regular style has decided the kind; fixed starts true and stays
    // so only while every style is monospaced.
    FontFace face;
    bool typeSet = false;
    bool symbol = false;
    bool fixed = true;
};

} // namespace

std::vector<FontFace> InstalledFonts() {
    if (!FcInit())
        return {};
    // An empty pattern matches every font; the object set limits each result to the properties
    // read below.
    Pattern all(FcPatternCreate());
    std::unique_ptr<FcObjectSet, ObjectSetFree> objects(
        FcObjectSetBuild(FC_FAMILY, FC_STYLE, FC_SPACING, FC_FONTFORMAT, FC_OUTLINE, FC_SYMBOL,
                         FC_LANG, static_cast<char*>(nullptr)));
    std::unique_ptr<FcFontSet, FontSetFree> fonts(FcFontList(nullptr, all.get(), objects.get()));
    if (!fonts)
        return {};
    // Keyed by the name in lower case: a family's styles become one face, listed in the
    // order of the names so that the tree's build sees each name once.
    std::map<std::string, Family> families;
    for (int i = 0; i < fonts->nfont; ++i) {
        FcPattern* font = fonts->fonts[i];
        // The first family name is the one the font gives in its own default language.
        const std::string name = StringOf(font, FC_FAMILY);
        if (name.empty())
            continue;
        // For example, "DejaVu Sans" and "dejavu sans" share the key "dejavu sans", and the face
        // keeps the spelling seen first.
        std::string key = name;
        for (char& c : key)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        Family& family = families[key];
        if (family.face.Name.empty())
            family.face.Name = name;
        // A style that lacks these properties counts as an outline, non-symbol, proportional font.
        FcBool outline = FcTrue, symbol = FcFalse;
        FcPatternGetBool(font, FC_OUTLINE, 0, &outline);
        FcPatternGetBool(font, FC_SYMBOL, 0, &symbol);
        int spacing = FC_PROPORTIONAL;
        FcPatternGetInteger(font, FC_SPACING, 0, &spacing);
        // The regular style's file tells the family's kind when there is one.
        const bool regular = StringOf(font, FC_STYLE) == "Regular";
        // The first style seen sets the kind, and each later style overwrites it until a Regular
        // style appears; after that only another Regular does. A family without a Regular style
        // therefore takes the kind of its last listed style.
        if (!family.typeSet || regular) {
            family.face.Type = FontTypeOf(StringOf(font, FC_FONTFORMAT), outline);
            family.typeSet = regular;
        }
        family.symbol = family.symbol || symbol;
        // FC_CHARCELL lies above FC_MONO, while FC_DUAL and FC_PROPORTIONAL lie below it, so a
        // single dual or proportional style makes the whole family not fixed.
        family.fixed = family.fixed && spacing >= FC_MONO;
        // Character sets are gathered across all styles without repeats, then sorted once per
        // family below.
        for (int charset : CharsetsOfLanguages(LanguagesOf(font), symbol))
            if (std::find(family.face.Charsets.begin(), family.face.Charsets.end(), charset) ==
                family.face.Charsets.end())
                family.face.Charsets.push_back(charset);
    }
    std::vector<FontFace> faces;
    faces.reserve(families.size());
    // The map's order makes the result sorted by lower-cased name.
    for (auto& [key, family] : families) {
        std::sort(family.face.Charsets.begin(), family.face.Charsets.end());
        family.face.Family =
            GenericFamilyOf(family.symbol, family.fixed, FilingOf(family.face.Name));
        faces.push_back(std::move(family.face));
    }
    return faces;
}

QString GenericSampleFace(GenericFamily family) {
    // GenericFamilyNames is indexed by the enum's value.
    const std::string generic(GenericFamilyNames[std::size_t(family)]);
    if (!FcInit())
        return QString::fromStdString(generic);
    Pattern pattern(FcNameParse(reinterpret_cast<const FcChar8*>(generic.c_str())));
    if (!pattern)
        return QString::fromStdString(generic);
    // Both substitution steps run before FcFontMatch, as fontconfig needs for a complete match. A
    // failed start, parse or match, or a match without a family name, falls back to the generic
    // name.
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    Pattern match(FcFontMatch(nullptr, pattern.get(), &result));
    const std::string face = match ? StringOf(match.get(), FC_FAMILY) : std::string();
    return QString::fromStdString(face.empty() ? generic : face);
}

} // namespace plimo
