#pragma once

#include "core/options/Options.h"

#include <string>
#include <string_view>

namespace plimo {

// "Options.bin": the options as a binary component stream. The signature "TPF0", the class
// name "TOptions", an empty component name, every option as name, type byte and value in
// the file's order, and two zero bytes ending the properties and the (empty) children.
// Integers take the smallest width that holds them; colors and charsets with a symbolic
// name are written as that identifier.
std::string WriteOptionsStream(const Options& options);

struct OptionsStreamResult {
    bool ok = true;
    std::string error; // why the stream was refused, naming the byte where it went wrong
};

// Reads a stream over options: the options it names change, the others keep their values.
// Integers of any width are read, colors and charsets as a name or a number; an option this
// program does not know is stepped over. A stream that is cut short, holds a value of the
// wrong kind or a name out of its list is refused whole, and options stay as they were.
// No length or count reads past the end of data.
OptionsStreamResult ReadOptionsStream(std::string_view data, Options& options);

// One line per option, "Name = value", in the stream's order: colors and charsets as the
// stream would write them, strings in double quotes, styles as [fsBold, fsItalic].
std::string OptionsListing(const Options& options);

} // namespace plimo
