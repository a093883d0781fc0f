#include "core/app/Session.h"

namespace plimo {

Session::Session(SessionUi& ui) : m_ui(ui) {
    m_project.ShowError = [this](const std::string& message) { m_ui.ShowMessage(message); };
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
