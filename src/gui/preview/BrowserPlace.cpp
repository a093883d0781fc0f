/*
 * Holds the preview browsers in a stacked layout, making each kind once, on its first choice, and
 * showing the chosen one. A Chromium slot comes from the replaceable makeChromium factory. When
 * any browser reports a failed engine, its slot is swapped for a notice. NewBrowserChoice and
 * ChosenBrowser pair a combo box's rows with the browser kinds.
 */
#include "gui/preview/BrowserPlace.h"

#include "core/engine/StringUtils.h"
#include "gui/common/PathText.h"
#include "gui/preview/BasicBrowser.h"
#include "gui/preview/ChromiumBrowser.h"
#include "gui/preview/NoticeBrowser.h"
#include "gui/preview/WebEngineCheck.h"

#include <QComboBox>
#include <QIcon>
#include <QStackedLayout>

namespace plimo {

BrowserPlace::BrowserPlace(QWidget* parent) : QWidget(parent) {
    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);
    makeChromium = [](QWidget* parent) -> SubBrowser* {
        // An engine that cannot start would end the program: the notice says why instead.
        const QString trouble = WebEngineTrouble();
        if (!trouble.isEmpty())
            return new NoticeBrowser(parent, trouble);
        return new ChromiumBrowser(parent);
    };
}

// Returns true only when this call made the browser; later calls for the same kind reuse the slot.
// A missing factory, or one that gives null, leaves a NoticeBrowser in the slot.
bool BrowserPlace::choose(BrowserKind kind) {
    SubBrowser*& slot = m_browsers[Index(kind)];
    const bool made = !slot;
    if (made) {
        SubBrowser* browser = kind == BrowserKind::Basic ? new BasicBrowser(this) : nullptr;
        if (!browser)
            browser = makeChromium ? makeChromium(this) : nullptr;
        if (!browser)
            browser = new NoticeBrowser(this);
        slot = browser;
        m_stack->addWidget(browser);
        connect(browser, &SubBrowser::engineFailed, this,
                [this, browser] { engineFailed(browser); });
    }
    m_kind = kind;
    m_current = slot;
    m_stack->setCurrentWidget(slot);
    return made;
}

void BrowserPlace::engineFailed(SubBrowser* failed) {
    for (SubBrowser*& slot : m_browsers) {
        if (slot != failed)
            continue;
        // The notice is added and made current before the failed browser leaves the stack, so the
        // stack never falls back to another page. The failed browser is deleted later, after its
        // signal has returned.
        slot = new NoticeBrowser(this, QStringLiteral("its page process stopped."));
        m_stack->addWidget(slot);
        if (m_current == failed) {
            m_current = slot;
            m_stack->setCurrentWidget(slot);
        }
        m_stack->removeWidget(failed);
        failed->deleteLater();
        emit browserMade();
    }
}

QComboBox* NewBrowserChoice(QWidget* parent, const QString& objectName) {
    auto* box = new QComboBox(parent);
    box->setObjectName(objectName);
    // The row order matters: ChosenBrowser reads row 1 as Basic and every other row as Chromium.
    for (const char* name : {"Chromium", "Basic"})
        box->addItem(QIcon(PathText(ProgramPath(std::string("Icons/Browsers/") + name + ".ico"))),
                     QString::fromLatin1(name));
    box->setFocusPolicy(Qt::TabFocus);
    return box;
}

BrowserKind ChosenBrowser(const QComboBox* box) {
    return box->currentIndex() == 1 ? BrowserKind::Basic : BrowserKind::Chromium;
}

} // namespace plimo
