#pragma once

#include <QString>
#include <QUrl>
#include <QWidget>
#include <functional>

class QAction;
class QTextBrowser;

namespace plimo {

// The user manual: the HTML pages of the program's "Help" folder in a window of their
// own, beside the editor rather than in front of it. Links between the pages are followed
// inside; any other link goes to the desktop's browser, so no web page is ever shown here.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* kObjectName = "HelpWindow";

    // helpFolder holds index.html and the topic pages.
    explicit HelpWindow(const QString& helpFolder, QWidget* parent = nullptr);

    // The program's own help folder ("Help" in the program folder).
    static QString defaultFolder();
    // The one help window of parent (made on first use), shown and raised at the table of
    // contents or at a topic ("page.html#anchor").
    static HelpWindow* showContents(QWidget* parent);
    static HelpWindow* showTopic(QWidget* parent, const QString& topic);

    void openContents();
    // A page of the help folder, with or without "#anchor".
    void openTopic(const QString& topic);

    QTextBrowser* browser() const { return m_browser; }
    QString folder() const { return m_folder; }
    QAction* backAction() const { return m_back; }
    QAction* forwardAction() const { return m_forward; }
    QAction* homeAction() const { return m_home; }

    // Opens links that lead out of the help; the desktop's handler by default, replaceable
    // so that a test can see what would have been opened.
    std::function<void(const QUrl&)> openExternal;

    static constexpr const char* kContentsPage = "index.html";

private:
    static HelpWindow* instanceFor(QWidget* parent);
    void followLink(const QUrl& link);
    bool isHelpPage(const QUrl& url) const;
    void showMissing(const QString& what);

    QString m_folder;
    QTextBrowser* m_browser = nullptr;
    QAction* m_back = nullptr;
    QAction* m_forward = nullptr;
    QAction* m_home = nullptr;
};

} // namespace plimo
