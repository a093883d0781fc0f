#pragma once

#include "core/app/Session.h"

#include <string>

namespace plimo {

// What the Files page does to the project.

// A declaration the Files page serves: "background-image", or a value that begins with url.
bool FitsFilesPage(const ProjectItem& declaration);
// Switching to the Files page focuses such a declaration of the focused rule (or the rule).
void FocusFileDeclaration(Session& session);

// The path the Files page shows for the focused project item: the file its url() names
// (isFile set), else the item's folder.
std::string FileTreeTarget(Session& session, bool& isFile);

// url("...") for a file, relative to the active style sheet (made first when there is none).
std::string FileUrlForActiveStyle(Session& session, const std::string& path);
// Checking a file: the rule is made first when there is none; the value box takes its url(),
// an empty property box "background-image" for a picture.
void SetFileAsValue(Session& session, const std::string& path);

// "Copy into CSS location": copies the file beside the active file, never over one that is
// there; with setAsValue the copy becomes the value. A refusal or failure is shown to the
// user; true when the file was copied.
bool CopyIntoCssLocation(Session& session, const std::string& source, bool setAsValue);

} // namespace plimo
