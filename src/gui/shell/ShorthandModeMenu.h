#pragma once

class QObject;

namespace plimo {

class ActionRegistry;
class Project;

// The three shorthand commands of the File menu: one is checked at a time, the one of the
// project's mode, and choosing one sets the project's mode. The mode counts from the next
// read (open, reload) on; what is already read stays as it is.
void ConnectShorthandModes(ActionRegistry& actions, Project& project, QObject* owner);

} // namespace plimo
