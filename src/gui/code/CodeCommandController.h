#pragma once

#include <QObject>
#include <functional>
#include <string>

class QPlainTextEdit;
class QWidget;

namespace plimo {

class ActionRegistry;
class CodeEditor;
class CodeToolBar;
class CodeViewController;
class CodeViewTools;
class Session;

// The code page's commands: "Clean source code", the seven strip commands and "Exclude
// style into external CSS file". The core does the work over the code view's text; the
// new text replaces the view's as one edit the user can undo, and reaches the project the
// way a typed edit does.
class CodeCommandController : public QObject {
    Q_OBJECT
public:
    CodeCommandController(Session& session, ActionRegistry& actions, CodeEditor* editor,
                          CodeViewController& view, CodeViewTools& tools, CodeToolBar& toolBar,
                          QWidget* page);

    // Makes the Code page the one shown; set by the window.
    std::function<void()> showCodePage;
    // The clean-up library's report of what it repaired; hidden while there is none.
    QPlainTextEdit* messages() const { return m_messages; }

private:
    void clean();
    void strip(std::string_view id);
    void exclude();
    void replaceText(const std::string& text);
    // The last keys typed belong to the text the command works on.
    std::string currentText();

    Session& m_session;
    ActionRegistry& m_actions;
    CodeEditor* m_editor;
    CodeViewController& m_view;
    CodeViewTools& m_tools;
    QPlainTextEdit* m_messages = nullptr;
};

} // namespace plimo
