#pragma once

#include <QWidget>
#include <array>
#include <functional>

class QComboBox;
class QStackedLayout;

namespace plimo {

class SubBrowser;

enum class BrowserKind { Chromium, Basic };

// The place of a preview's browser: at most one browser of each kind, made on first need
// and kept; the one in use is shown, the other hidden.
class BrowserPlace : public QWidget {
    Q_OBJECT
public:
    explicit BrowserPlace(QWidget* parent = nullptr);

    // Shows the browser of that kind; true when it was made just now (its page is to be
    // opened).
    bool choose(BrowserKind kind);
    SubBrowser* current() const { return m_current; }
    BrowserKind currentKind() const { return m_kind; }
    SubBrowser* browser(BrowserKind kind) const { return m_browsers[Index(kind)]; }

    // Makes the Chromium browser; the notice when Qt WebEngine cannot be had.
    std::function<SubBrowser*(QWidget*)> makeChromium;

signals:
    // The browser in use is a new one (made, or the notice standing in for a failed one):
    // its page is to be opened and its texts set.
    void browserMade();

private:
    static std::size_t Index(BrowserKind kind) { return std::size_t(kind); }
    void engineFailed(SubBrowser* failed);

    QStackedLayout* m_stack;
    std::array<SubBrowser*, 2> m_browsers{};
    SubBrowser* m_current = nullptr;
    BrowserKind m_kind = BrowserKind::Chromium;
};

// A browser choice box: "Chromium" and "Basic", with their icons.
QComboBox* NewBrowserChoice(QWidget* parent, const QString& objectName);
BrowserKind ChosenBrowser(const QComboBox* box);

} // namespace plimo
