/*
 * Fits the previews into the main window in one constructor. It puts a vertical splitter where the
 * page control was in the outer splitter, with the page control above and the selector panel
 * below. It also adds the "Preview" tab, tells it whether it is shown, and shows or hides the
 * panel with the "ActionPreview" action.
 */
#include "gui/preview/Previews.h"

#include "core/app/Session.h"
#include "gui/common/ActionRegistry.h"
#include "gui/preview/BrowserPlace.h"
#include "gui/preview/DocumentPreviewPage.h"
#include "gui/preview/SelectorPreviewPanel.h"

#include <QAction>
#include <QSplitter>
#include <QTabWidget>
#include <algorithm>

namespace plimo {

namespace {

constexpr int kPanelHeight = 124;

} // namespace

Previews::Previews(Session& session, SessionFollower& follower, ActionRegistry& actions,
                   QSplitter* outer, QTabWidget* pages, QObject* parent)
    : QObject(parent) {
    auto* column = new QSplitter(Qt::Vertical);
    column->setObjectName(QStringLiteral("PreviewSplitter"));
    column->setChildrenCollapsible(false);
    // The column takes the page control's place in outer; adding pages to the column then moves
    // the page control into it.
    outer->replaceWidget(outer->indexOf(pages), column);
    column->addWidget(pages);
    m_panel = new SelectorPreviewPanel(session, follower, actions, column);
    column->addWidget(m_panel);
    // Extra height goes to the page control; the panel keeps its size when the window grows.
    column->setStretchFactor(0, 1);
    column->setStretchFactor(1, 0);

    m_page = new DocumentPreviewPage(session, follower, actions, pages);
    const int index = pages->addTab(m_page, QStringLiteral("Preview"));
    // On each tab change the page learns whether it is the one shown; choosing it also records
    // Preview as the session's page.
    QObject::connect(pages, &QTabWidget::currentChanged, m_page, [&session, this, index](int now) {
        if (now == index)
            session.SetPage(MainPage::Preview);
        m_page->setActive(now == index);
    });

    if (QAction* show = actions.action("ActionPreview")) {
        QObject::connect(show, &QAction::toggled, m_panel, [this, column](bool shown) {
            // Worked out before showPreview, which makes the browser; it is true only on the first
            // showing.
            const bool first = shown && !m_panel->place()->current();
            m_panel->showPreview(shown);
            // The browser gets its height under the tool bar; later the user's sizes stay.
            if (first) {
                // For example, a column 600 high with a 26-high tool bar gives the panel 150 and
                // the pages 450; max keeps the first size from going below zero.
                const int panel = kPanelHeight + m_panel->toolBarHeight();
                column->setSizes({std::max(0, column->height() - panel), panel});
            }
        });
    }
}

} // namespace plimo
