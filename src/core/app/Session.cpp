#include "core/app/Session.h"

#include "core/app/ThemeWiring.h"

namespace plimo {

Session::Session(SessionUi& ui) : m_ui(ui) {
    m_project.ShowError = [this](const std::string& message) { m_ui.ShowMessage(message); };
    // The theme trees follow the project from the start.
    ConnectThemes(*this);
}

ThemeTree& Session::TreeOf(ThemeKind kind) {
    switch (kind) {
    case ThemeKind::Selectors:
        return m_selectorTree;
    case ThemeKind::Properties:
        return m_spaceTree;
    default:
        return m_valueTree;
    }
}

} // namespace plimo
