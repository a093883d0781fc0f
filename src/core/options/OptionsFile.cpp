/*
 * Loads and saves the options file and makes the store folders. LoadOptionsFile reads the file's
 * bytes with ReadWhole and hands them to ReadOptionsStream. When anything refuses, it puts the
 * defaults in force and removes the file. SaveOptionsFile makes the folder before writing the
 * stream through WriteFileSafely.
 */
#include "core/options/OptionsFile.h"

#include "core/options/OptionsStream.h"
#include "core/options/StoreFolders.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace plimo {

namespace fs = std::filesystem;

namespace {

// Returns false when the file cannot be opened or the read sets the bad bit; reaching end of file
// alone is not a failure.
bool ReadWhole(const std::string& path, std::string& data) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

} // namespace

OptionsLoad LoadOptionsFile(const std::string& path, Options& options, const Options& defaults) {
    OptionsLoad load;
    std::error_code error;
    // symlink_status counts a link whose target is gone as present. Such a link then fails
    // is_regular_file and is refused and removed, rather than being taken as a missing file.
    if (!fs::exists(fs::symlink_status(path, error))) {
        options = defaults;
        return load;
    }
    load.found = true;
    std::string data;
    OptionsStreamResult read;
    if (!fs::is_regular_file(path, error))
        read = {false, "it is not a file"};
    else if (!ReadWhole(path, data))
        read = {false, "it cannot be read"};
    else
        read = ReadOptionsStream(data, options);
    // On success the stream was read over the caller's options, so options the file leaves out
    // keep the values they already had, not the defaults.
    if (read.ok)
        return load;
    load.refused = true;
    load.error = read.error;
    options = defaults;
    // Only a file is removed: a folder standing under the file's name is left alone.
    if (!fs::is_directory(fs::symlink_status(path, error)))
        load.deleted = fs::remove(path, error);
    return load;
}

std::string MakeStoreFolder(const std::string& folder) {
    std::error_code error;
    // create_directories reports no error for a folder that already exists; the is_directory check
    // then catches a plain file standing under that name.
    fs::create_directories(folder, error);
    if (error || !fs::is_directory(folder, error))
        return "The folder \"" + folder + "\" cannot be made (" +
               (error ? error.message() : std::string("something else is there")) + ")";
    return {};
}

WriteResult SaveOptionsFile(const std::string& folder, const Options& options) {
    if (std::string problem = MakeStoreFolder(folder); !problem.empty())
        return {false, problem};
    return WriteFileSafely(StoreFile(folder, kOptionsFileName), WriteOptionsStream(options));
}

} // namespace plimo
