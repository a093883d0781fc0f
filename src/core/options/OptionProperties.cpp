/*
 * Builds, on first use, one static table that names every editable option and reaches into an
 * Options object through stored functions. Numeric properties read their field widened to a 64-bit
 * integer and write it back narrowed to the field's type; the fonts' names are the only text
 * properties. AddColor and AddFont share their lambdas between fields by capturing a pointer to
 * member, and the table's order is the order of the calls in MakeProperties.
 */
#include "core/options/OptionProperties.h"

#include "core/options/OptionNames.h"

namespace plimo {

namespace {

using Number = std::int64_t;

// The accessor slots start empty and only number and setNumber are filled here; the getter's
// result, whether an enumeration cast to int, a bool or an unsigned, becomes a 64-bit integer, so
// true reads as 1.
OptionProperty Numeric(std::string name, OptionKind kind, auto get, auto set,
                       std::span<const std::string_view> names = {}) {
    OptionProperty p{std::move(name), kind, names, {}, {}, {}, {}};
    p.number = [get](const Options& o) { return Number(get(o)); };
    p.setNumber = set;
    return p;
}

void AddColor(std::vector<OptionProperty>& list, const char* name, Color OptColors::*field) {
    list.push_back(Numeric(
        std::string("Colors.") + name, OptionKind::Color,
        [field](const Options& o) { return o.Colors.*field; },
        [field](Options& o, Number v) { o.Colors.*field = Color(v); }));
}

void AddFont(std::vector<OptionProperty>& list, const char* name, FontOption OptFonts::*font) {
    // For CodeFont this gives Fonts.CodeFont.Charset, .Color, .Height, .Name, .Pitch and .Style,
    // six properties in that order.
    const std::string prefix = std::string("Fonts.") + name + ".";
    list.push_back(Numeric(
        prefix + "Charset", OptionKind::Charset,
        [font](const Options& o) { return (o.Fonts.*font).Charset; },
        [font](Options& o, Number v) { (o.Fonts.*font).Charset = int(v); }));
    list.push_back(Numeric(
        prefix + "Color", OptionKind::Color,
        [font](const Options& o) { return (o.Fonts.*font).FontColor; },
        [font](Options& o, Number v) { (o.Fonts.*font).FontColor = Color(v); }));
    list.push_back(Numeric(
        prefix + "Height", OptionKind::Integer,
        [font](const Options& o) { return (o.Fonts.*font).Height; },
        [font](Options& o, Number v) { (o.Fonts.*font).Height = int(v); }));
    OptionProperty fontName{prefix + "Name", OptionKind::String, {}, {}, {}, {}, {}};
    // The getter returns a reference into the Options object passed in, valid only while that
    // object lives.
    fontName.text = [font](const Options& o) -> const std::string& { return (o.Fonts.*font).Name; };
    fontName.setText = [font](Options& o, std::string v) { (o.Fonts.*font).Name = std::move(v); };
    list.push_back(std::move(fontName));
    list.push_back(Numeric(
        prefix + "Pitch", OptionKind::Enumeration,
        [font](const Options& o) { return int((o.Fonts.*font).Pitch); },
        [font](Options& o, Number v) { (o.Fonts.*font).Pitch = FontPitch(v); }, FontPitchNames()));
    // Style keeps its bits as an unsigned; bit i is named by FontStyleNames()[i].
    list.push_back(Numeric(
        prefix + "Style", OptionKind::FontStyle,
        [font](const Options& o) { return (o.Fonts.*font).Style; },
        [font](Options& o, Number v) { (o.Fonts.*font).Style = unsigned(v); }));
}

std::vector<OptionProperty> MakeProperties() {
    std::vector<OptionProperty> list;
    AddColor(list, "TextColor", &OptColors::TextColor);
    AddColor(list, "BackgroundColor", &OptColors::BackgroundColor);
    AddColor(list, "SelectorColor", &OptColors::SelectorColor);
    AddColor(list, "PropertyColor", &OptColors::PropertyColor);
    AddColor(list, "CommentColor", &OptColors::CommentColor);
    AddColor(list, "HintColor", &OptColors::HintColor);
    AddColor(list, "FocusedSelectionColor", &OptColors::FocusedSelectionColor);
    AddColor(list, "UnfocusedBorderColor", &OptColors::UnfocusedBorderColor);
    AddFont(list, "DefaultFont", &OptFonts::DefaultFont);
    AddFont(list, "CodeFont", &OptFonts::CodeFont);
    list.push_back(Numeric(
        "Trees.ButtonStyle", OptionKind::Enumeration,
        [](const Options& o) { return int(o.Trees.Buttons); },
        [](Options& o, Number v) { o.Trees.Buttons = ButtonStyle(v); }, ButtonStyleNames()));
    list.push_back(Numeric(
        "Trees.CheckImageKind", OptionKind::Enumeration,
        [](const Options& o) { return int(o.Trees.CheckImages); },
        [](Options& o, Number v) { o.Trees.CheckImages = CheckImageKind(v); },
        CheckImageKindNames()));
    list.push_back(Numeric(
        "Trees.NodeHeight", OptionKind::Unsigned,
        [](const Options& o) { return o.Trees.NodeHeight; },
        [](Options& o, Number v) { o.Trees.NodeHeight = std::uint32_t(v); }));
    list.push_back(Numeric(
        "Trees.Indent", OptionKind::Unsigned, [](const Options& o) { return o.Trees.Indent; },
        [](Options& o, Number v) { o.Trees.Indent = std::uint32_t(v); }));
    list.push_back(Numeric(
        "Trees.LineStyle", OptionKind::Enumeration,
        [](const Options& o) { return int(o.Trees.Lines); },
        [](Options& o, Number v) { o.Trees.Lines = LineStyle(v); }, LineStyleNames()));
    // Any nonzero number sets LineShow, so 2 written reads back as 1.
    list.push_back(Numeric(
        "Trees.LineShow", OptionKind::Boolean, [](const Options& o) { return o.Trees.LineShow; },
        [](Options& o, Number v) { o.Trees.LineShow = v != 0; }));
    return list;
}

} // namespace

const std::vector<OptionProperty>& OptionProperties() {
    // A function-local static is initialised once, thread-safely by the language's rule, and is
    // never changed afterwards, so pointers into it stay valid.
    static const std::vector<OptionProperty> properties = MakeProperties();
    return properties;
}

const OptionProperty* FindOptionProperty(std::string_view name) {
    // Exact, case-sensitive comparison of the full dotted name, such as "Trees.Indent"; an unknown
    // name gives nullptr.
    for (const OptionProperty& property : OptionProperties())
        if (property.name == name)
            return &property;
    return nullptr;
}

// Only the Pitch properties of the two fonts can be omitted, and value 0 is fpDefault, the first
// of FontPitchNames; every other property gives false.
bool OptionOmitted(const OptionProperty& property, const Options& options) {
    // A font's pitch is stored only when it differs from the default pitch.
    return property.name.ends_with(".Pitch") && property.number(options) == 0;
}

} // namespace plimo
