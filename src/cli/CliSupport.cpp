/*
 * Carries out the steps that several commands share: opening a file through the project, turning
 * reported errors into Failure exceptions, reading the shorthand and destination options, and
 * writing a resulting text. OpenFile records the stamp of the file as read, keyed by the path
 * string it was given. WriteText looks the stamp up by the string it is passed, so an in-place
 * write checks for outside changes only when it gets the same path that OpenFile got. Every
 * problem is thrown as a Failure carrying the exit status the command ends with.
 */
#include "CliSupport.h"

#include "core/engine/ShorthandMode.h"
#include "core/project/DocumentLoader.h"
#include "core/project/FileAdder.h"
#include "core/project/Project.h"
#include "core/project/ProjectPaths.h"
#include "core/project/ReadStamps.h"
#include "core/project/SafeFile.h"

#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <vector>

namespace plimo::cli {

namespace {

// The files the command read, as they were then, by the path it was given: a text written
// back in place must not replace a change another program made meanwhile.
std::map<std::string, FileStamp>& OpenedFiles() {
    static std::map<std::string, FileStamp> opened;
    return opened;
}

} // namespace

// The folder test comes first so that a folder gets its own message; both tests report errors
// through ec instead of throwing, and a failed test counts as false.
ProjectItem* OpenFile(Project& project, const std::string& path) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        throw Failure{kFileError, "\"" + path + "\" is a folder, not a file"};
    if (!std::filesystem::is_regular_file(path, ec))
        throw Failure{kFileError, "cannot read \"" + path + "\": no such file"};
    // The project gets the absolute form, while the stamp below is keyed by the path exactly as
    // given.
    std::string absolute = std::filesystem::absolute(path, ec).string();
    std::vector<ProjectItem*> added = AddPaths(project, {absolute}, nullptr);
    if (added.empty())
        throw Failure{kFileError, "cannot open \"" + path + "\""};
    // Loading reports failure only through the item's state, so the state is checked rather than a
    // return value.
    LoadFileItem(project, added.front());
    if (added.front()->Data.State != FileState::Loaded)
        throw Failure{kFileError, "cannot read \"" + path + "\""};
    // With no stamp nothing is recorded, and a later in-place write of this path passes no
    // expected stamp.
    if (std::optional<FileStamp> stamp = StampAsRead(project, FileNameOf(added.front())))
        OpenedFiles()[path] = *stamp;
    return added.front();
}

namespace {

// Holds nothing, so one serves every project of the run.
class ErrorsAsFailures : public ProjectListener {
public:
    // The throw unwinds out of whatever project call reported the error, up to the command's
    // caller.
    void ErrorReported(const std::string& message) override { throw Failure{kFileError, message}; }
};

} // namespace

void ReportErrorsAsFailures(Project& project) {
    // Static, so the listener outlives every project that keeps a pointer to it.
    static ErrorsAsFailures listener;
    project.AddListener(&listener);
}

void CheckStandardOutput() {
    // Flushing first makes a write error of buffered output show in the stream state tested next.
    std::cout.flush();
    if (!std::cout)
        throw Failure{kFileError, "cannot write to standard output"};
}

// args[i] must exist; on a match, i is left on the last argument used, and the caller's loop steps
// past it.
bool ReadShorthandOption(const std::vector<std::string>& args, std::size_t& i, Project& project) {
    if (args[i] == "--keep-shorthands") {
        project.SetShorthands(ShorthandMode::Keep);
        return true;
    }
    if (args[i] != "--shorthands")
        return false;
    const char* usage = "--shorthands takes lossless, always or keep";
    // Checked before ++i, so a trailing "--shorthands" cannot read past args.
    if (i + 1 >= args.size())
        throw Failure{kUsage, usage};
    // The value is consumed even when it names no mode, but the command fails then anyway.
    std::optional<ShorthandMode> mode = ShorthandModeNamed(args[++i]);
    if (!mode)
        throw Failure{kUsage, usage};
    project.SetShorthands(*mode);
    return true;
}

bool ReadDestinationOption(const std::vector<std::string>& args, std::size_t& i,
                           TextDestination& destination) {
    if (args[i] == "--in-place") {
        destination.inPlace = true;
        return true;
    }
    if (args[i] != "-o")
        return false;
    // Checked before ++i, so a trailing "-o" cannot read past args.
    if (i + 1 >= args.size())
        throw Failure{kUsage, "-o needs a value"};
    destination.out = args[++i];
    return true;
}

void CheckDestination(const TextDestination& destination) {
    if (destination.out && destination.inPlace)
        throw Failure{kUsage, "-o and --in-place exclude each other"};
}

void WriteText(const TextDestination& destination, const std::string& file,
               const std::string& text) {
    // Neither option given: the text goes to standard output.
    if (!destination.out && !destination.inPlace) {
        std::cout.write(text.data(), std::streamsize(text.size()));
        CheckStandardOutput();
        return;
    }
    std::optional<FileStamp> expected;
    // Only an in-place write of a file that OpenFile stamped gets an expected stamp; with -o the
    // target is another file, so none is passed. For example, a file opened as "./a.css" but
    // written as "a.css" finds no entry.
    if (auto opened = OpenedFiles().find(file);
        destination.inPlace && opened != OpenedFiles().end())
        expected = opened->second;
    const WriteResult result = WriteFileSafely(
        destination.inPlace ? file : *destination.out, [&](const TextSink& sink) { sink(text); },
        expected);
    if (!result.ok)
        throw Failure{kFileError, result.error};
}

} // namespace plimo::cli
