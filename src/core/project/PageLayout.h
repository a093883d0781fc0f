#pragma once

namespace plimo {

class Project;
class ProjectItem;

// Notes where the links and the inner style of a page just read stand in its source, so
// that a save edits them in place (with the setting to keep each file's layout). A page
// whose items do not stand one for one for its head's parts gets no layout.
void NotePageLayout(Project& project, ProjectItem* page);

} // namespace plimo
