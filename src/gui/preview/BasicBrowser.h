#pragma once

#include "gui/preview/SubBrowser.h"

#include <optional>
#include <string>

class QTextBrowser;

namespace plimo {

// The preview browser over Qt's own rich text: it knows a subset of CSS and shows a page
// only whole, so each new style or body rebuilds the page from the file's mark-up. It
// never loads in the background, so texts apply at once.
class BasicBrowser : public SubBrowser {
    Q_OBJECT
public:
    explicit BasicBrowser(QWidget* parent = nullptr);

    void open(const QString& path) override;
    bool setStyle(const std::string& text) override;
    bool setBody(const std::string& text) override;
    void copy() override;

    QTextBrowser* view() const { return m_view; }

private:
    void show();

    QTextBrowser* m_view;
    std::string m_page;
    std::optional<std::string> m_style;
    std::optional<std::string> m_body;
};

} // namespace plimo
