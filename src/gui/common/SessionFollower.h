#pragma once

#include "core/app/Session.h"

#include <QObject>
#include <functional>
#include <optional>
#include <string>

namespace plimo {

// The one place where the GUI listens to the core: it hears the project's events (the
// session's refresh requests among them) and re-emits them as Qt signals, in the order the widgets
// connected. It must go before the session it follows.
class SessionFollower : public QObject, private ProjectListener {
    Q_OBJECT
public:
    explicit SessionFollower(Session& session, QObject* parent = nullptr);
    ~SessionFollower() override;

    // Where a save of the focused file gets the code view's text from; no text by default.
    void setCodeTextSource(std::function<std::optional<std::string>(ProjectItem*)> source) {
        m_codeText = std::move(source);
    }

signals:
    // After every derivation of the active items.
    void activeItemsDerived();
    // The active file or its state changed (status bar, caption).
    void statusChanged();
    // A command changed what the previews and the code view show.
    void previewRefreshed();

private:
    void ActiveItemsDerived() override;
    void StatusChanged() override;
    void PreviewsRefreshed() override;
    std::optional<std::string> CodeViewTextFor(ProjectItem* item) override;

    Session& m_session;
    std::function<std::optional<std::string>(ProjectItem*)> m_codeText;
};

} // namespace plimo
