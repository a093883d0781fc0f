#pragma once

#include "core/engine/CSSColors.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The kinds of value word the program knows (number, length, percent, real, url, color),
// the sample that stands for each in shorthand patterns, and stepping a value up or down.
namespace plimo {

struct CSSType {
    bool (*Check)(std::string_view);
    std::string_view Name;
    std::string_view Sample;
};

bool IsNumber(std::string_view text);
bool IsLength(std::string_view text);
bool IsPercent(std::string_view text);
bool IsReal(std::string_view text);
bool IsUrl(std::string_view text);
bool IsColor(std::string_view text);

// The six types in the order they are tested.
std::span<const CSSType> CSSTypeTable();
// The sample of the first type the trimmed value passes; "*" when none does.
std::string_view CSSTypeSample(std::string_view value);

struct StepResult {
    std::string text;                   // the stepped text (the input when nothing changed)
    bool changed = false;               // the text itself changed
    std::optional<Color> steppedColor;  // a color value stepped: whoever writes colors writes it
    std::uint8_t steppedAlpha = Opaque; // and its alpha, which the step keeps
    std::string error;                  // a number that cannot be stepped, for the user
};

// One step of the value box's arrows: delta is +1 (up) or -1 (down).
StepResult StepValueText(std::string_view text, int delta);
// The same, with a stepped color written back by the given writer (the hexadecimal form
// when there is none), alpha kept.
using ColorWriter = std::function<std::string(Color, std::uint8_t alpha)>;
StepResult StepValue(std::string_view text, int delta, const ColorWriter& writeColor = {});

} // namespace plimo
