#pragma once

#include "core/engine/CSSColors.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace plimo {

// The symbolic names the options file gives colors ("clWindowText", "clBlue") and font
// charsets ("DEFAULT_CHARSET"). Names compare without regard to ASCII case, as the file's
// readers always have.
std::optional<std::string_view> ColorSymbol(Color color);
std::optional<Color> ColorOfSymbol(std::string_view name);
std::optional<std::string_view> CharsetSymbol(int charset);
std::optional<int> CharsetOfSymbol(std::string_view name);

// The identifiers of the tree options' enumerations, in the order of their values.
std::span<const std::string_view> ButtonStyleNames();
std::span<const std::string_view> CheckImageKindNames();
std::span<const std::string_view> LineStyleNames();
std::span<const std::string_view> FontPitchNames();
// fsBold, fsItalic, fsUnderline, fsStrikeOut: bit i of a font style.
std::span<const std::string_view> FontStyleNames();

// An option's name as the Options window shows it: a blank before every upper-case letter
// that follows a lower-case one ("FocusedSelectionColor" is "Focused Selection Color").
std::string DisplayName(std::string_view name);

} // namespace plimo
