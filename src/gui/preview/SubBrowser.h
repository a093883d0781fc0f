#pragma once

#include <QString>
#include <QWidget>
#include <string>

namespace plimo {

// A browser of a preview: it opens a page from disk and then replaces the page's preview
// style and its body's mark-up in place, without loading the page again. Texts given
// while the page loads wait for the load's end (only the last of each kind).
class SubBrowser : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    virtual void open(const QString& path) = 0;
    // True when applied at once; false when the text waits for the page.
    virtual bool setStyle(const std::string& text) = 0;
    virtual bool setBody(const std::string& text) = 0;

public slots:
    // Copies what the user selected in the page (the Copy action with the browser in focus).
    virtual void copy() {}

signals:
    // The page has loaded and what waited has been applied (ok: the page was found).
    void loaded(bool ok);
    // The engine behind the browser stopped for good; the place shows the notice instead.
    void engineFailed();
};

} // namespace plimo
