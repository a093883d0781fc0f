#pragma once

#include "core/code/PendingTexts.h"
#include "gui/preview/SubBrowser.h"

class QWebEngineView;

namespace plimo {

// The preview browser over Qt WebEngine. The style and body texts reach the page as data
// (JSON string literals), never as script code, and our script runs in a world of its own,
// out of reach of the scripts of the page it previews.
class ChromiumBrowser : public SubBrowser {
    Q_OBJECT
public:
    explicit ChromiumBrowser(QWidget* parent = nullptr);

    void open(const QString& path) override;
    bool setStyle(const std::string& text) override;
    bool setBody(const std::string& text) override;
    void copy() override;

    QWebEngineView* view() const { return m_view; }
    bool loading() const { return m_texts.Loading(); }

private:
    void applyStyle(const std::string& text);
    void applyBody(const std::string& text);
    void loadFinished(bool ok);

    QWebEngineView* m_view;
    PendingTexts m_texts;
};

// Sets up what Qt WebEngine needs before the application object is made: shared OpenGL
// contexts, and (only when running as root, where Chromium refuses its sandbox) the
// sandbox switched off.
void PrepareWebEngine();

} // namespace plimo
