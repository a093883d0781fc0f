#pragma once

#include <QString>
#include <QWidget>

class QAction;
class QComboBox;
class QLineEdit;
class QToolButton;

namespace plimo {

class ActionRegistry;
class BrowserPlace;
class ProjectItem;
class Session;
class SessionFollower;

// The "Preview" page: the default page styled with the active style container's rules, or
// the active document as it lies on disk. It loads pages only while it is the page shown.
class DocumentPreviewPage : public QWidget {
    Q_OBJECT
public:
    DocumentPreviewPage(Session& session, SessionFollower& follower, ActionRegistry& actions,
                        QWidget* parent = nullptr);

    BrowserPlace* place() const { return m_place; }
    QComboBox* browserBox() const { return m_browserBox; }
    QToolButton* viewDocumentButton() const { return m_viewDocument; }
    const QString& documentUrl() const { return m_url; }

    // Whether the page is the one shown; set by the page control.
    void setActive(bool active);
    void reload();
    void refreshStyle();

private:
    QString workOutUrl() const;
    void switchBrowser();
    void followCore(bool force);

    Session& m_session;
    QString m_stylePage;
    QString m_url;
    bool m_active = false;
    QComboBox* m_browserBox = nullptr;
    QToolButton* m_viewDocument = nullptr;
    QLineEdit* m_fileName = nullptr;
    QAction* m_saveAll = nullptr;
    BrowserPlace* m_place = nullptr;
    const ProjectItem* m_directory = nullptr;
    const ProjectItem* m_file = nullptr;
    const ProjectItem* m_style = nullptr;
};

} // namespace plimo
