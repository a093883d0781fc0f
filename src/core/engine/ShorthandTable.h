#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace plimo {

// What each CSS shorthand sets in today's browsers: the longhands its grammar names and
// those it resets without a word of its own (border resets border-image, font resets
// font-kerning). The table is generated from published CSS data
// (tools/make-shorthand-table).

// The properties a shorthand sets directly, some of them shorthands themselves (font sets
// font-variant); empty for a name that is no shorthand. Names in any case.
std::span<const std::string_view> ShorthandMembers(std::string_view name);

bool IsShorthand(std::string_view name);

// Every longhand a shorthand sets, through shorthands of shorthands, each once; empty for
// a name that is no shorthand.
std::vector<std::string_view> ShorthandLonghands(std::string_view name);

// How many shorthands the table knows.
std::size_t ShorthandCount();

} // namespace plimo
