/*
 * Moves a style sheet's or document's inner style into a sheet of its own, saves both files and
 * prints the new sheet's name. The file is opened through a session whose user interface ends the
 * command with a file error on any message.
 */
#include "CliSupport.h"
#include "CliUi.h"
#include "Commands.h"
#include "core/app/CodeCommands.h"
#include "core/app/Session.h"
#include "core/project/FileCommands.h"
#include "core/project/ProjectPaths.h"

#include <iostream>

namespace plimo::cli {

namespace {

// The item kinds that count as inner style when found among the file's children.
constexpr KindSet InnerStyleKinds{ItemKind::Property, ItemKind::Selector, ItemKind::Media,
                                  ItemKind::Comment, ItemKind::AtRule};

// Looks only at the file's direct children; once one matches, found stays true.
bool HasInnerStyle(const ProjectItem* file) {
    bool found = false;
    file->ForEachChild([&](const ProjectItem* c) { found = found || c->IsKind(InnerStyleKinds); });
    return found;
}

} // namespace

int RunExtract(const std::vector<std::string>& args) {
    std::string path;
    for (const std::string& a : args) {
        // A lone "-" is taken as the FILE, not as an option.
        if (a.starts_with("-") && a != "-")
            throw Failure{kUsage, "unknown option " + a};
        if (!path.empty())
            throw Failure{kUsage, "extract takes one FILE"};
        path = a;
    }
    if (path.empty())
        throw Failure{kUsage, "extract needs a FILE"};
    CliUi ui(kFileError);
    Session session(ui);
    Project& project = session.GetProject();
    ProjectItem* item = OpenFile(project, path);
    if (!item->IsKind(DocumentKinds + KindSet{ItemKind::StyleSheet}))
        throw Failure{kUsage,
                      "cannot extract from \"" + path + "\": not a style sheet or document"};
    // An empty sheet and a link to it would be all that changed.
    if (!HasInnerStyle(item))
        throw Failure{kUsage, "\"" + path + "\" has no inner style to extract"};
    // ExcludeStyle is given only the session, so the file it works on is set by focusing it first.
    project.Focus(item);
    ProjectItem* sheet = ExcludeStyle(session);
    // The sheet first: the document never links a sheet that is not there.
    SaveFileItem(project, sheet, false);
    SaveFileItem(project, item, false);
    // The new sheet's name goes alone on its line, so a script can read it.
    std::cout << FileNameOf(sheet) << '\n';
    CheckStandardOutput();
    return kOk;
}

} // namespace plimo::cli
