/*
 * Runs the tree command. A bare Project is set up for the whole-file layout, and errors are made
 * to count as failures. Then the shorthand options are read and the one FILE is opened. Its tree
 * is printed to standard output.
 */
#include "CliSupport.h"
#include "Commands.h"
#include "TreePrinter.h"
#include "core/project/Project.h"

#include <iostream>

namespace plimo::cli {

int RunTree(const std::vector<std::string>& args) {
    Project project;
    // The tree as read for the whole-file layout: shorthands split as the option says.
    project.Format().KeepLayout = false;
    // This is set before OpenFile, so errors met while loading already count as failures.
    ReportErrorsAsFailures(project);
    std::string file;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (ReadShorthandOption(args, i, project))
            continue;
        if (a.starts_with("-") && a != "-")
            throw Failure{kUsage, "unknown option " + a};
        else if (file.empty())
            file = a;
        else
            throw Failure{kUsage, "tree takes one FILE"};
    }
    // A missing FILE and a second FILE give the same message.
    if (file.empty())
        throw Failure{kUsage, "tree takes one FILE"};
    OpenFile(project, file);
    PrintTree(project.Tree(), std::cout);
    CheckStandardOutput();
    return kOk;
}

} // namespace plimo::cli
