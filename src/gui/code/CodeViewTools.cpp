/*
 * Feeds the status bar from the code editor and builds the editor's context menu. Caret moves,
 * selection changes, text changes and focus entry all call readOut, which reads the editor's UTF-8
 * bytes up to the end of the later line and passes them to CaretStatusText together with m_mark.
 * It then emits statusText, and caretMoved only while the view has the focus. m_mark is shared:
 * the modification handler passes it the position of each insert or delete before readOut next
 * uses it.
 */
#include "gui/code/CodeViewTools.h"

#include "core/app/Session.h"
#include "core/code/CaretStatus.h"
#include "gui/code/CodeEditor.h"
#include "gui/common/ActionRegistry.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QStatusTipEvent>
#include <algorithm>
#include <string_view>

namespace plimo {

// Parented to the editor, so these tools are destroyed with it.
CodeViewTools::CodeViewTools(Session& session, ActionRegistry& actions, CodeEditor* editor)
    : QObject(editor), m_session(session), m_actions(actions), m_editor(editor) {
    connect(editor, &QsciScintilla::cursorPositionChanged, this, &CodeViewTools::readOut);
    connect(editor, &QsciScintilla::selectionChanged, this, &CodeViewTools::readOut);
    // SCN_MODIFIED also fires for other kinds of modification; only inserts and deletes reach
    // m_mark. A negative position is clamped to 0 before the conversion to size_t.
    connect(editor, &QsciScintillaBase::SCN_MODIFIED, this, [this](int position, int type) {
        if (type & (QsciScintillaBase::SC_MOD_INSERTTEXT | QsciScintillaBase::SC_MOD_DELETETEXT))
            m_mark.TextChanged(std::size_t(std::max(position, 0)));
    });
    connect(editor, &QsciScintilla::textChanged, this, &CodeViewTools::readOut);
    connect(editor, &CodeEditor::focusEntered, this, &CodeViewTools::readOut);
    buildContextMenu();
}

void CodeViewTools::readOut() {
    // Positions and text in the editor's own UTF-8, so that they match. The text is read in
    // place up to the end of the later line, all that the read-out looks at.
    const long anchor = m_editor->SendScintilla(QsciScintilla::SCI_GETANCHOR);
    // The anchor may lie after the caret when the selection runs backwards; both are byte
    // positions.
    const long caret = m_editor->SendScintilla(QsciScintilla::SCI_GETCURRENTPOS);
    const long lineEnd =
        m_editor->SendScintilla(QsciScintilla::SCI_GETLINEENDPOSITION,
                                static_cast<unsigned long>(m_editor->SendScintilla(
                                    QsciScintilla::SCI_LINEFROMPOSITION,
                                    static_cast<unsigned long>(std::max(anchor, caret)))));
    // A pointer into the editor's own buffer, used only within this call.
    const auto* bytes = reinterpret_cast<const char*>(
        m_editor->SendScintilla(QsciScintilla::SCI_GETRANGEPOINTER, 0ul, lineEnd));
    // A null pointer gives an empty text of length 0.
    const std::string_view text(bytes ? bytes : "", bytes ? std::size_t(lineEnd) : 0);
    const CaretStatus status =
        CaretStatusText(text, std::size_t(anchor), std::size_t(caret), m_mark);
    emit statusText(QString::fromStdString(status.text), QString::fromStdString(status.tip));
    // caretMoved goes out only while the view has the focus, so the "Auto Fill" text follows the
    // code view alone.
    if (m_editor->hasFocus())
        emit caretMoved(
            QString::fromUtf8(status.autoFill.data(), qsizetype(status.autoFill.size())));
}

void CodeViewTools::setReport(const QString& report) {
    // Stored as the editor's status tip, so the status bar shows it whenever the pointer enters
    // the view.
    m_editor->setStatusTip(report);
    // A pointer already over the view sees the new report at once.
    if (m_editor->underMouse()) {
        // sendEvent delivers at once, so the status bar changes before setReport returns.
        QStatusTipEvent tip(report);
        QCoreApplication::sendEvent(m_editor, &tip);
    }
}

void CodeViewTools::buildContextMenu() {
    // The menu is parented to the editor and holds the registry's shared actions.
    QMenu* menu = m_actions.buildMenu(QStringLiteral("Code"),
                                      {"CopyAction", "PasteAction", "CutAction", "SelectAll", "-",
                                       "CSSSaveFile", "CSSReloadFile", "-", "CopyAsHTML"},
                                      m_editor);
    menu->setObjectName(QStringLiteral("CodeEditorPopupMenu"));
    m_editor->setContextMenu(menu);
    // The editor is the connection's context, so the handler goes away with the editor.
    if (QAction* selectAll = m_actions.action("SelectAll"))
        connect(selectAll, &QAction::triggered, m_editor, [this] { m_editor->selectAll(); });
    if (QAction* copyHtml = m_actions.action("CopyAsHTML"))
        connect(copyHtml, &QAction::triggered, this,
                [this] { m_session.Ui().WriteClipboard(m_editor->htmlCopy(), {}); });
}

} // namespace plimo
