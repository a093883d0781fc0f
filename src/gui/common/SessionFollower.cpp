/*
 * Registers with the session's project on construction and removes itself on destruction, turning
 * each listener call into the matching Qt signal.
 */
#include "gui/common/SessionFollower.h"

namespace plimo {

SessionFollower::SessionFollower(Session& session, QObject* parent)
    : QObject(parent), m_session(session) {
    session.GetProject().AddListener(this);
}

SessionFollower::~SessionFollower() {
    m_session.GetProject().RemoveListener(this);
}

void SessionFollower::ActiveItemsDerived() {
    emit activeItemsDerived();
}

void SessionFollower::PreviewsRefreshed() {
    emit previewRefreshed();
}

void SessionFollower::StatusChanged() {
    emit statusChanged();
}

std::optional<std::string> SessionFollower::CodeViewTextFor(ProjectItem* item) {
    // Without a source set, no text is offered.
    return m_codeText ? m_codeText(item) : std::nullopt;
}

} // namespace plimo
