#include "gui/code/CodeCommandController.h"

#include "core/app/CodeCommands.h"
#include "core/app/Session.h"
#include "gui/code/CodeEditor.h"
#include "gui/code/CodeToolBar.h"
#include "gui/code/CodeViewController.h"
#include "gui/code/CodeViewTools.h"
#include "gui/common/ActionRegistry.h"
#include "gui/common/TextCodec.h"

#include <QAction>
#include <QPlainTextEdit>

namespace plimo {

namespace {

struct StripCommand {
    std::string_view id;
    StripKind kind;
};

// In the order of CodeToolBar::kStripIds, the Delete menu's.
constexpr StripCommand kStrips[] = {
    {"DeleteAllScripts", StripKind::Scripts}, {"DeleteAllControls", StripKind::Controls},
    {"DeleteAllObjects", StripKind::Objects}, {"DeleteAllComments", StripKind::Comments},
    {"DeleteAllClasses", StripKind::Classes}, {"DeleteAllImages", StripKind::Images},
    {"DeleteAllML", StripKind::Markup}};

const StripCommand* StripOf(std::string_view id) {
    for (const StripCommand& strip : kStrips)
        if (strip.id == id)
            return &strip;
    return nullptr;
}

constexpr int kMessageLines = 6;

} // namespace

CodeCommandController::CodeCommandController(Session& session, ActionRegistry& actions,
                                             CodeEditor* editor, CodeViewController& view,
                                             CodeViewTools& tools, CodeToolBar& toolBar,
                                             QWidget* page)
    : QObject(page), m_session(session), m_actions(actions), m_editor(editor), m_view(view),
      m_tools(tools) {
    m_messages = new QPlainTextEdit(page);
    m_messages->setObjectName(QStringLiteral("TidyMessages"));
    m_messages->setReadOnly(true);
    m_messages->setStatusTip(QStringLiteral("What the clean-up repaired"));
    m_messages->setMaximumHeight(m_messages->fontMetrics().lineSpacing() * kMessageLines);
    m_messages->hide();

    toolBar.stripEnabled = [this](std::string_view id) {
        const StripCommand* strip = StripOf(id);
        return strip && StripEnabled(m_session, strip->kind);
    };
    if (QAction* clean = m_actions.action("Clear"))
        connect(clean, &QAction::triggered, this, &CodeCommandController::clean);
    for (const StripCommand& s : kStrips)
        if (QAction* action = m_actions.action(s.id))
            connect(action, &QAction::triggered, this, [this, id = s.id] { strip(id); });
    if (QAction* exclude = m_actions.action("CSSExcludeStyle"))
        connect(exclude, &QAction::triggered, this, &CodeCommandController::exclude);
}

std::string CodeCommandController::currentText() {
    if (m_editor->hasPendingEdit())
        m_editor->deliverPendingEdit();
    return m_editor->content();
}

void CodeCommandController::replaceText(const std::string& text) {
    m_editor->replaceAllAsEdit(text);
    // Into the project now, so that what follows sees the new text there.
    m_editor->deliverPendingEdit();
}

void CodeCommandController::clean() {
    // No events are let through here: a close, a delete or a second command queued
    // meanwhile would run in the middle of this one. The Code page paints once it is done.
    if (showCodePage)
        showCodePage();
    m_view.refresh();
    const CleanOutcome outcome = CleanSourceCode(m_session, currentText());
    if (outcome.text)
        replaceText(*outcome.text);
    // A failed run shows Tidy's report as well: it tells what Tidy met.
    m_messages->setPlainText(FromBytes(outcome.messages).trimmed());
    m_messages->setVisible(!m_messages->toPlainText().isEmpty());
}

void CodeCommandController::strip(std::string_view id) {
    const StripCommand* command = StripOf(id);
    if (!command)
        return;
    const StripOutcome outcome = StripCode(m_session, command->kind, currentText());
    if (outcome.text)
        replaceText(*outcome.text);
    else
        m_view.refresh(); // comment items may have gone from the project
    m_tools.setReport(QString::fromStdString(outcome.report));
}

void CodeCommandController::exclude() {
    // The new sheet is focused by the command; the tree and the code view follow it.
    ExcludeStyle(m_session);
}

} // namespace plimo
