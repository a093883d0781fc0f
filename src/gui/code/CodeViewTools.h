#pragma once

#include "core/code/CaretStatus.h"

#include <QObject>
#include <QString>

namespace plimo {

class ActionRegistry;
class CodeEditor;
class Session;

// The tools around the code view: the caret read-out, the strip report shown while the
// pointer is over the view, and the view's context menu with "Select All" and "Copy As
// HTML".
class CodeViewTools : public QObject {
    Q_OBJECT
public:
    CodeViewTools(Session& session, ActionRegistry& actions, CodeEditor* editor);

    // The read-out of the caret and the selection as it stands.
    void readOut();
    // The text shown in the status bar while the pointer is over the code view; the view
    // shows no tool tips, so this is its only place.
    void setReport(const QString& report);

signals:
    void statusText(const QString& text, const QString& tip);
    // Only while the code view has the focus: the text "Auto Fill" would take.
    void caretMoved(const QString& autoFillText);

private:
    void buildContextMenu();

    Session& m_session;
    ActionRegistry& m_actions;
    CodeEditor* m_editor;
    // Where the read-out last counted to, so that a key typed in a large text costs a line.
    PlaceMark m_mark;
};

} // namespace plimo
