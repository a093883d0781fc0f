#include "gui/shell/PageKeys.h"

#include "gui/common/ActionRegistry.h"

#include <QAction>
#include <QApplication>
#include <QTabWidget>

namespace plimo {

namespace {

void Step(QTabWidget* pages, int by) {
    const int count = pages->count();
    if (count == 0)
        return;
    int index = pages->currentIndex();
    // Hidden or disabled pages are passed over, as the tab bar's own keys do.
    for (int tries = 0; tries < count; ++tries) {
        index = (index + by + count) % count;
        if (pages->isTabEnabled(index) && pages->isTabVisible(index))
            break;
    }
    QWidget* focus = QApplication::focusWidget();
    const bool focusOnPage = focus && pages->isAncestorOf(focus);
    pages->setCurrentIndex(index);
    // A focus outside the pages (the project tree) stays where it is; one on the page left
    // goes to the first place of the page shown, so the next key lands there.
    if (!focusOnPage)
        return;
    QWidget* page = pages->currentWidget();
    for (QWidget* w = page ? page->nextInFocusChain() : nullptr; w && w != page;
         w = w->nextInFocusChain()) {
        if (page->isAncestorOf(w) && w->isVisibleTo(page) && w->isEnabled() &&
            (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

} // namespace

void ConnectPageKeys(ActionRegistry& actions, QTabWidget* pages) {
    if (QAction* next = actions.action("NextPage"))
        QObject::connect(next, &QAction::triggered, pages, [pages] { Step(pages, 1); });
    if (QAction* previous = actions.action("PreviousPage"))
        QObject::connect(previous, &QAction::triggered, pages, [pages] { Step(pages, -1); });
}

} // namespace plimo
