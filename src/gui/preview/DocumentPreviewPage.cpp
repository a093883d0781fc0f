/*
 * Keeps the "Preview" page showing either the default style page or the active document's file,
 * and keeps its browser in step with the session. followCore runs on each change of the active
 * items or of the "View Document" button. It works out the URL, enables the tool bar's controls
 * and compares the active directory, file and style with the ones it saw last. It then reloads the
 * page or only restyles it. reload, switchBrowser and refreshStyle do nothing while the page is
 * not the one shown; setActive(true) then opens whatever m_url holds by then. A browser made later
 * by the place reloads through browserMade.
 */
#include "gui/preview/DocumentPreviewPage.h"

#include "core/app/Session.h"
#include "core/code/PreviewTexts.h"
#include "core/engine/StringUtils.h"
#include "core/project/ProjectPaths.h"
#include "gui/common/ActionRegistry.h"
#include "gui/common/PathText.h"
#include "gui/common/SessionFollower.h"
#include "gui/preview/BrowserPlace.h"
#include "gui/preview/SubBrowser.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace plimo {

// m_url starts as the style page, so a reload before any followCore shows the default page;
// m_stylePage is declared before m_url, so it is set first.
DocumentPreviewPage::DocumentPreviewPage(Session& session, SessionFollower& follower,
                                         ActionRegistry& actions, QWidget* parent)
    : QWidget(parent), m_session(session), m_stylePage(PathText(ProgramPath("Preview/Style.html"))),
      m_url(m_stylePage) {
    setObjectName(QStringLiteral("PreviewTabSheet"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("PreviewBar"));
    bar->setIconSize(QSize(16, 16));
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_browserBox = NewBrowserChoice(bar, QStringLiteral("PreviewEx"));
    bar->addWidget(m_browserBox);
    if (QAction* reload = actions.action("ReloadPreview")) {
        bar->addAction(reload);
        connect(reload, &QAction::triggered, this, &DocumentPreviewPage::reload);
    }
    m_viewDocument = new QToolButton(bar);
    m_viewDocument->setObjectName(QStringLiteral("ViewDocumentTB"));
    m_viewDocument->setText(QStringLiteral("View Document"));
    m_viewDocument->setCheckable(true);
    // Stays off until followCore sees an active document.
    m_viewDocument->setEnabled(false);
    bar->addWidget(m_viewDocument);
    m_fileName = new QLineEdit(bar);
    m_fileName->setObjectName(QStringLiteral("MLFileEdit"));
    m_fileName->setReadOnly(true);
    m_fileName->setEnabled(false);
    // Its own width only: what the bar has over goes to no box, so that the buttons after
    // it stay in view.
    m_fileName->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    bar->addWidget(m_fileName);
    if (QAction* saveAll = actions.action("SavaAllAndReloadTB")) {
        m_saveAll = saveAll;
        // It saves and shows the active document, so it waits for "View Document".
        saveAll->setEnabled(false);
        bar->addAction(saveAll);
        // The project's own handler saves first: it was connected before this one.
        connect(saveAll, &QAction::triggered, this, &DocumentPreviewPage::reload);
    }
    if (QAction* fromBak = actions.action("ReloadFromBakCopy")) {
        bar->addAction(fromBak);
        // Its long caption would push it out of the bar; its icon and hint say it.
        if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(fromBak)))
            button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        connect(fromBak, &QAction::triggered, this, &DocumentPreviewPage::reload);
    }
    layout->addWidget(bar);
    m_place = new BrowserPlace(this);
    m_place->setObjectName(QStringLiteral("DocumentBrowser"));
    layout->addWidget(m_place, 1);

    // A new browser (or the notice standing in for one) opens the current URL and gets the style,
    // as a reload would.
    connect(m_place, &BrowserPlace::browserMade, this, &DocumentPreviewPage::reload);
    connect(m_browserBox, &QComboBox::currentIndexChanged, this,
            &DocumentPreviewPage::switchBrowser);
    // A toggle changes the URL workOutUrl gives, so followCore runs without waiting for the
    // session.
    connect(m_viewDocument, &QToolButton::toggled, this, [this] { followCore(false); });
    connect(&follower, &SessionFollower::activeItemsDerived, this, [this] { followCore(false); });
    connect(&follower, &SessionFollower::previewRefreshed, this,
            &DocumentPreviewPage::refreshStyle);
}

// While inactive, followCore still updates m_url but reload returns early; showing the page opens
// the URL stored by then.
void DocumentPreviewPage::setActive(bool active) {
    m_active = active;
    if (active)
        reload();
}

// The document's path only when "View Document" is checked and the active document has a file
// name; otherwise the style page. For example, a checked button with an unnamed document still
// gives the style page.
QString DocumentPreviewPage::workOutUrl() const {
    if (m_viewDocument->isChecked()) {
        const std::string path = FileNameOf(m_session.Active().Document, true);
        if (!path.empty())
            return PathText(path);
    }
    return m_stylePage;
}

void DocumentPreviewPage::reload() {
    if (!m_active)
        return;
    // With a browser, the URL is opened again and refreshStyle pushes the style if it is the style
    // page; with none, switchBrowser makes one first.
    if (SubBrowser* browser = m_place->current()) {
        browser->open(m_url);
        refreshStyle();
    } else {
        switchBrowser();
    }
}

void DocumentPreviewPage::switchBrowser() {
    if (!m_active)
        return;
    // The combo box decides the kind; the place shows that browser, making it on first need.
    m_place->choose(ChosenBrowser(m_browserBox));
    m_place->current()->open(m_url);
    refreshStyle();
}

void DocumentPreviewPage::refreshStyle() {
    // Only the style page gets the active style's rules; a document from disk keeps its own
    // styles.
    if (!m_active || m_url != m_stylePage)
        return;
    if (SubBrowser* browser = m_place->current())
        browser->setStyle(DocumentStyle(m_session.Active().Style));
}

void DocumentPreviewPage::followCore(bool force) {
    const ActiveItems& active = m_session.Active();
    m_viewDocument->setEnabled(active.Document != nullptr);
    const bool viewing = m_viewDocument->isChecked();
    m_fileName->setEnabled(viewing);
    if (m_saveAll)
        m_saveAll->setEnabled(viewing);
    m_fileName->setText(active.Document ? PathText(FileNameOf(active.Document, true)) : QString());

    const QString url = workOutUrl();
    // Items are compared by address, so a different item counts as a move even when the URL text
    // stays the same.
    const bool moved = active.Directory != m_directory || active.File != m_file;
    const bool restyle = active.Style != m_style;
    m_directory = active.Directory;
    m_file = active.File;
    m_style = active.Style;
    // For example, with the same URL and no move but a new style item, the page is not loaded
    // again; only the style is replaced.
    if (url != m_url || moved || force) {
        m_url = url;
        reload();
    } else if (restyle) {
        refreshStyle();
    }
}

} // namespace plimo
