#include "gui/code/CodeViewController.h"

#include "core/project/CodeView.h"
#include "core/project/Project.h"
#include "gui/code/CodeEditor.h"
#include "gui/common/ActionRegistry.h"

#include <QScopedValueRollback>

namespace plimo {

CodeViewController::CodeViewController(Project& project, CodeEditor* editor,
                                       ActionRegistry* actions, QObject* parent)
    : QObject(parent), m_project(project), m_editor(editor) {
    connect(editor, &CodeEditor::userEdited, this, &CodeViewController::parseBack);
    if (actions)
        connect(actions, &ActionRegistry::commandStarting, this, &CodeViewController::settle);
}

void CodeViewController::settle() {
    if (m_editor && !m_parsing)
        m_editor->deliverPendingEdit();
}

void CodeViewController::refresh() {
    if (m_parsing || !m_editor)
        return;
    // The text shown anew would drop what was typed and not yet parsed.
    settle();
    ProjectItem* focused = m_project.Focused();
    CodeViewContent content = CodeViewContentFor(m_project, focused);
    // The same text again keeps the caret, the selection and the undo history.
    if (focused == m_shown && content.text == m_editor->content())
        return;
    m_shown = focused;
    m_editor->setContent(content.text, content.highlighting);
}

std::optional<std::string> CodeViewController::textFor(ProjectItem* item) const {
    if (!m_editor || !item || item != m_shown || item != m_project.Focused())
        return std::nullopt;
    return m_editor->content();
}

void CodeViewController::parseBack(const std::string& bytes) {
    if (m_parsing)
        return;
    CodeEditResult result;
    {
        const QScopedValueRollback parsing(m_parsing, true);
        result = CodeEditorChange(m_project, bytes);
        if (result.focus && m_project.Focused() != result.focus)
            m_project.Focus(result.focus, true);
    }
    if (!result.focus)
        return;
    // The text went into a new item (a new rule, a new style sheet): the view shows that
    // item now, with the caret where the user was typing on its first line.
    refresh();
    if (result.caretColumn > 0 && m_editor)
        m_editor->setCaretColumn(result.caretColumn);
}

} // namespace plimo
