#include "CliSupport.h"

#include "core/engine/ShorthandMode.h"
#include "core/project/DocumentLoader.h"
#include "core/project/FileAdder.h"
#include "core/project/Project.h"

#include <filesystem>
#include <iostream>
#include <optional>
#include <vector>

namespace plimo::cli {

ProjectItem* OpenFile(Project& project, const std::string& path) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        throw Failure{kFileError, "\"" + path + "\" is a folder, not a file"};
    if (!std::filesystem::is_regular_file(path, ec))
        throw Failure{kFileError, "cannot read \"" + path + "\": no such file"};
    std::string absolute = std::filesystem::absolute(path, ec).string();
    std::vector<ProjectItem*> added = AddPaths(project, {absolute}, nullptr);
    if (added.empty())
        throw Failure{kFileError, "cannot open \"" + path + "\""};
    LoadFileItem(project, added.front());
    if (added.front()->Data.State != FileState::Loaded)
        throw Failure{kFileError, "cannot read \"" + path + "\""};
    return added.front();
}

namespace {

// Holds nothing, so one serves every project of the run.
class ErrorsAsFailures : public ProjectListener {
public:
    void ErrorReported(const std::string& message) override { throw Failure{kFileError, message}; }
};

} // namespace

void ReportErrorsAsFailures(Project& project) {
    static ErrorsAsFailures listener;
    project.AddListener(&listener);
}

void CheckStandardOutput() {
    std::cout.flush();
    if (!std::cout)
        throw Failure{kFileError, "cannot write to standard output"};
}

bool ReadShorthandOption(const std::vector<std::string>& args, std::size_t& i, Project& project) {
    if (args[i] == "--keep-shorthands") {
        project.SetShorthands(ShorthandMode::Keep);
        return true;
    }
    if (args[i] != "--shorthands")
        return false;
    const char* usage = "--shorthands takes lossless, always or keep";
    if (i + 1 >= args.size())
        throw Failure{kUsage, usage};
    std::optional<ShorthandMode> mode = ShorthandModeNamed(args[++i]);
    if (!mode)
        throw Failure{kUsage, usage};
    project.SetShorthands(*mode);
    return true;
}

} // namespace plimo::cli
