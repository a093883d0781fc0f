/*
 * Shows the program's HTML help in a separate window with Back, Forward and Home actions, built
 * around a text browser whose own link handling is switched off. Each link and topic request goes
 * through followLink, which resolves it against the shown page. Anything outside the help folder's
 * HTML pages is handed to openExternal, and a missing folder or page is reported by a short
 * message in place of the page. The static show functions reuse one window per parent and raise it
 * before opening a page.
 */
#include "gui/shell/HelpWindow.h"

#include "core/engine/StringUtils.h"
#include "gui/common/PathText.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeySequence>
#include <QStyle>
#include <QTextBrowser>
#include <QToolBar>
#include <QVBoxLayout>

namespace plimo {

// The folder is kept absolute and cleaned, so that isHelpPage can compare cleaned page paths
// against it as a text prefix.
HelpWindow::HelpWindow(const QString& helpFolder, QWidget* parent)
    : QWidget(parent, Qt::Window),
      m_folder(QDir::cleanPath(QFileInfo(helpFolder).absoluteFilePath())) {
    setObjectName(QString::fromLatin1(kObjectName));
    setWindowTitle(QStringLiteral("Plimo CSS editor Help"));
    resize(760, 580);
    // External links open in the desktop's handler by default; if openExternal is emptied, such
    // links do nothing.
    openExternal = [](const QUrl& url) { QDesktopServices::openUrl(url); };

    auto* bar = new QToolBar(this);
    m_back = bar->addAction(style()->standardIcon(QStyle::SP_ArrowBack), QStringLiteral("Back"));
    m_forward =
        bar->addAction(style()->standardIcon(QStyle::SP_ArrowForward), QStringLiteral("Forward"));
    m_home = bar->addAction(style()->standardIcon(QStyle::SP_DirHomeIcon), QStringLiteral("Home"));
    m_back->setShortcut(QKeySequence::Back);
    m_forward->setShortcut(QKeySequence::Forward);
    m_home->setShortcut(QKeySequence(QStringLiteral("Alt+Home")));
    m_back->setEnabled(false);
    m_forward->setEnabled(false);
    // A window of its own closes by the keys every such window closes by; the editor's
    // window stays as it was.
    auto* close = new QAction(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("HelpClose"));
    close->setShortcuts({QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)});
    // WindowShortcut keeps Esc and Ctrl+W bound to this window only, and addAction makes the
    // shortcuts work with no menu or button showing the action.
    close->setShortcutContext(Qt::WindowShortcut);
    connect(close, &QAction::triggered, this, &QWidget::close);
    addAction(close);

    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("HelpBrowser"));
    // Every click comes to followLink, which decides between the help and the desktop.
    m_browser->setOpenLinks(false);
    m_browser->setOpenExternalLinks(false);
    // Resources named by relative paths are also looked up in the help folder.
    m_browser->setSearchPaths({m_folder});

    connect(m_back, &QAction::triggered, m_browser, &QTextBrowser::backward);
    connect(m_forward, &QAction::triggered, m_browser, &QTextBrowser::forward);
    connect(m_home, &QAction::triggered, this, &HelpWindow::openContents);
    // The browser's history drives whether Back and Forward are enabled.
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QAction::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QAction::setEnabled);
    connect(m_browser, &QTextBrowser::anchorClicked, this, &HelpWindow::followLink);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(m_browser);
}

QString HelpWindow::defaultFolder() {
    return PathText(ProgramPath("Help"));
}

HelpWindow* HelpWindow::instanceFor(QWidget* parent) {
    // Finds an existing window by object name among the parent's direct children, so repeated
    // calls reuse it; with no parent, each call makes a new window.
    HelpWindow* window = parent ? parent->findChild<HelpWindow*>(QString::fromLatin1(kObjectName),
                                                                 Qt::FindDirectChildrenOnly)
                                : nullptr;
    if (!window)
        window = new HelpWindow(defaultFolder(), parent);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

HelpWindow* HelpWindow::showContents(QWidget* parent) {
    HelpWindow* window = instanceFor(parent);
    window->openContents();
    return window;
}

HelpWindow* HelpWindow::showTopic(QWidget* parent, const QString& topic) {
    HelpWindow* window = instanceFor(parent);
    window->openTopic(topic);
    return window;
}

void HelpWindow::openContents() {
    openTopic(QString::fromLatin1(kContentsPage));
}

void HelpWindow::openTopic(const QString& topic) {
    const qsizetype hash = topic.indexOf(QLatin1Char('#'));
    const QString page = hash < 0 ? topic : topic.left(hash);
    QUrl url = QUrl::fromLocalFile(QDir(m_folder).filePath(page));
    // Example: "index.html#colors" opens index.html in the help folder at the anchor colors, while
    // a topic without # opens its page at the top.
    if (hash >= 0)
        url.setFragment(topic.mid(hash + 1));
    followLink(url);
}

bool HelpWindow::isHelpPage(const QUrl& url) const {
    if (!url.isLocalFile())
        return false;
    const QFileInfo file(url.toLocalFile());
    const QString suffix = file.suffix().toLower();
    // The trailing slash keeps a sibling folder with the same start, such as /x/Help2 next to
    // /x/Help, from passing.
    const QString folder = m_folder + QLatin1Char('/');
    return (suffix == QLatin1String("html") || suffix == QLatin1String("htm")) &&
           QDir::cleanPath(file.absoluteFilePath()).startsWith(folder);
}

void HelpWindow::followLink(const QUrl& link) {
    // Relative links are relative to the page shown, or to the help folder before any page.
    const QUrl base = m_browser->source().isEmpty()
                          ? QUrl::fromLocalFile(m_folder + QLatin1Char('/'))
                          : m_browser->source();
    const QUrl target = link.isRelative() ? base.resolved(link) : link;
    // A non-local link, or a local file that is outside the folder or is not HTML, goes to
    // openExternal.
    if (!isHelpPage(target)) {
        if (openExternal)
            openExternal(target);
        return;
    }
    // The folder is checked before the page, so a missing help folder gets one message naming the
    // folder rather than the page.
    if (!QFileInfo(m_folder).isDir()) {
        showMissing(QStringLiteral("The help files were not found in the folder \"%1\".")
                        .arg(QDir::toNativeSeparators(m_folder)));
        return;
    }
    if (!QFileInfo(target.toLocalFile()).isFile()) {
        showMissing(QStringLiteral("The help page \"%1\" was not found.")
                        .arg(QDir::toNativeSeparators(target.toLocalFile())));
        return;
    }
    m_browser->setSource(target);
}

void HelpWindow::showMissing(const QString& what) {
    // The text is escaped, so a path holding < or & shows literally instead of being read as
    // markup.
    m_browser->setHtml(QStringLiteral("<p>%1</p>").arg(what.toHtmlEscaped()));
}

} // namespace plimo
