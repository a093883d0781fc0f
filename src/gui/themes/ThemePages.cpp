/*
 * Builds the Selectors, Properties and Values pages on a given page control, each theme kind
 * getting a tree view with a ThemeItemDelegate over a ThemeTreeModel of the session's tree for
 * that kind. The Values page nests a second tab control holding the Sets tree and the color, file
 * and font pickers under a shared value bar. The Session is the shared state: model hooks route
 * check changes and caption edits to session commands, the view's current row sets the tree's
 * focused node, and page switches tell the session which page is showing. Pages, views and models
 * are stored in arrays indexed by ThemeKind, so the views must exist before FollowCurrentRows or
 * any accessor runs. The models are owned by this object and deleteModels releases them
 * separately.
 */
#include "gui/themes/ThemePages.h"

#include "core/app/Session.h"
#include "core/app/ThemeChecks.h"
#include "core/app/ThemeCommands.h"
#include "core/app/ThemeLoading.h"
#include "core/app/ValueBarEdits.h"
#include "gui/common/ActionRegistry.h"
#include "gui/common/IconLibrary.h"
#include "gui/common/TreeViewStyle.h"
#include "gui/dragdrop/TreeDragController.h"
#include "gui/pickers/ColorPage.h"
#include "gui/pickers/FilePage.h"
#include "gui/pickers/FontPage.h"
#include "gui/themes/ThemeItemDelegate.h"
#include "gui/themes/ThemeTreeModel.h"
#include "gui/themes/ValueToolBar.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QItemSelectionModel>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

namespace plimo {

namespace {

// What the widgets of each theme kind are called, in ThemeKind's order.
struct PageFacts {
    // Object name given to the tree view.
    const char* viewName;
    // Status tip of the view; an empty string means none is set.
    const char* hint;
    // Object name of the page widget holding the view.
    const char* pageName;
    // Tab caption; for the Values kind it labels the Sets tab inside the nested page control,
    // while the main tab is captioned Values.
    const char* caption;
};

// Indexed through Index(kind), so the rows must stay in ThemeKind's order.
constexpr PageFacts kPages[] = {
    {"SelectorTree", "Selector space for the active style", "SelectorTabSheet", "Selectors"},
    {"SpaceTree", "Property space for the active selector", "PropertyTabSheet", "Properties"},
    {"ValueTree", "", "SetsTabSheet", "Sets"},
};

} // namespace

ThemePages::ThemePages(Session& session, IconLibrary& icons, const ImageSource& imageOf,
                       QTabWidget* pages, QObject* parent)
    : QObject(parent), m_session(session), m_icons(icons), m_pageControl(pages) {
    // The Values page is built on its own below, because its tree sits inside a nested page
    // control.
    for (ThemeKind kind : {ThemeKind::Selectors, ThemeKind::Properties}) {
        m_pages[Index(kind)] = BuildTreePage(kind, imageOf);
        pages->addTab(m_pages[Index(kind)], QString::fromLatin1(kPages[Index(kind)].caption));
    }
    m_pages[Index(ThemeKind::Values)] = BuildValuePage(imageOf);
    pages->addTab(m_pages[Index(ThemeKind::Values)], QStringLiteral("Values"));
    // Runs after all three pages are built because it connects every view's selection model, and
    // each view has one only once its model is set.
    FollowCurrentRows();

    // Showing the page locates the active item first; the button focuses the first theme
    // only when that left nothing focused.
    connect(m_valueBar, &ValueToolBar::selectorsRequested, this, [this] {
        m_pageControl->setCurrentIndex(0);
        SelectorToolButtonClick(m_session);
        showPage(ThemeKind::Selectors);
    });
    connect(m_valueBar, &ValueToolBar::propertiesRequested, this, [this] {
        m_pageControl->setCurrentIndex(1);
        PropertyToolButtonClick(m_session);
        showPage(ThemeKind::Properties);
    });
    connect(m_valueBar, &ValueToolBar::message, this, &ThemePages::message);
}

// The page is created without a parent; the tab control it is added to takes it over.
QWidget* ThemePages::BuildTreePage(ThemeKind kind, const ImageSource& imageOf) {
    const PageFacts& facts = kPages[Index(kind)];
    auto* page = new QWidget;
    page->setObjectName(QString::fromLatin1(facts.pageName));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    QTreeView* view = NewTreeView(page, QString::fromLatin1(facts.viewName));
    // An empty hint, as for the Sets tree, leaves the status tip unset.
    if (*facts.hint)
        view->setStatusTip(QString::fromLatin1(facts.hint));
    layout->addWidget(view);
    // The model is parented to this object, not to the view, so it outlives the view until
    // deleteModels or this object's destruction.
    auto* model = new ThemeTreeModel(m_session.TreeOf(kind), this);
    model->setIconLookup(&m_icons);
    // The model's check requests go to the session command, and its result is handed back to the
    // model.
    model->setCheckHook([this, kind](ThemeNode* node, CheckState state) {
        return CheckThemeNode(m_session, kind, node, state);
    });
    model->setCaptionHook([this, kind](ThemeNode* node, const std::string& text) {
        // The session is told whether the caption really changed, so an unchanged edit can be told
        // apart.
        EndCaptionEdit(m_session, kind, node, text, text != node->Caption());
    });
    auto* delegate = new ThemeItemDelegate(kind, view);
    delegate->setImageSource(imageOf);
    view->setItemDelegate(delegate);
    view->setModel(model);
    // Stored by kind so that view(), model() and FollowCurrentRows can reach them.
    m_views[Index(kind)] = view;
    m_models[Index(kind)] = model;
    return page;
}

QWidget* ThemePages::BuildValuePage(const ImageSource& imageOf) {
    auto* valuePage = new QWidget(m_pageControl);
    valuePage->setObjectName(QStringLiteral("ValueTabSheet"));
    auto* layout = new QVBoxLayout(valuePage);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_valueBar = new ValueToolBar(m_session, valuePage);
    m_valueBar->setImageSource(
        imageOf, [this, imageOf] { return imageOf(m_icons.IconIndexOf("property")); });
    layout->addWidget(m_valueBar);
    m_valuesPages = new QTabWidget(valuePage);
    m_valuesPages->setObjectName(QStringLiteral("ValuesPageControl"));
    m_valuesPages->addTab(BuildTreePage(ThemeKind::Values, imageOf),
                          QString::fromLatin1(kPages[Index(ThemeKind::Values)].caption));
    m_colorPage = new ColorPage(m_session, m_icons, imageOf, m_valueBar, m_valuesPages);
    m_valuesPages->addTab(m_colorPage, QStringLiteral("Colors"));
    // Index 1 is the color page because it is the second tab added.
    m_valuesPages->setTabToolTip(1, QStringLiteral("Color Values"));
    connect(m_colorPage, &ColorPage::message, this, &ThemePages::message);
    m_filePage = new FilePage(m_session, m_valueBar, m_valuesPages);
    m_valuesPages->addTab(m_filePage, QStringLiteral("Files"));
    m_valuesPages->setTabToolTip(m_valuesPages->indexOf(m_filePage),
                                 QStringLiteral("File link values"));
    connect(m_filePage, &FilePage::message, this, &ThemePages::message);
    m_fontPage = new FontPage(m_session, m_icons, imageOf, m_valueBar, m_valuesPages);
    m_valuesPages->addTab(m_fontPage, QStringLiteral("Fonts"));
    m_valuesPages->setTabToolTip(m_valuesPages->indexOf(m_fontPage),
                                 QStringLiteral("Font set values"));
    // Connected only after all tabs exist, so adding the tabs above never calls SubPageShown.
    connect(m_valuesPages, &QTabWidget::currentChanged, this, [this] { SubPageShown(); });
    layout->addWidget(m_valuesPages);
    return valuePage;
}

void ThemePages::FollowCurrentRows() {
    // The theme trees' focused node follows the view's current row (copy, find next).
    for (ThemeKind kind : AllThemeKinds) {
        ThemeTreeModel* model = m_models[Index(kind)];
        connect(m_views[Index(kind)]->selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this, kind, model](const QModelIndex& current) {
                    // Each view's current row becomes the focused node of its own kind's tree in
                    // the session.
                    m_session.TreeOf(kind).SetFocused(model->nodeAt(current));
                });
    }
}

std::optional<ThemeKind> ThemePages::kindOfView(const QWidget* widget) const {
    // A null widget matches no view.
    for (ThemeKind kind : AllThemeKinds)
        if (widget && widget == m_views[Index(kind)])
            return kind;
    return std::nullopt;
}

void ThemePages::showPage(ThemeKind kind) {
    m_pageControl->setCurrentIndex(kind == ThemeKind::Selectors ? 0 : 1);
    QTreeView* view = m_views[Index(kind)];
    // When the tree has no focused node the view's current row is left as it is.
    if (ThemeNode* focused = m_session.TreeOf(kind).Focused())
        view->setCurrentIndex(m_models[Index(kind)]->index(focused));
    view->setFocus();
}

void ThemePages::showValueBox(ValueBox box) {
    if (box == ValueBox::None)
        return;
    // Change on a declaration opens the picker page the session chose for it (asked first:
    // showing the Values page puts the session on its current sub-page).
    const ValuesPage chosen = m_session.SubPage();
    m_pageControl->setCurrentWidget(page(ThemeKind::Values));
    // Sets, or any other choice, leaves the sub-page that is already current.
    if (chosen == ValuesPage::Colors)
        m_valuesPages->setCurrentWidget(m_colorPage);
    if (chosen == ValuesPage::Fonts)
        m_valuesPages->setCurrentWidget(m_fontPage);
    if (chosen == ValuesPage::Files)
        m_valuesPages->setCurrentWidget(m_filePage);
    m_valueBar->focusBox(box);
}

void ThemePages::SubPageShown() {
    // The picker pages announce themselves; any other sub-page means the Sets tree, which the
    // session is told directly.
    if (m_valuesPages->currentWidget() == m_colorPage)
        m_colorPage->pageShown();
    else if (m_valuesPages->currentWidget() == m_fontPage)
        m_fontPage->pageShown();
    else if (m_valuesPages->currentWidget() == m_filePage)
        m_filePage->pageShown();
    else
        m_session.SetSubPage(ValuesPage::Sets);
}

bool ThemePages::pageShown(MainPage page) {
    switch (page) {
    case MainPage::Selectors:
        ShowSelectorsPage(m_session);
        return true;
    case MainPage::Properties:
        ShowPropertiesPage(m_session);
        return true;
    case MainPage::Values:
        m_valueBar->refresh();
        // The session is put on the Sets page first, then the current picker page, if any,
        // announces itself.
        ShowSetsPage(m_session);
        if (m_valuesPages->currentWidget() == m_colorPage)
            m_colorPage->pageShown();
        if (m_valuesPages->currentWidget() == m_fontPage)
            m_fontPage->pageShown();
        if (m_valuesPages->currentWidget() == m_filePage)
            m_filePage->pageShown();
        return true;
    default:
        return false;
    }
}

void ThemePages::connectCaptionEditing(ActionRegistry& actions, QWidget* window) {
    // Enter edits the focused theme item's caption; it belongs to the theme trees only, so
    // that Enter keeps its meaning in edit boxes and the search box.
    QAction* editNode = actions.action("TreeEditNode");
    QAction* setFocus = actions.action("CSSSetFocus");
    for (QAction* local : {editNode, setFocus}) {
        // Taken off the window and limited to widgets holding them, the shortcuts fire only with
        // focus inside those widgets.
        window->removeAction(local);
        local->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    }
    // The focus action works anywhere inside the main page control.
    m_pageControl->addAction(setFocus);
    for (ThemeKind kind : AllThemeKinds) {
        QTreeView* treeView = view(kind);
        // With no edit triggers, caption editing starts only through the Enter action below.
        treeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
        treeView->addAction(editNode);
        // A double click in the Sets tree locates nothing.
        if (kind != ThemeKind::Values)
            connect(treeView, &QTreeView::doubleClicked, this,
                    [this, kind] { LocateThemeItem(m_session, kind); });
    }
    connect(editNode, &QAction::triggered, this, [this] {
        QWidget* focus = QApplication::focusWidget();
        for (ThemeKind kind : AllThemeKinds) {
            QTreeView* treeView = view(kind);
            // Focus on the view starts an edit of its current row; focus inside it, in the caption
            // editor, hands focus back to the view.
            if (focus == treeView) {
                if (treeView->currentIndex().isValid())
                    treeView->edit(treeView->currentIndex());
            } else if (focus && treeView->isAncestorOf(focus)) {
                // Enter in the caption editor ends the edit: the editor commits as it closes.
                treeView->setFocus();
            }
        }
    });
}

void ThemePages::addDragTrees(TreeDragController& drags) {
    for (ThemeKind kind : AllThemeKinds)
        drags.addThemeTree(kind, view(kind), model(kind));
    // The Files page only supplies dragged paths, taken from its focused entry when a drag starts.
    drags.addFileSource(m_filePage->view(), [this] { return m_filePage->focusedPath(); });
}

void ThemePages::deleteModels() {
    for (ThemeTreeModel*& model : m_models) {
        // Each slot is nulled after deletion, so model() returns null afterwards.
        delete model;
        model = nullptr;
    }
}

} // namespace plimo
