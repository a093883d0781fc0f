/*
 * Reads the topics file into a number-to-topic map, then gives each widget whose object name the
 * table lists the rich text of its topic. The same object filters those widgets' events, catching
 * the pop-up's link click and re-emitting it as linkActivated. AttachWhatsThisTopics runs the
 * chain: it loads from the help folder, applies to the window, routes links to the help window,
 * and adds the mode's action to the tool bar and the Help menu.
 */
#include "gui/shell/WhatsThisTopics.h"

#include "gui/shell/HelpWindow.h"

#include <QAction>
#include <QEvent>
#include <QFile>
#include <QList>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QToolBar>
#include <QWhatsThis>
#include <QWhatsThisClickedEvent>
#include <QWidget>

namespace plimo {

namespace {

constexpr HelpNumber kHelpNumbers[] = {
    {"MainForm", 1011},         {"CSSTree", 1012},         {"PropertyTabSheet", 1013},
    {"SelectorTabSheet", 1014}, {"PreviewPanel", 1015},    {"SetsTabSheet", 1016},
    {"MainToolBar", 1017},      {"StatusBar1", 1018},      {"PreviewTabSheet", 1019},
    {"ValueTabSheet", 1020},    {"MainPageControl", 1021}, {"SourceTabSheet", 1022},
    {"ColorsTabSheet", 1006},   {"FilesTabSheet", 1009},   {"FontsTabSheet", 1010},
};

// "1012 project-tree.html#tree The project tree: ..."
const QRegularExpression& TopicLine() {
    // A run of up to nine digits, so toInt cannot overflow, then blanks, a page ending in .htm or
    // .html with an optional #anchor, blanks, and text starting with a non-blank. "1012 a.html#x
    // Tree" gives 1012, "a.html#x" and "Tree". The pattern is built once and reused.
    static const QRegularExpression line(
        QStringLiteral(R"(^(\d{1,9})\s+([^\s#]+\.html?(?:#[^\s]*)?)\s+(\S.*)$)"));
    return line;
}

} // namespace

std::span<const HelpNumber> HelpNumbers() {
    return kHelpNumbers;
}

WhatsThisTopics::WhatsThisTopics(QObject* parent) : QObject(parent) {}

bool WhatsThisTopics::load(const QString& topicsFile) {
    QFile file(topicsFile);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // A file that opens but holds no valid line still returns true, with no topics added.
    parse(file.readAll());
    return true;
}

void WhatsThisTopics::parse(const QByteArray& text) {
    for (const QByteArray& raw : text.split('\n')) {
        // trimmed() also drops a trailing carriage return, so CRLF files parse the same.
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QRegularExpressionMatch match = TopicLine().match(line);
        if (!match.hasMatch())
            continue;
        // try_emplace leaves an existing entry alone, so the first line of a number wins.
        m_topics.try_emplace(match.captured(1).toInt(),
                             HelpTopic{match.captured(2), match.captured(3).trimmed()});
    }
}

const HelpTopic* WhatsThisTopics::topic(int number) const {
    const auto found = m_topics.find(number);
    // The pointer stays valid across later parse calls, as map insertions move no entries.
    return found == m_topics.end() ? nullptr : &found->second;
}

QString WhatsThisTopics::whatsThisText(const HelpTopic& topic) {
    // Both parts are escaped, so markup in the file shows as text and cannot break the link.
    return QStringLiteral("<p>%1</p><p><a href=\"%2\">More in the help</a></p>")
        .arg(topic.text.toHtmlEscaped(), topic.page.toHtmlEscaped());
}

int WhatsThisTopics::apply(QWidget* root) {
    if (!root)
        return 0;
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    int applied = 0;
    for (QWidget* widget : widgets) {
        for (const HelpNumber& entry : kHelpNumbers) {
            if (widget->objectName() != QLatin1String(entry.objectName))
                continue;
            if (const HelpTopic* found = topic(entry.number)) {
                widget->setWhatsThis(whatsThisText(*found));
                // The pop-up's link click is sent to the widget whose text it shows.
                widget->removeEventFilter(this);
                widget->installEventFilter(this);
                ++applied;
            }
        }
    }
    return applied;
}

bool WhatsThisTopics::eventFilter(QObject* watched, QEvent* event) {
    // The click is consumed here and the link's target is reported; the pop-up opens nothing
    // itself.
    if (event->type() == QEvent::WhatsThisClicked) {
        emit linkActivated(static_cast<QWhatsThisClickedEvent*>(event)->href());
        return true;
    }
    return QObject::eventFilter(watched, event);
}

QAction* NewWhatsThisAction(QObject* parent) {
    QAction* action = QWhatsThis::createAction(parent);
    action->setObjectName(QStringLiteral("WhatsThisAction"));
    action->setText(QStringLiteral("What's this?"));
    action->setToolTip(QStringLiteral("What's this?"));
    action->setStatusTip(QStringLiteral("Shows what a part of the window is for"));
    return action;
}

void AttachWhatsThisTopics(QMainWindow* window, QToolBar* toolBar) {
    auto* topics = new WhatsThisTopics(window);
    // The load result is not checked: with no file, apply sets no texts, but the action is still
    // added.
    topics->load(HelpWindow::defaultFolder() + QLatin1Char('/') +
                 QLatin1String(WhatsThisTopics::kFileName));
    topics->apply(window);
    QObject::connect(topics, &WhatsThisTopics::linkActivated, window,
                     [window](const QString& page) { HelpWindow::showTopic(window, page); });
    QAction* whatsThis = NewWhatsThisAction(window);
    toolBar->addAction(whatsThis);
    // Inserted before the menu's second action; with fewer than two actions, value(1) gives null
    // and insertAction appends at the end.
    if (QMenu* help = window->menuBar()->findChild<QMenu*>(QStringLiteral("HelpMenu")))
        help->insertAction(help->actions().value(1), whatsThis);
}

} // namespace plimo
