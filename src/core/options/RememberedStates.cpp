/*
 * Saves and restores the main window's switch and spin box states as XML. Each entry of the States
 * table pairs a name with a writer and a reader, which work through the pointers held in
 * RememberedStates. WriteStatesXml writes every entry in table order inside Options and MainForm.
 * ReadStatesXml walks the tags and hands each known element's text to its reader. A reader that
 * cannot parse its text leaves its setting as it was, so a damaged file costs only the values it
 * gets wrong.
 */
#include "core/options/RememberedStates.h"

#include "core/engine/StringUtils.h"
#include "core/engine/XMLParser.h"
#include "core/options/OptionsFile.h"
#include "core/options/StoreFolders.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

namespace plimo {

namespace {

// Upper bounds for the indent and wrap spin boxes when read back; a larger value is ignored.
constexpr int kMaxIndent = 32;
constexpr int kMaxWrapColumn = 1000;

// One stored state: how its text is made and how a text read sets it.
struct StoredState {
    std::string_view name;
    std::function<std::string(const RememberedStates&)> write;
    std::function<void(const RememberedStates&, std::string_view)> read;
};

std::string BooleanText(bool on) {
    return on ? "True" : "False";
}

// Trims and upper-cases, then takes TRUE, YES or Y as true and FALSE, NO or N as false. Anything
// else is nullopt, which the readers treat as leave unchanged.
std::optional<bool> BooleanOf(std::string_view text) {
    const std::string word = AsciiUpper(Trim(text));
    if (word == "TRUE" || word == "YES" || word == "Y")
        return true;
    if (word == "FALSE" || word == "NO" || word == "N")
        return false;
    return std::nullopt;
}

// The spin boxes' values: written as whole numbers, read from any decimal number within
// the box's range ("4", "4.0").
std::optional<int> WholeOf(std::string_view text, int high) {
    // The whole trimmed text must parse as a finite decimal. It is then rounded and kept only
    // within 0..high: "4.6" gives 5, while "33" against kMaxIndent gives nothing.
    const std::string trimmed = Trim(text);
    double value = 0;
    const char* end = trimmed.data() + trimmed.size();
    const auto [stop, error] = std::from_chars(trimmed.data(), end, value);
    if (trimmed.empty() || error != std::errc() || stop != end || !std::isfinite(value))
        return std::nullopt;
    const double rounded = std::round(value);
    if (rounded < 0 || rounded > high)
        return std::nullopt;
    return int(rounded);
}

// Binds a Boolean field of the tool settings through a member pointer. The reader writes through
// s.tools although s is const, because the const reference covers the pointer, not the settings it
// points to.
StoredState Check(std::string_view name, bool CodeToolSettings::*field) {
    return {name, [field](const RememberedStates& s) { return BooleanText(s.tools->*field); },
            [field](const RememberedStates& s, std::string_view text) {
                if (const auto on = BooleanOf(text))
                    s.tools->*field = *on;
            }};
}

StoredState FormatCheck(std::string_view name, bool FormatSettings::*field) {
    return {name, [field](const RememberedStates& s) { return BooleanText(s.format->*field); },
            [field](const RememberedStates& s, std::string_view text) {
                if (const auto on = BooleanOf(text))
                    s.format->*field = *on;
            }};
}

// A box's enabling follows its switch: it is written for readers that expect it and
// never read back.
StoredState Follows(std::string_view name, bool CodeToolSettings::*field) {
    return {name, [field](const RememberedStates& s) { return BooleanText(s.tools->*field); },
            [](const RememberedStates&, std::string_view) {}};
}

// Built once on first use. Its order is the order of the file, and readers find entries by element
// name, not by position.
const std::vector<StoredState>& States() {
    static const std::vector<StoredState> states = {
        Check("AutoSearch.Checked", &CodeToolSettings::AutoSearch),
        Check("AutoFill.Checked", &CodeToolSettings::AutoFill),
        Check("MatchCase.Checked", &CodeToolSettings::MatchCase),
        Check("WholeWord.Checked", &CodeToolSettings::WholeWord),
        FormatCheck("CompactModeTB.Down", &FormatSettings::CompactMode),
        Check("AutoIndent.Down", &CodeToolSettings::AutoIndent),
        Check("Indent.Checked", &CodeToolSettings::Indent),
        {"IndentSpinEdit.Value",
         [](const RememberedStates& s) { return std::to_string(s.format->IndentWidth); },
         [](const RememberedStates& s, std::string_view text) {
             if (const auto width = WholeOf(text, kMaxIndent))
                 s.format->IndentWidth = *width;
         }},
        Follows("IndentSpinEdit.Enabled", &CodeToolSettings::Indent),
        Check("Wrap.Checked", &CodeToolSettings::Wrap),
        {"WrapSpinEdit.Value",
         [](const RememberedStates& s) { return std::to_string(s.tools->WrapColumn); },
         [](const RememberedStates& s, std::string_view text) {
             if (const auto column = WholeOf(text, kMaxWrapColumn))
                 s.tools->WrapColumn = *column;
         }},
        Follows("WrapSpinEdit.Enabled", &CodeToolSettings::Wrap),
        Check("IndentAttrib.Down", &CodeToolSettings::IndentAttributes),
        Check("SpecialsSymbols.Checked", &CodeToolSettings::SpecialSymbols),
        Check("Gutter.Checked", &CodeToolSettings::Gutter),
        Check("WrapEditor.Checked", &CodeToolSettings::WrapEditor),
        // Beyond the sixteen: kept here so that they survive a restart.
        {"ShorthandMode",
         [](const RememberedStates& s) { return std::string(ShorthandModeName(*s.shorthands)); },
         [](const RememberedStates& s, std::string_view text) {
             // The name is trimmed and lower-cased before lookup, and an unknown mode keeps the
             // current one.
             if (const auto mode = ShorthandModeNamed(AsciiLower(Trim(text))))
                 *s.shorthands = *mode;
         }},
        FormatCheck("KeepFileLayout.Checked", &FormatSettings::KeepLayout),
    };
    return states;
}

// Element names hold no ".": it becomes "_", as does anything else a name cannot hold.
std::string ElementName(std::string_view name) {
    // Gives a state's element name: "AutoSearch.Checked" becomes AutoSearch_Checked, and every
    // character outside letters, digits, _ and - is replaced the same way.
    std::string element(name);
    for (char& c : element)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-'))
            c = '_';
    return element;
}

} // namespace

std::string WriteStatesXml(const RememberedStates& states) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Options>\n  <MainForm>\n";
    for (const StoredState& state : States()) {
        const std::string element = ElementName(state.name);
        // Each value goes through EncodeEntities, so text holding markup characters stays inside a
        // single element.
        xml += "    <" + element + ">" + XMLParser::EncodeEntities(state.write(states)) + "</" +
               element + ">\n";
    }
    xml += "  </MainForm>\n</Options>\n";
    return xml;
}

void ReadStatesXml(std::string_view xml, const RememberedStates& states) {
    XMLParser parser{std::string(xml)};
    // Where the parser stands: 0 outside, 1 in Options, 2 in MainForm, 3 in a state element.
    int depth = 0;
    int unknownDepth = 0; // elements this reader does not know, and what is inside them
    const StoredState* open = nullptr;
    std::string text;
    while (parser.Next()) {
        const TagKind kind = parser.Kind();
        if (kind != TagKind::Start && kind != TagKind::End && kind != TagKind::Empty)
            continue;
        const std::string name = parser.Name();
        // Inside an unknown element only start and end tags are counted, so its whole subtree is
        // skipped however deep it goes.
        if (unknownDepth > 0) {
            if (kind == TagKind::Start)
                ++unknownDepth;
            else if (kind == TagKind::End)
                --unknownDepth;
            continue;
        }
        if (kind == TagKind::End) {
            // The end of a state element hands its decoded text to the matching reader; an element
            // no state owns just closes.
            if (depth == 3 && open) {
                open->read(states, XMLParser::DecodeEntities(text));
                open = nullptr;
            }
            // Any end tag goes up one level whatever its name, and never below 0.
            depth = std::max(0, depth - 1);
            continue;
        }
        // A self-closing element carries no text, so it sets nothing and leaves the depth as it
        // was.
        if (kind == TagKind::Empty)
            continue;
        if (depth == 0 && SameText(name, "Options")) {
            depth = 1;
        } else if (depth == 1 && SameText(name, "MainForm")) {
            depth = 2;
        } else if (depth == 2) {
            // An element no state owns still enters depth 3 with open null, so its end tag keeps
            // the depth balanced and its text is dropped.
            open = nullptr;
            for (const StoredState& state : States())
                if (SameText(ElementName(state.name), name))
                    open = &state;
            depth = 3;
            text = parser.RawText();
        } else {
            // A root not named Options, a second level not named MainForm, or an element inside a
            // state element starts skipping.
            unknownDepth = 1;
        }
    }
}

void ReadStatesFile(const std::string& path, const RememberedStates& states) {
    ReadStatesXml(ReadFileText(path), states);
}

// Makes the folder first, so a states file can be written to a store that did not exist yet.
WriteResult WriteStatesFile(const std::string& folder, const RememberedStates& states) {
    if (std::string problem = MakeStoreFolder(folder); !problem.empty())
        return {false, problem};
    return WriteFileSafely(StoreFile(folder, kStatesFileName), WriteStatesXml(states));
}

} // namespace plimo
