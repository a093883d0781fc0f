/*
 * Previews the active rule on a sample in its own browser. Each tool bar control writes its choice
 * into m_preview.Choices and rebuilds the body; m_preview turns the choices and the active rule
 * into the body and style texts. followCore runs on session changes and records the rule, the
 * selector text and the style container even while hidden. It then refills the element choices and
 * rebuilds only what changed. Every rebuild returns at once while the panel is hidden, and
 * showPreview(true) refills and rebuilds everything. The browser is made on first need, and its
 * page is opened only when it is new.
 */
#include "gui/preview/SelectorPreviewPanel.h"

#include "core/app/Session.h"
#include "core/code/PreviewTexts.h"
#include "core/engine/StringUtils.h"
#include "core/project/ProjectItem.h"
#include "gui/common/ActionRegistry.h"
#include "gui/common/PathText.h"
#include "gui/common/SessionFollower.h"
#include "gui/common/TextCodec.h"
#include "gui/preview/BrowserPlace.h"
#include "gui/preview/SubBrowser.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QIcon>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolBar>
#include <QVBoxLayout>

namespace plimo {

namespace {

constexpr int kSampleListWidth = 300;

// The box's text as UTF-8 bytes, the form m_preview's choices hold.
std::string EditBytes(const QString& text) {
    return ToBytes(text, TextEncoding::Utf8);
}

} // namespace

SelectorPreviewPanel::SelectorPreviewPanel(Session& session, SessionFollower& follower,
                                           ActionRegistry& actions, QWidget* parent)
    : QWidget(parent), m_session(session), m_page(PathText(ProgramPath("Preview/Selector.html"))) {
    setObjectName(QStringLiteral("PreviewPanel"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_bar = buildToolBar(actions);
    layout->addWidget(m_bar);
    m_place = new BrowserPlace(this);
    m_place->setObjectName(QStringLiteral("SelectorBrowser"));
    layout->addWidget(m_place, 1);
    // A new browser opens the selector page, then gets body and style; texts given while it loads
    // wait for the load's end.
    connect(m_place, &BrowserPlace::browserMade, this, [this] {
        if (SubBrowser* browser = m_place->current())
            browser->open(m_page);
        rebuildBody();
        rebuildStyle();
    });
    connect(&follower, &SessionFollower::activeItemsDerived, this,
            &SelectorPreviewPanel::followCore);
    connect(&follower, &SessionFollower::previewRefreshed, this, &SelectorPreviewPanel::followCore);
    // Hidden until the "ActionPreview" action shows it through showPreview.
    setVisible(false);
}

QToolBar* SelectorPreviewPanel::buildToolBar(ActionRegistry& actions) {
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("PreviewToolBar"));
    bar->setStatusTip(QStringLiteral("Selector preview toolbar"));
    bar->setIconSize(QSize(16, 16));
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // One row per toggle: the action's id, the word for its tool button, and the choice it sets,
    // as a member pointer into SelectorPreviewChoices.
    const struct {
        const char* id;
        const char* text;
        bool SelectorPreviewChoices::*choice;
    } toggles[] = {{"BeforeAndAfterBlock", "Inblock", &SelectorPreviewChoices::BlockBoxes},
                   {"BeforeAndAfterText", "Intext", &SelectorPreviewChoices::TextBoxes},
                   {"HTMLStylePreview", nullptr, &SelectorPreviewChoices::HtmlStyle}};
    for (const auto& toggle : toggles) {
        QAction* action = actions.action(toggle.id);
        // An action the registry lacks is left out, and its choice keeps its default.
        if (!action)
            continue;
        // The tool buttons carry a word where the menus would have none.
        if (toggle.text)
            action->setIconText(QString::fromLatin1(toggle.text));
        bar->addAction(action);
        const auto choice = toggle.choice;
        // The choice starts from the action's checked state, so the preview matches the actions
        // before any toggle.
        m_preview.Choices.*choice = action->isChecked();
        connect(action, &QAction::toggled, this, [this, choice](bool checked) {
            m_preview.Choices.*choice = checked;
            rebuildBody();
        });
    }

    m_elements = new QComboBox(bar);
    m_elements->setObjectName(QStringLiteral("SelectorPreview"));
    m_elements->setMinimumContentsLength(8);
    m_elements->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    connect(m_elements, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        m_preview.Choices.Element = EditBytes(text);
        rebuildBody();
    });
    bar->addWidget(m_elements);

    m_samples = new QComboBox(bar);
    m_samples->setObjectName(QStringLiteral("ComboBoxDefine"));
    m_samples->setEditable(true);
    // Typed text becomes the sample but is not added to the list.
    m_samples->setInsertPolicy(QComboBox::NoInsert);
    for (const std::string& text : PreviewSampleTexts())
        m_samples->addItem(QString::fromStdString(text));
    m_samples->setMinimumContentsLength(16);
    m_samples->view()->setMinimumWidth(kSampleListWidth);
    // Set here directly: the first addItem showed the first sample before editTextChanged was
    // connected.
    m_preview.Choices.Sample = PreviewSampleTexts().front();
    connect(m_samples, &QComboBox::editTextChanged, this, [this](const QString& text) {
        m_preview.Choices.Sample = EditBytes(text);
        rebuildBody();
    });
    bar->addWidget(m_samples);

    m_browserBox = NewBrowserChoice(bar, QStringLiteral("PSelectorBrowser"));
    connect(m_browserBox, &QComboBox::currentIndexChanged, this,
            &SelectorPreviewPanel::switchBrowser);
    bar->addWidget(m_browserBox);
    return bar;
}

int SelectorPreviewPanel::toolBarHeight() const {
    return m_bar->sizeHint().height();
}

ProjectItem* SelectorPreviewPanel::rule() const {
    return m_session.Active().Selector;
}

void SelectorPreviewPanel::showPreview(bool shown) {
    setVisible(shown);
    if (!shown)
        return;
    // The browser exists before the box is reset, so the switch below finds a browser to show.
    ensureBrowser();
    // The first entry again, as a user's choice of it would.
    if (m_browserBox->currentIndex() != 0)
        m_browserBox->setCurrentIndex(0);
    fillElementChoices();
    rebuildBody();
    rebuildStyle();
}

void SelectorPreviewPanel::ensureBrowser() {
    if (m_place->current())
        return;
    // choose returns true only for a browser made just now; an existing one keeps its page.
    if (m_place->choose(ChosenBrowser(m_browserBox)))
        m_place->current()->open(m_page);
}

void SelectorPreviewPanel::switchBrowser() {
    if (!isVisible())
        return;
    // Hidden, a change of the box only waits; the next showing resets the box to its first entry.
    if (m_place->choose(ChosenBrowser(m_browserBox)))
        m_place->current()->open(m_page);
    rebuildBody();
    rebuildStyle();
}

void SelectorPreviewPanel::rebuildStyle() {
    if (!isVisible())
        return;
    ensureBrowser();
    // The result is not needed: a text given while the page loads is applied when it has loaded.
    m_place->current()->setStyle(m_preview.Style(rule()));
}

void SelectorPreviewPanel::rebuildBody() {
    if (!isVisible())
        return;
    ensureBrowser();
    m_place->current()->setBody(m_preview.Body(rule()));
    // When m_preview reports a changed tag, the style is rebuilt too, not only the body.
    if (m_preview.TagChanged())
        rebuildStyle();
}

void SelectorPreviewPanel::fillElementChoices() {
    const ProjectItem* active = rule();
    const std::vector<std::string> names =
        active ? ElementChoices(std::string(active->Name())) : std::vector<std::string>{};
    {
        // Blocked so that clearing and filling the box fire no currentTextChanged and no rebuild
        // per item; the element is set once below.
        const QSignalBlocker blocker(m_elements);
        m_elements->clear();
        for (const std::string& name : names)
            m_elements->addItem(QIcon(PathText(ProgramPath("Icons/Selectors/" + name + ".ico"))),
                                FromBytes(name));
        m_elements->setCurrentIndex(names.empty() ? -1 : 0);
    }
    m_preview.Choices.Element = names.empty() ? std::string() : names.front();
}

void SelectorPreviewPanel::followCore() {
    const ProjectItem* active = rule();
    const ProjectItem* style = m_session.Active().Style;
    const std::string selector = active ? std::string(active->Name()) : std::string();
    // For example, the same rule with its selector edited from "p" to "p.note" counts as new: the
    // element choices are refilled and the body rebuilt. An edit of its declarations alone
    // rebuilds only the style.
    const bool newRule = active != m_rule || selector != m_selector;
    const bool newChoices = newRule || style != m_style;
    m_rule = active;
    m_style = style;
    m_selector = selector;
    // State is recorded before this check, so the comparison after a hidden spell starts from the
    // latest items.
    if (!isVisible())
        return;
    if (newChoices)
        fillElementChoices();
    if (newRule)
        rebuildBody();
    rebuildStyle();
}

} // namespace plimo
