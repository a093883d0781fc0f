/*
 * Either reads an options file and prints its listing, or writes the default options as a stream.
 * Checks on which arguments go together come before any file is touched.
 */
#include "CliSupport.h"
#include "Commands.h"
#include "core/options/OptionsStream.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>

namespace plimo::cli {

// Prints what an options file holds, or writes the default one. A file that cannot be read
// as options is only reported: the editor deletes such a file, the command line never does.
int RunOptions(const std::vector<std::string>& args) {
    std::optional<std::string> file;
    bool defaults = false;
    TextDestination destination;
    // Only the first argument not starting with "-" is the FILE; a lone "-" or a second FILE is a
    // usage failure, while an empty argument is taken as a FILE.
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--defaults")
            defaults = true;
        else if (ReadDestinationOption(args, i, destination))
            continue;
        else if (!file && (args[i].empty() || args[i][0] != '-'))
            file = args[i];
        else
            throw Failure{kUsage, "options takes one FILE, or --defaults with -o OUT"};
    }
    if (defaults) {
        if (file)
            throw Failure{kUsage, "--defaults takes no FILE"};
        if (destination.inPlace)
            throw Failure{kUsage, "--defaults writes to -o OUT or standard output"};
        // No file was opened, so the empty name finds no stamp; in-place was refused above, so the
        // text goes to -o OUT or standard output.
        WriteText(destination, "", WriteOptionsStream(DefaultOptions()));
        return kOk;
    }
    if (!file)
        throw Failure{kUsage, "options needs a FILE (or --defaults)"};
    if (destination.out || destination.inPlace)
        throw Failure{kUsage, "options FILE only prints"};
    // Binary mode keeps the bytes as stored, line ends included.
    std::ifstream in(*file, std::ios::binary);
    if (!in)
        throw Failure{kFileError, "cannot open \"" + *file + "\""};
    const std::string data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Reading to the end is expected to stop the iterators; only bad() marks a real read error.
    if (in.bad())
        throw Failure{kFileError, "cannot read \"" + *file + "\""};
    Options options = DefaultOptions();
    const OptionsStreamResult read = ReadOptionsStream(data, options);
    // The file is only reported, never changed or removed.
    if (!read.ok)
        throw Failure{kFileError, "\"" + *file + "\" is not an options file: " + read.error};
    std::cout << OptionsListing(options);
    CheckStandardOutput();
    return kOk;
}

} // namespace plimo::cli
