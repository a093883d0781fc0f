#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <map>
#include <span>

class QAction;
class QMainWindow;
class QToolBar;
class QWidget;

namespace plimo {

// A pop-up topic of the "What's this?" mode: the page of the manual that tells more
// ("page.html#anchor") and the short text of the pop-up.
struct HelpTopic {
    QString page;
    QString text;
};

// The parts of the window that have a topic, by object name, with their help numbers.
struct HelpNumber {
    const char* objectName;
    int number;
};
std::span<const HelpNumber> HelpNumbers();

// The topics of the help folder's topics.txt, and their pop-up texts put on the widgets
// of a window. A click on the pop-up's link is reported as linkActivated(page), for the
// window to open the manual there.
class WhatsThisTopics : public QObject {
    Q_OBJECT
public:
    explicit WhatsThisTopics(QObject* parent = nullptr);

    // Reads the topic list; a missing file gives no topics.
    bool load(const QString& topicsFile);
    // One topic a line: the help number, the page, the text, separated by blanks. Lines
    // that do not have that form are skipped, and the first topic of a number counts.
    void parse(const QByteArray& text);

    const HelpTopic* topic(int number) const;
    std::size_t size() const { return m_topics.size(); }

    // The rich text of a topic's pop-up: the text and a link to its page.
    static QString whatsThisText(const HelpTopic& topic);
    // Gives every widget below root (root included) whose object name the table knows its
    // topic's text; names with no widget or no topic are passed over. Returns how many
    // widgets got a text.
    int apply(QWidget* root);

    static constexpr const char* kFileName = "topics.txt";

signals:
    void linkActivated(const QString& page);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::map<int, HelpTopic> m_topics;
};

// The action that switches the "What's this?" mode.
QAction* NewWhatsThisAction(QObject* parent);

// Gives the window's controls their topics from the help folder, links them to the help
// window, and puts the mode's action on the tool bar and into the Help menu.
void AttachWhatsThisTopics(QMainWindow* window, QToolBar* toolBar);

} // namespace plimo
