/*
 * Builds the code page's tool bar from registry actions, two spin boxes and two drop-down menus,
 * then binds each checkable action and spin box to a field of the session's code tool settings or
 * the project's format. The constructor builds the widgets before it connects the states, because
 * connectStates reads the spin boxes and the editor. A change to the compact mode or the indent
 * width, or a format change in the clear-options dialog, comes out as formatChanged. The view
 * switches and the wrap column go straight to the editor. Each time the Delete menu opens,
 * enableStripCommands asks stripEnabled about every strip id.
 */
#include "gui/code/CodeToolBar.h"

#include "core/app/Session.h"
#include "gui/code/ClearOptionsDialog.h"
#include "gui/code/CodeEditor.h"
#include "gui/common/ActionRegistry.h"

#include <QAction>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>

namespace plimo {

namespace {

// Upper end of the indent spin box, whose range is 0 to 32.
constexpr int kMaxIndent = 32;
// Upper end of the wrap column spin box, whose range is 0 to 1000.
constexpr int kMaxWrapColumn = 1000;

// The view switches and the exclude command have no picture in the tool image strip; a
// sign drawn in the application's font stands in, so that the bar fits beside the tree.
QIcon SignIcon(const QString& sign) {
    // 16 by 16 pixels, the icon size the tool bar is given in buildToolBar.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    QFont font = painter.font();
    // The size counts UTF-16 units. A two-unit sign such as the exclude sign is drawn at 10 pixels
    // so that both characters fit in 16; a single sign is drawn at 14.
    font.setPixelSize(sign.size() > 1 ? 10 : 14);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(0x30, 0x50, 0x90));
    painter.drawText(pixmap.rect(), Qt::AlignCenter, sign);
    return QIcon(pixmap);
}

// The range always starts at 0. The tip is also set as the status tip, so it shows in the status
// bar as well as over the box.
QSpinBox* NewSpinBox(const char* name, int maximum, const char* tip, QWidget* parent) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(0, maximum);
    box->setToolTip(QString::fromLatin1(tip));
    box->setStatusTip(QString::fromLatin1(tip));
    return box;
}

} // namespace

// The order here sets both the Delete menu's order and the order of enableStripCommands.
const std::string_view CodeToolBar::kStripIds[7] = {
    "DeleteAllScripts", "DeleteAllControls", "DeleteAllObjects", "DeleteAllComments",
    "DeleteAllClasses", "DeleteAllImages",   "DeleteAllML"};

CodeToolBar::CodeToolBar(Session& session, ActionRegistry& actions, CodeEditor* editor,
                         QWidget* page)
    : QObject(page), m_session(session), m_actions(actions), m_editor(editor) {
    // Must run before connectStates, which dereferences m_indentBox and m_wrapBox.
    buildToolBar(page);
    // The dialog is parented to the page's window rather than the page, so it is a window of its
    // own owned by that window.
    m_clearOptions = new ClearOptionsDialog(m_session.Code().Clean, m_session.GetProject().Format(),
                                            page->window());
    // An unknown id is reported by the registry and yields nullptr; the dialog is then still
    // built, but nothing here opens it.
    if (QAction* show = m_actions.action("ShowClearOptions"))
        connect(show, &QAction::triggered, m_clearOptions, [this, show] {
            // The window's pictures are read after the tool bar is built.
            m_clearOptions->setWindowIcon(show->icon());
            m_clearOptions->showCentred();
        });
    // Signal-to-signal connection: the dialog's format change is re-emitted as this tool bar's
    // formatChanged.
    connect(m_clearOptions, &ClearOptionsDialog::formatChanged, this, &CodeToolBar::formatChanged);
    connectStates();
}

void CodeToolBar::buildToolBar(QWidget* page) {
    m_toolBar = new QToolBar(QStringLiteral("Code Toolbar"), page);
    m_toolBar->setObjectName(QStringLiteral("CodeToolBar"));
    m_toolBar->setIconSize(QSize(16, 16));
    const struct {
        const char* id;
        const char16_t* sign;
    } signs[] = {{"CSSExcludeStyle", u"{\u2197"},
                 {"SpecialsSymbols", u"\u00b6"},
                 {"Gutter", u"#"},
                 {"WrapEditor", u"\u21b5"}};
    // Only an action that is known and has no icon yet gets a drawn sign, so a picture set earlier
    // is kept.
    for (const auto& s : signs)
        if (QAction* action = m_actions.action(s.id); action && action->icon().isNull())
            action->setIcon(SignIcon(QString::fromUtf16(s.sign)));
    // The bar is filled left to right. Each spin box is added between two fill calls, so it sits
    // just after its "Indent" or "Wrap" button.
    m_actions.fill(m_toolBar, {"ShowClearOptions", "Clear", "-", "Indent"});
    m_indentBox = NewSpinBox("IndentSpinEdit", kMaxIndent, "Indent width", m_toolBar);
    m_toolBar->addWidget(m_indentBox);
    m_actions.fill(m_toolBar, {"IndentAttrib", "-", "Wrap"});
    m_wrapBox = NewSpinBox("WrapSpinEdit", kMaxWrapColumn, "Wrap column", m_toolBar);
    m_toolBar->addWidget(m_wrapBox);
    m_actions.fill(m_toolBar, {"-", "DeleteButton", "CSSExcludeStyle", "-", "FormatFile",
                               "CompactModeTB", "-", "SpecialsSymbols", "Gutter", "WrapEditor"});
    // Buttons without a picture of their own show their caption instead; the pictures
    // come once the window has read them.
    for (QAction* action : m_toolBar->actions()) {
        // The cast yields null for separators and for the spin boxes' widgets, and those are
        // skipped.
        auto* button = qobject_cast<QToolButton*>(m_toolBar->widgetForAction(action));
        if (!button)
            continue;
        const auto fit = [action, button] {
            button->setToolButtonStyle(action->icon().isNull() ? Qt::ToolButtonTextOnly
                                                               : Qt::ToolButtonIconOnly);
        };
        fit();
        // Re-runs fit whenever the action changes, for example when setToolImages gives it a
        // picture later. The button is the context, so the connection ends with it.
        connect(action, &QAction::changed, button, fit);
    }
    // Not instant: "Indent" is a checkable switch, so a click toggles it and the arrow opens the
    // menu.
    m_indentMenu = attachMenu("Indent", {"AutoIndent"}, false);
    m_deleteMenu = attachMenu("DeleteButton",
                              {kStripIds[0], kStripIds[1], kStripIds[2], kStripIds[3], kStripIds[4],
                               kStripIds[5], kStripIds[6]},
                              true);
    // attachMenu returns nullptr when "DeleteButton" is unknown or is not shown as a tool button.
    if (m_deleteMenu)
        connect(m_deleteMenu, &QMenu::aboutToShow, this, &CodeToolBar::enableStripCommands);
}

QMenu* CodeToolBar::attachMenu(std::string_view owner, std::initializer_list<std::string_view> ids,
                               bool instant) {
    QAction* action = m_actions.action(owner);
    auto* button =
        action ? qobject_cast<QToolButton*>(m_toolBar->widgetForAction(action)) : nullptr;
    // nullptr when the owner id is unknown or its action has no tool button on this bar; no menu
    // is made then.
    if (!button)
        return nullptr;
    // The menu is owned by the button and is destroyed with it.
    auto* menu = new QMenu(button);
    // For example, "DeleteButton" gives a menu named "DeleteButtonMenu".
    menu->setObjectName(QString::fromLatin1(owner.data(), int(owner.size())) +
                        QStringLiteral("Menu"));
    m_actions.fill(menu, ids);
    button->setMenu(menu);
    // A button that only opens its menu shows it at once; one that is a switch itself
    // keeps its click and drops the menu down from its arrow.
    button->setPopupMode(instant ? QToolButton::InstantPopup : QToolButton::MenuButtonPopup);
    return menu;
}

void CodeToolBar::connectStates() {
    CodeToolSettings& tools = m_session.Code().Tools;
    FormatSettings& format = m_session.GetProject().Format();
    // Makes the action checkable and shows the stored value. Each later toggle writes the new
    // value through the captured field address and then runs `then`.
    const auto bindCheck = [this](const char* id, bool* state, auto&& then) {
        QAction* action = m_actions.action(id);
        if (!action)
            return;
        action->setCheckable(true);
        // Set before the connection exists, so the initial value writes nothing back and does not
        // run `then`. The editor gets its initial view at the end of connectStates instead.
        action->setChecked(*state);
        connect(action, &QAction::toggled, this, [state, then](bool on) {
            *state = on;
            then(on);
        });
    };
    const auto nothing = [](bool) {};
    bindCheck("Indent", &tools.Indent, [this](bool on) { m_indentBox->setEnabled(on); });
    bindCheck("AutoIndent", &tools.AutoIndent, nothing);
    bindCheck("IndentAttrib", &tools.IndentAttributes, nothing);
    bindCheck("Wrap", &tools.Wrap, [this](bool on) { m_wrapBox->setEnabled(on); });
    // The compact mode changes written text, so it emits formatChanged rather than touching the
    // editor.
    bindCheck("CompactModeTB", &format.CompactMode, [this](bool) { emit formatChanged(); });
    bindCheck("SpecialsSymbols", &tools.SpecialSymbols,
              [this](bool on) { m_editor->setSpecialSymbols(on); });
    bindCheck("Gutter", &tools.Gutter, [this](bool on) { m_editor->setGutter(on); });
    bindCheck("WrapEditor", &tools.WrapEditor, [this](bool on) { m_editor->setWrap(on); });

    // Set before connecting, so loading the stored width does not emit formatChanged.
    m_indentBox->setValue(format.IndentWidth);
    m_indentBox->setEnabled(tools.Indent);
    connect(m_indentBox, &QSpinBox::valueChanged, this, [this, &format](int width) {
        format.IndentWidth = width;
        emit formatChanged();
    });
    m_wrapBox->setValue(tools.WrapColumn);
    m_wrapBox->setEnabled(tools.Wrap);
    // The wrap column also moves the editor's right margin line, and it does not emit
    // formatChanged.
    connect(m_wrapBox, &QSpinBox::valueChanged, this, [this, &tools](int column) {
        tools.WrapColumn = column;
        m_editor->setRightMargin(column);
    });

    // Starts from a copy of the editor's current settings, so the font and colors are kept. Only
    // the four view fields are overwritten, and they are applied in one call.
    CodeEditorSettings view = m_editor->settings();
    view.specialSymbols = tools.SpecialSymbols;
    view.gutter = tools.Gutter;
    view.wrap = tools.WrapEditor;
    view.rightMargin = tools.WrapColumn;
    m_editor->applySettings(view);
}

void CodeToolBar::enableStripCommands() {
    // With no stripEnabled set, every strip command is enabled. Otherwise each one is asked by its
    // id, for example "DeleteAllImages".
    for (std::string_view id : kStripIds)
        if (QAction* action = m_actions.action(id))
            action->setEnabled(!stripEnabled || stripEnabled(id));
}

} // namespace plimo
