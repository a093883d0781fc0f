#pragma once

#include <optional>
#include <string>

namespace plimo {

class ProjectItem;
class XMLParser;

enum class ActiveRole { Directory, File, Document, Style, Selector, Property };

// What to do with a file that another program changed since it was read, when it is saved.
enum class ChangedFileAnswer { Overwrite, Reload, Cancel };

// The answer to the offer to save elsewhere a file that may not be written: the place the
// user chose, or none when they declined.
struct SaveElsewhereAnswer {
    std::optional<std::string> path;
};

// What the project tells the rest of the program. Listeners register with
// Project::AddListener and hear every event in the order they registered, so a new one
// never has to know about, or chain to, those before it.
class ProjectListener {
public:
    virtual ~ProjectListener() = default;

    // Each active item that changes, with its new value.
    virtual void ActiveChanged(ActiveRole, ProjectItem*) {}
    // After every derivation of the active items (the code view follows it).
    virtual void ActiveItemsDerived() {}
    virtual void StatusChanged() {}
    // Start tags of documents read from their files (the document selector themes).
    virtual void DocumentStartTag(ProjectItem* /*document*/, const XMLParser& /*tag*/) {}
    // The code view's text while it shows the given item on the active Code page; the first
    // listener that has one answers.
    virtual std::optional<std::string> CodeViewTextFor(ProjectItem*) { return std::nullopt; }
    // A message for the user (a failed save, a bad path).
    virtual void ErrorReported(const std::string& /*message*/) {}
    // A file to be saved was changed on disk since it was read: the question for the user;
    // the first listener that answers decides.
    virtual std::optional<ChangedFileAnswer> ChangedOnDisk(const std::string& /*question*/) {
        return std::nullopt;
    }
    // A file to be saved may not be written: the message for the user, who may choose another
    // place for its text; the first listener that answers decides.
    virtual std::optional<SaveElsewhereAnswer> SaveElsewhere(const std::string& /*message*/,
                                                             const std::string& /*path*/) {
        return std::nullopt;
    }
    // A command changed what the previews and the code view show.
    virtual void PreviewsRefreshed() {}
};

} // namespace plimo
