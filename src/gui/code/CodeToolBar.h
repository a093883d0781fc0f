#pragma once

#include <QObject>
#include <functional>

class QMenu;
class QSpinBox;
class QToolBar;
class QWidget;

namespace plimo {

class ActionRegistry;
class ClearOptionsDialog;
class CodeEditor;
class Session;

// The code page's tool bar: the clean-up's settings and commands, the strip menu, the
// writer's compact mode and indent width, and the code view's switches. Every state lives
// in the session (Code()) and the project's format, where the options store finds them;
// the widgets only show and change them.
class CodeToolBar : public QObject {
    Q_OBJECT
public:
    CodeToolBar(Session& session, ActionRegistry& actions, CodeEditor* editor, QWidget* page);

    QToolBar* toolBar() const { return m_toolBar; }
    QSpinBox* indentBox() const { return m_indentBox; }
    QSpinBox* wrapBox() const { return m_wrapBox; }
    QMenu* deleteMenu() const { return m_deleteMenu; }
    QMenu* indentMenu() const { return m_indentMenu; }
    ClearOptionsDialog* clearOptions() const { return m_clearOptions; }

    // Whether a strip command (by its action id) can run on the focused item; asked each
    // time the Delete menu opens. Unset: all of them can.
    std::function<bool(std::string_view id)> stripEnabled;

    // The ids of the strip commands, in the Delete menu's order.
    static const std::string_view kStripIds[7];

signals:
    // The compact mode, the indent width or a case rule changed: written texts differ now.
    void formatChanged();

private:
    void buildToolBar(QWidget* page);
    void connectStates();
    void enableStripCommands();
    QMenu* attachMenu(std::string_view owner, std::initializer_list<std::string_view> ids,
                      bool instant);

    Session& m_session;
    ActionRegistry& m_actions;
    CodeEditor* m_editor;
    QToolBar* m_toolBar = nullptr;
    QSpinBox* m_indentBox = nullptr;
    QSpinBox* m_wrapBox = nullptr;
    QMenu* m_deleteMenu = nullptr;
    QMenu* m_indentMenu = nullptr;
    ClearOptionsDialog* m_clearOptions = nullptr;
};

} // namespace plimo
