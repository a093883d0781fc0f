/*
 * Parses one color TEXT and prints the form it was written in, then the color rewritten in the
 * form "--to" asks for (keyword by default).
 */
#include "CliSupport.h"
#include "Commands.h"
#include "core/engine/CSSColors.h"

#include <iostream>
#include <optional>

namespace plimo::cli {

namespace {

// Gives the first word of the output line; any form not listed prints "none".
std::string_view FormWord(ColorTextForm form) {
    switch (form) {
    case ColorTextForm::Keyword:
        return "keyword";
    case ColorTextForm::Hexadecimal:
        return "hexadecimal";
    case ColorTextForm::Decimal:
        return "decimal";
    case ColorTextForm::Percentage:
        return "percentage";
    case ColorTextForm::Function:
        return "function";
    default:
        return "none";
    }
}

// Any other value of to, which after RunColor's check can only be "keyword", goes through
// ColorToText with the hexadecimal form.
std::string Written(const ParsedColor& parsed, std::string_view to) {
    if (to == "hex")
        return ColorToHexadecimal(parsed.color, parsed.alpha);
    if (to == "decimal")
        return ColorToDecimal(parsed.color, parsed.alpha);
    if (to == "percentage")
        return ColorToPercentage(parsed.color, parsed.alpha);
    return ColorToText(parsed.color, ColorTextForm::Hexadecimal, false, parsed.alpha);
}

} // namespace

int RunColor(const std::vector<std::string>& args) {
    std::optional<std::string> text;
    std::string to = "keyword";
    // Options may come before or after TEXT; a second non-option argument is a usage failure, and
    // a repeated "--to" keeps its last value.
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--to") {
            if (i + 1 >= args.size())
                throw Failure{kUsage, "--to needs keyword, hex, decimal or percentage"};
            to = args[++i];
            if (to != "keyword" && to != "hex" && to != "decimal" && to != "percentage")
                throw Failure{kUsage, "--to takes keyword, hex, decimal or percentage"};
        } else if (!text) {
            text = args[i];
        } else {
            throw Failure{kUsage, "color takes one TEXT"};
        }
    }
    if (!text)
        throw Failure{kUsage, "color needs a TEXT"};
    // System colors stay unresolved while reading, as the project reads values.
    ParsedColor parsed = ParseColorText(*text, false, 0);
    // Only an unreadable TEXT gives the form None, so FormWord never prints "none" here.
    if (parsed.form == ColorTextForm::None)
        throw Failure{kUsage, "\"" + *text + "\" is not a color"};
    std::cout << FormWord(parsed.form) << ' ' << Written(parsed, to) << '\n';
    CheckStandardOutput();
    return kOk;
}

} // namespace plimo::cli
