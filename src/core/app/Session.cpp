#include "core/app/Session.h"

#include "core/app/ThemeWiring.h"
#include "core/themes/ThemeSync.h"

namespace plimo {

namespace {

// The project's error messages and a save's questions reach the user through the
// session's user interface.
class ErrorsToUi : public ProjectListener {
public:
    explicit ErrorsToUi(SessionUi& ui) : m_ui(ui) {}
    void ErrorReported(const std::string& message) override { m_ui.ShowMessage(message); }
    std::optional<ChangedFileAnswer> ChangedOnDisk(const std::string& question) override {
        return m_ui.AskChangedOnDisk(question);
    }
    std::optional<SaveElsewhereAnswer> SaveElsewhere(const std::string& message,
                                                     const std::string& path) override {
        return m_ui.AskSaveElsewhere(message, path);
    }

private:
    SessionUi& m_ui;
};

} // namespace

Session::Session(SessionUi& ui) : m_ui(ui), m_errorListener(std::make_unique<ErrorsToUi>(ui)) {
    m_project.AddListener(m_errorListener.get());
    // The theme trees follow the project from the start.
    ConnectThemes(*this);
}

Session::~Session() = default;

void Session::KeepThemeWiring(std::unique_ptr<ThemeIndex> index,
                              std::unique_ptr<ProjectListener> listener) {
    m_themeIndex = std::move(index);
    m_themeListener = std::move(listener);
}

} // namespace plimo
