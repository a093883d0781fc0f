#pragma once

#include "core/options/Options.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace plimo {

// How a stored option is written and read.
enum class OptionKind {
    Color,    // a symbolic name when it has one, else an integer
    Charset,  // a symbolic name when it has one, else an integer
    Integer,  // signed
    Unsigned, // 0 .. 2^32-1
    String,
    Enumeration, // an identifier out of names
    Boolean,
    FontStyle, // a set of fsBold, fsItalic, fsUnderline, fsStrikeOut
};

// One stored option: its full name in the file ("Colors.TextColor",
// "Fonts.CodeFont.Height"), its kind and the way to its field. Numbers, enumerations (as
// their index), Booleans (0/1) and style sets go through number; strings through text.
struct OptionProperty {
    std::string name;
    OptionKind kind;
    std::span<const std::string_view> names; // an enumeration's identifiers
    std::function<std::int64_t(const Options&)> number;
    std::function<void(Options&, std::int64_t)> setNumber;
    std::function<const std::string&(const Options&)> text;
    std::function<void(Options&, std::string)> setText;
};

// Every stored option in the file's order. The fonts' Pitch is among them; it is written
// only when it is not the default pitch.
const std::vector<OptionProperty>& OptionProperties();
// The option of that full name (exact), or nullptr.
const OptionProperty* FindOptionProperty(std::string_view name);
// Whether the option is left out of a written file with these values.
bool OptionOmitted(const OptionProperty& property, const Options& options);

} // namespace plimo
