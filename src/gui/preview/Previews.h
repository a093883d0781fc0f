#pragma once

#include <QObject>

class QSplitter;
class QTabWidget;

namespace plimo {

class ActionRegistry;
class DocumentPreviewPage;
class SelectorPreviewPanel;
class Session;
class SessionFollower;

// Puts the previews into the main window: the selector preview panel under the page
// control (with a splitter, shown by "Selector preview"), and the "Preview" page as the
// page control's last tab.
class Previews : public QObject {
    Q_OBJECT
public:
    // pages must be a widget of outer.
    Previews(Session& session, SessionFollower& follower, ActionRegistry& actions, QSplitter* outer,
             QTabWidget* pages, QObject* parent = nullptr);

    SelectorPreviewPanel* panel() const { return m_panel; }
    DocumentPreviewPage* page() const { return m_page; }

private:
    SelectorPreviewPanel* m_panel;
    DocumentPreviewPage* m_page;
};

} // namespace plimo
