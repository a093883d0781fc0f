#pragma once

#include "core/code/CodeToolSettings.h"
#include "core/project/FormatSettings.h"

#include <string>
#include <string_view>
#include <vector>

namespace plimo {

// One option handed to Tidy by name, with its value as text.
struct TidyOption {
    std::string name;
    std::string value;
    // The value is "input-xml" as Tidy holds it once the options before were set.
    bool valueOfInputXml = false;
};

// The options of a clean-up run, in the order they are set. xmlKind: the focused document
// is an XML or SVG document. The text decides the character encoding Tidy reads and writes.
std::vector<TidyOption> TidyOptionTable(const CleanOptions& clean, const CodeToolSettings& tools,
                                        const FormatSettings& format, bool xmlKind,
                                        std::string_view text);

// Whether the bytes are well-formed UTF-8 (plain ASCII is).
bool IsUtf8(std::string_view text);

} // namespace plimo
