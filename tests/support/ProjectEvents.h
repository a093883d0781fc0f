/*
 * Adapts the project listener interface to settable function members, so a test sets only the
 * handlers it needs. Each override calls its function when one is set and otherwise does nothing.
 * Registration happens in the constructor and removal in the destructor, and copying is deleted
 * because the project holds this object's address.
 */
#pragma once

#include "core/project/Project.h"

#include <functional>

namespace plimo {

// A project listener made of functions, for tests that watch one or two events. It
// listens from construction to destruction.
class ProjectEvents : public ProjectListener {
public:
    explicit ProjectEvents(Project& project) : m_project(project) { project.AddListener(this); }
    ~ProjectEvents() override { m_project.RemoveListener(this); }
    ProjectEvents(const ProjectEvents&) = delete;
    ProjectEvents& operator=(const ProjectEvents&) = delete;

    std::function<void(ActiveRole, ProjectItem*)> OnActiveChanged;
    std::function<void()> OnActiveItemsDerived;
    std::function<void()> OnStatusChanged;
    std::function<void(ProjectItem*, const XMLParser&)> OnDocumentStartTag;
    std::function<std::optional<std::string>(ProjectItem*)> CodeViewText;
    std::function<void(const std::string&)> ShowError;
    std::function<void()> OnPreviewsRefreshed;

    void ActiveChanged(ActiveRole role, ProjectItem* item) override {
        if (OnActiveChanged)
            OnActiveChanged(role, item);
    }
    void ActiveItemsDerived() override {
        if (OnActiveItemsDerived)
            OnActiveItemsDerived();
    }
    void StatusChanged() override {
        if (OnStatusChanged)
            OnStatusChanged();
    }
    void DocumentStartTag(ProjectItem* document, const XMLParser& tag) override {
        if (OnDocumentStartTag)
            OnDocumentStartTag(document, tag);
    }
    // With no function set it offers no text, returning an empty optional.
    std::optional<std::string> CodeViewTextFor(ProjectItem* item) override {
        return CodeViewText ? CodeViewText(item) : std::nullopt;
    }
    void ErrorReported(const std::string& message) override {
        if (ShowError)
            ShowError(message);
    }
    void PreviewsRefreshed() override {
        if (OnPreviewsRefreshed)
            OnPreviewsRefreshed();
    }

private:
    // The project must outlive this listener, since the destructor unregisters from it.
    Project& m_project;
};

} // namespace plimo
