#pragma once

#include "core/code/SelectorPreview.h"

#include <QWidget>
#include <string>

class QComboBox;
class QToolBar;

namespace plimo {

class ActionRegistry;
class BrowserPlace;
class ProjectItem;
class Session;
class SessionFollower;

// The selector preview under the main page control: the active rule applied to a sample,
// rebuilt whenever the rule or its declarations change. While hidden it does nothing.
class SelectorPreviewPanel : public QWidget {
    Q_OBJECT
public:
    SelectorPreviewPanel(Session& session, SessionFollower& follower, ActionRegistry& actions,
                         QWidget* parent = nullptr);

    BrowserPlace* place() const { return m_place; }
    QComboBox* elementBox() const { return m_elements; }
    QComboBox* sampleBox() const { return m_samples; }
    QComboBox* browserBox() const { return m_browserBox; }
    const SelectorPreview& preview() const { return m_preview; }
    int toolBarHeight() const;

    // Shows or hides the panel; the first showing makes its browser.
    void showPreview(bool shown);
    void rebuildStyle();
    void rebuildBody();
    void fillElementChoices();

private:
    ProjectItem* rule() const;
    // The browser in use, made (and its page opened) on first need.
    void ensureBrowser();
    void switchBrowser();
    void followCore();
    QToolBar* buildToolBar(ActionRegistry& actions);

    Session& m_session;
    SelectorPreview m_preview;
    QString m_page;
    QToolBar* m_bar = nullptr;
    QComboBox* m_elements = nullptr;
    QComboBox* m_samples = nullptr;
    QComboBox* m_browserBox = nullptr;
    BrowserPlace* m_place = nullptr;
    // What the preview last showed, to tell a new rule or an edited selector.
    const ProjectItem* m_rule = nullptr;
    const ProjectItem* m_style = nullptr;
    std::string m_selector;
};

} // namespace plimo
