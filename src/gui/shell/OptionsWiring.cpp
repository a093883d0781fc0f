/*
 * Loads the option store as the main window is made, feeds the stored remembered states into the
 * session, and pushes the look the options describe onto the window's trees, code view, value bar,
 * comment look and hints. The constructor's order matters: the store is loaded and its states are
 * read into the session before showStates mirrors them on the actions and boxes, and the trees are
 * hooked to the look before setFromOptions hands that look out. The Options window is made on the
 * first command. Its changed signal reapplies the look, and its statesReloaded signal resyncs the
 * project's mode and the widgets. A filter on the main window keeps the states when the window
 * hides itself.
 */
#include "gui/shell/OptionsWiring.h"

#include "gui/code/ClearOptionsDialog.h"
#include "gui/code/CodeEditor.h"
#include "gui/code/CodeToolBar.h"
#include "gui/common/ActionRegistry.h"
#include "gui/common/TreeLook.h"
#include "gui/desktop/DesktopTrash.h"
#include "gui/desktop/DialogUi.h"
#include "gui/options/OptionsLook.h"
#include "gui/options/OptionsWindow.h"
#include "gui/pickers/ColorPage.h"
#include "gui/pickers/FilePage.h"
#include "gui/pickers/FontPage.h"
#include "gui/project/ProjectItemDelegate.h"
#include "gui/project/ProjectTreeModel.h"
#include "gui/shell/MainWindow.h"
#include "gui/themes/ThemeItemDelegate.h"
#include "gui/themes/ThemeToolbars.h"
#include "gui/themes/ThemeTreeModel.h"
#include "gui/themes/ValueSpinBox.h"
#include "gui/themes/ValueToolBar.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolTip>
#include <QTreeView>

namespace plimo {

namespace {

// Sets only the palette's Text role. An invalid colour, from an option left unset, falls back to
// the application palette's text colour, so the box goes back to the default. A null box is passed
// over.
void SetTextColor(QWidget* box, const QColor& color) {
    if (!box)
        return;
    QPalette palette = box->palette();
    palette.setColor(QPalette::Text,
                     color.isValid() ? color : QApplication::palette().color(QPalette::Text));
    box->setPalette(palette);
}

} // namespace

OptionsWiring::OptionsWiring(MainWindow& window)
    : QObject(&window), m_window(window),
      m_store(std::make_unique<OptionsStore>(CurrentStoreFolders(), DesktopDefaultOptions())),
      m_shorthands(window.session().GetProject().Shorthands()) {
    m_store->Load();
    // states() hands the store pointers to the session's code tools, the project's format and the
    // m_shorthands copy. The mode is then written back to the project, because the store only sees
    // the copy.
    m_store->ReadStates(states());
    window.session().GetProject().SetShorthands(m_shorthands);
    showStates();
    // The trees are hooked before setFromOptions, whose last step hands the look to SetTreeLook.
    FollowTrees();
    setFromOptions();
    runWindow = [](OptionsWindow* options) { options->exec(); };
    // With no action of that id, the command stays unconnected; optionsWindow() can still be
    // called directly.
    if (QAction* action = window.actions()->action("ActionOptions"))
        connect(action, &QAction::triggered, this, [this] { runWindow(optionsWindow()); });
    window.installEventFilter(this);
}

OptionsWiring::~OptionsWiring() = default;

// Copies the project's current mode into m_shorthands first, so the pointer given out holds it.
// The pointers stay valid while the window's session and this object live.
RememberedStates OptionsWiring::states() {
    Session& session = m_window.session();
    m_shorthands = session.GetProject().Shorthands();
    return {&session.Code().Tools, &session.GetProject().Format(), &m_shorthands};
}

void OptionsWiring::FollowTrees() {
    // Project tree: the delegate's colours and row height follow the look, and the model gets the
    // selector and comment colours. The theme trees below get the property colour in place of the
    // comment colour.
    const auto projectHook = [this](QTreeView* view, const TreeLook& look) {
        if (auto* delegate = qobject_cast<ProjectItemDelegate*>(view->itemDelegate())) {
            delegate->setColors(look.colors);
            delegate->setNodeHeight(look.nodeHeight);
        }
        if (ProjectTreeModel* model = m_window.projectModel())
            model->setColors({look.colors.SelectorColor, look.colors.CommentColor});
    };
    FollowTreeLook(m_window.projectView(), projectHook);
    for (ThemeKind kind : AllThemeKinds) {
        FollowTreeLook(
            m_window.themeView(kind), [this, kind](QTreeView* view, const TreeLook& look) {
                if (auto* delegate = qobject_cast<ThemeItemDelegate*>(view->itemDelegate())) {
                    delegate->setColors(look.colors);
                    delegate->setNodeHeight(look.nodeHeight);
                }
                if (ThemeTreeModel* model = m_window.themeModel(kind))
                    model->setColors({look.colors.SelectorColor, look.colors.PropertyColor});
            });
    }
    if (ThemePages* pages = m_window.themePages()) {
        if (pages->colorPage())
            FollowTreeLook(pages->colorPage()->view());
        if (pages->fontPage())
            FollowTreeLook(pages->fontPage()->view());
        // The file tree keeps the system's background behind its file icons.
        if (pages->filePage())
            FollowTreeLook(pages->filePage()->view(), {}, TreeBackground::Own);
    }
    // The folder dialog is made anew each time; it follows the look while it is open.
    if (auto* dialogs = dynamic_cast<DialogUi*>(&m_window.session().Ui()))
        dialogs->setFolderTreeLook([](QTreeView* view) { FollowTreeLook(view); });
}

void OptionsWiring::setFromOptions() {
    const Options& options = m_store->Current();
    // Every colour below comes from this one look, so the trees, code view and hints change
    // together.
    const TreeLook look = ToTreeLook(options);
    const TreeColors& colors = look.colors;

    // The hints: the application's tool tips and the theme tool bars' own hint windows.
    QPalette tips = QToolTip::palette();
    // hint() and text() are given the application palette to resolve against.
    tips.setColor(QPalette::ToolTipBase, colors.hint(QApplication::palette()));
    QToolTip::setPalette(tips);
    // The tool bars are found by searching the window's children; without them only the
    // application's tool tips take the hint colour.
    if (auto* toolbars = m_window.findChild<ThemeToolbars*>())
        toolbars->setColors(colors);

    if (ValueToolBar* bar = m_window.valueBar()) {
        SetTextColor(bar->selectorEdit(), colors.SelectorColor);
        SetTextColor(bar->propertyEdit(), colors.PropertyColor);
        SetTextColor(bar->valueEdit(), colors.text(QApplication::palette()));
    }

    // One font from the options serves two uses with different style hints: TypeWriter for the
    // code view and Monospace for the comment look.
    const QFont codeFont = ToQFont(options.Fonts.CodeFont);
    if (CodeEditor* code = m_window.codeView()) {
        // The editor's current settings are the base, so fields not set here keep their values.
        CodeEditorSettings view = code->settings();
        view.font = codeFont;
        view.font.setStyleHint(QFont::TypeWriter);
        view.textColor = colors.text(QApplication::palette());
        view.selectorColor = colors.SelectorColor;
        view.propertyColor = colors.PropertyColor;
        view.commentColor = colors.CommentColor;
        view.selectionColor = colors.FocusedSelectionColor;
        code->applySettings(view);
    }
    if (auto* dialogs = dynamic_cast<DialogUi*>(&m_window.session().Ui())) {
        CommentLook comment;
        comment.codeFont = codeFont;
        comment.codeFont.setStyleHint(QFont::Monospace);
        comment.commentColor = colors.CommentColor;
        dialogs->setCommentLook(comment);
    }
    SetTreeLook(look);
}

// Mirrors the session's states on the checkable actions, the code tool bar's two number boxes and
// the shorthand actions; ids with no action are passed over.
void OptionsWiring::showStates() {
    Session& session = m_window.session();
    const CodeToolSettings& tools = session.Code().Tools;
    const FormatSettings& format = session.GetProject().Format();
    const struct {
        const char* id;
        bool state;
    } checks[] = {{"MatchCase", tools.MatchCase},
                  {"WholeWord", tools.WholeWord},
                  {"AutoSearch", tools.AutoSearch},
                  {"AutoFill", tools.AutoFill},
                  {"CompactModeTB", format.CompactMode},
                  {"AutoIndent", tools.AutoIndent},
                  {"Indent", tools.Indent},
                  {"Wrap", tools.Wrap},
                  {"IndentAttrib", tools.IndentAttributes},
                  {"SpecialsSymbols", tools.SpecialSymbols},
                  {"Gutter", tools.Gutter},
                  {"WrapEditor", tools.WrapEditor},
                  {"KeepFileLayout", format.KeepLayout}};
    ActionRegistry& actions = *m_window.actions();
    for (const auto& check : checks)
        if (QAction* action = actions.action(check.id))
            action->setChecked(check.state);
    // Each switch's handler has set its setting to what the action shows; the numbers come
    // from the settings read.
    const int indent = format.IndentWidth;
    const int wrap = tools.WrapColumn;
    // Each box is enabled only while its switch is on; with Wrap off, the wrap box keeps its
    // column but is greyed.
    if (CodeToolBar* bar = m_window.codeToolBar()) {
        bar->indentBox()->setValue(indent);
        bar->indentBox()->setEnabled(tools.Indent);
        bar->wrapBox()->setValue(wrap);
        bar->wrapBox()->setEnabled(tools.Wrap);
        if (ClearOptionsDialog* clear = bar->clearOptions())
            clear->showSettings();
    }
    const struct {
        const char* id;
        ShorthandMode mode;
    } modes[] = {{"ShorthandsLossless", ShorthandMode::Lossless},
                 {"ShorthandsAlways", ShorthandMode::Always},
                 {"ShorthandsKeep", ShorthandMode::Keep}};
    for (const auto& mode : modes)
        if (QAction* action = actions.action(mode.id))
            action->setChecked(session.GetProject().Shorthands() == mode.mode);
}

// Made once and parented to the main window, so Qt deletes it with the window; later calls return
// the same one.
OptionsWindow* OptionsWiring::optionsWindow() {
    if (m_optionsWindow)
        return m_optionsWindow;
    m_optionsWindow = new OptionsWindow(
        *m_store, [this] { return states(); }, &m_window);
    if (QAction* action = m_window.actions()->action("ActionOptions"))
        m_optionsWindow->setWindowIcon(action->icon());
    m_optionsWindow->moveToTrash = [](const std::string& path) { return MoveFileToTrash(path); };
    connect(m_optionsWindow, &OptionsWindow::changed, this, &OptionsWiring::setFromOptions);
    // A reload writes the shorthand mode into m_shorthands, not into the project, so it is pushed
    // to the project before the widgets are refreshed.
    connect(m_optionsWindow, &OptionsWindow::statesReloaded, this, [this] {
        m_window.session().GetProject().SetShorthands(m_shorthands);
        showStates();
    });
    return m_optionsWindow;
}

bool OptionsWiring::eventFilter(QObject* watched, QEvent* event) {
    // A window that closes hides itself: its states are kept for the next run. A hide the
    // desktop makes (minimising) is no end.
    if (watched == &m_window && event->type() == QEvent::Hide && !event->spontaneous())
        m_store->KeepStates(states());
    // The event is still passed on: the filter only watches.
    return QObject::eventFilter(watched, event);
}

} // namespace plimo
