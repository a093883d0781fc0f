#include "gui/code/CodeViewTools.h"

#include "core/app/Session.h"
#include "core/code/CaretStatus.h"
#include "gui/code/CodeEditor.h"
#include "gui/common/ActionRegistry.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QStatusTipEvent>

namespace plimo {

CodeViewTools::CodeViewTools(Session& session, ActionRegistry& actions, CodeEditor* editor)
    : QObject(editor), m_session(session), m_actions(actions), m_editor(editor) {
    connect(editor, &QsciScintilla::cursorPositionChanged, this, &CodeViewTools::readOut);
    connect(editor, &QsciScintilla::selectionChanged, this, &CodeViewTools::readOut);
    connect(editor, &QsciScintilla::textChanged, this, &CodeViewTools::readOut);
    connect(editor, &CodeEditor::focusEntered, this, &CodeViewTools::readOut);
    buildContextMenu();
}

void CodeViewTools::readOut() {
    // Positions and text in the editor's own UTF-8, so that they match.
    const long length = m_editor->SendScintilla(QsciScintilla::SCI_GETLENGTH);
    std::string text(std::size_t(length) + 1, '\0');
    m_editor->SendScintilla(QsciScintilla::SCI_GETTEXT, static_cast<unsigned long>(text.size()),
                            text.data());
    text.pop_back();
    const auto anchor = std::size_t(m_editor->SendScintilla(QsciScintilla::SCI_GETANCHOR));
    const auto caret = std::size_t(m_editor->SendScintilla(QsciScintilla::SCI_GETCURRENTPOS));
    const CaretStatus status = CaretStatusText(text, anchor, caret);
    emit statusText(QString::fromStdString(status.text), QString::fromStdString(status.tip));
    if (m_editor->hasFocus())
        emit caretMoved(
            QString::fromUtf8(status.autoFill.data(), qsizetype(status.autoFill.size())));
}

void CodeViewTools::setReport(const QString& report) {
    m_editor->setStatusTip(report);
    // A pointer already over the view sees the new report at once.
    if (m_editor->underMouse()) {
        QStatusTipEvent tip(report);
        QCoreApplication::sendEvent(m_editor, &tip);
    }
}

void CodeViewTools::buildContextMenu() {
    QMenu* menu = m_actions.buildMenu(QStringLiteral("Code"),
                                      {"CopyAction", "PasteAction", "CutAction", "SelectAll", "-",
                                       "CSSSaveFile", "CSSReloadFile", "-", "CopyAsHTML"},
                                      m_editor);
    menu->setObjectName(QStringLiteral("CodeEditorPopupMenu"));
    m_editor->setContextMenu(menu);
    if (QAction* selectAll = m_actions.action("SelectAll"))
        connect(selectAll, &QAction::triggered, m_editor, [this] { m_editor->selectAll(); });
    if (QAction* copyHtml = m_actions.action("CopyAsHTML"))
        connect(copyHtml, &QAction::triggered, this,
                [this] { m_session.Ui().WriteClipboard(m_editor->htmlCopy(), {}); });
}

} // namespace plimo
