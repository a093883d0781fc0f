/*
 * Builds the Options dialog from three parts: a tool bar with the actions and the store folder
 * box, the OptionsInspector over the store's current options, and a status bar. Inspector changes,
 * Default and Reload emit changed(), so the options are applied at once. Save writes the options
 * together with the states from the constructor's callback, and Reload reads both back. Inspector
 * errors, failed saves, loads and removals, and status tips raised inside the dialog are shown in
 * the status bar. Remove and Reload are enabled only while the chosen store folder exists; this is
 * checked again after each action that can create or remove it.
 */
#include "gui/options/OptionsWindow.h"

#include "gui/common/PathText.h"
#include "gui/options/OptionsInspector.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QDesktopServices>
#include <QMenu>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

namespace plimo {

namespace {

// The smallest width and height, in pixels, that the dialog can be shrunk to.
constexpr int kMinimumSide = 160;

// hint holds the tool tip and the status tip, split at '|': "Save|Saves the current values" gives
// the tip "Save" and the status text "Saves the current values". The object name lets action()
// find the action later.
QAction* AddButton(QToolBar* bar, const char* name, const char* caption, const char* hint) {
    QAction* action = bar->addAction(QString::fromLatin1(caption));
    action->setObjectName(QString::fromLatin1(name));
    const QString text = QString::fromLatin1(hint);
    action->setToolTip(text.section(QLatin1Char('|'), 0, 0));
    action->setStatusTip(text.section(QLatin1Char('|'), 1));
    return action;
}

} // namespace

OptionsWindow::OptionsWindow(OptionsStore& store, std::function<RememberedStates()> states,
                             QWidget* parent)
    : QDialog(parent), m_store(store), m_states(std::move(states)) {
    setObjectName(QStringLiteral("OptionsExForm"));
    setWindowTitle(QStringLiteral("Options"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setMinimumSize(kMinimumSide, kMinimumSide);
    buildToolBar();
    // The inspector edits the store's current options in place, so the store must outlive this
    // window.
    m_inspector = new OptionsInspector(m_store.Current(), this);
    m_status = new QStatusBar(this);
    m_status->setObjectName(QStringLiteral("StatusBar1"));
    m_status->setSizeGripEnabled(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_inspector, 1);
    layout->addWidget(m_status);
    // Clearing the status first removes an error left by an earlier refused value once a value is
    // accepted.
    connect(m_inspector, &OptionsInspector::changed, this, [this] {
        m_status->clearMessage();
        emit changed();
    });
    connect(m_inspector, &OptionsInspector::error, this, &OptionsWindow::showStatus);
    // Until this is replaced, every removal reports that nothing was moved, with the place "no
    // trash".
    moveToTrash = [](const std::string&) { return TrashResult{false, "no trash"}; };
    // Must come after buildToolBar, which creates the Remove and Reload actions that this looks
    // up.
    enableFolderActions();
    // Wide enough for the longest option name in the name column's share of the width.
    const int names = m_inspector->nameWidth() + 24;
    // The name column takes 44 percent of the width. A name width of 220 gives 220 * 100 / 44 =
    // 500, so the minimum of 560 wins; a width of 300 gives 681.
    resize(std::max(560, names * 100 / 44), 460);
}

void OptionsWindow::buildToolBar() {
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("ToolBar1"));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    connect(AddButton(m_toolBar, "DefaultsTB", "Default", "Default|Sets default values"),
            &QAction::triggered, this, &OptionsWindow::setDefaults);
    connect(AddButton(m_toolBar, "SaveTB", "Save", "Save|Saves the current values"),
            &QAction::triggered, this, &OptionsWindow::save);
    connect(AddButton(m_toolBar, "ReloadTB", "Reload", "Reload|Reloads the saved values"),
            &QAction::triggered, this, &OptionsWindow::reload);
    m_storeBox = new QComboBox(m_toolBar);
    m_storeBox->setObjectName(QStringLiteral("StorePathImageEdit"));
    m_storeBox->setToolTip(QStringLiteral("Options store folder"));
    m_storeBox->setStatusTip(QStringLiteral("Options store folder"));
    m_storeBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_storeBox->setMinimumContentsLength(8);
    m_storeBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The three captions go with the store's folder indices 0 to 2, which are stored as each
    // item's data. The full path is also the item's tool tip.
    const QString places[] = {QStringLiteral("Program"), QStringLiteral("User"),
                              QStringLiteral("All users")};
    for (int i = 0; i < 3; ++i) {
        const QString folder = PathText(m_store.Folders()[std::size_t(i)]);
        m_storeBox->addItem(places[i] + QStringLiteral(": ") + folder, i);
        m_storeBox->setItemData(i, folder, Qt::ToolTipRole);
    }
    // Set before currentIndexChanged is connected, so showing the store's own index does not call
    // SetIndex.
    m_storeBox->setCurrentIndex(m_store.Index());
    // The list shows the whole paths, however narrow the box is.
    m_storeBox->view()->setMinimumWidth(m_storeBox->view()->sizeHintForColumn(0) + 24);
    m_toolBar->addWidget(m_storeBox);
    // A right click offers the folder itself, in the desktop's file manager.
    m_storeBox->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_storeBox, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // No menu is shown at all while the folder does not exist.
        if (!m_store.FolderExists())
            return;
        QMenu menu(m_storeBox);
        menu.addAction(QStringLiteral("Open Folder"), this, [this] {
            QDesktopServices::openUrl(QUrl::fromLocalFile(PathText(m_store.Folder())));
        });
        menu.exec(m_storeBox->mapToGlobal(at));
    });
    connect(m_storeBox, &QComboBox::currentIndexChanged, this, [this](int index) {
        // The item data, not the row, carries the folder index. Changing folders then rechecks
        // which actions apply.
        m_store.SetIndex(m_storeBox->itemData(index).toInt());
        enableFolderActions();
    });
    connect(AddButton(m_toolBar, "RemoveTB", "Remove", "Remove options|Remove options"),
            &QAction::triggered, this, &OptionsWindow::removeOptions);
}

QAction* OptionsWindow::action(const char* name) const {
    // Finds an action by the object name AddButton gave it; an unknown name gives nullptr.
    return m_toolBar->findChild<QAction*>(QString::fromLatin1(name));
}

void OptionsWindow::enableFolderActions() {
    const bool there = m_store.FolderExists();
    action("RemoveTB")->setEnabled(there);
    action("ReloadTB")->setEnabled(there);
}

void OptionsWindow::showStatus(const QString& text) {
    m_status->showMessage(text);
}

void OptionsWindow::setDefaults() {
    m_store.SetDefaults();
    // Refreshed after the store holds the defaults, so the inspector ends any edit and shows the
    // new values.
    m_inspector->refresh();
    m_status->clearMessage();
    emit changed();
}

void OptionsWindow::save() {
    // The states are fetched only at Save time, so the latest remembered states are the ones
    // written.
    const WriteResult written = m_store.Save(m_states());
    if (written.ok)
        m_status->showMessage(QStringLiteral("Saved in %1").arg(PathText(m_store.Folder())));
    else
        showStatus(QString::fromStdString(written.error));
    // A save may have created the folder, so Remove and Reload may now become enabled.
    enableFolderActions();
}

void OptionsWindow::reload() {
    // Updates are held while the load replaces the values, so the tree repaints once after
    // refresh.
    m_inspector->setUpdatesEnabled(false);
    const OptionsLoad load = m_store.Load();
    m_inspector->refresh();
    m_inspector->setUpdatesEnabled(true);
    if (load.refused)
        showStatus(QStringLiteral("The saved options could not be read (%1); the defaults are "
                                  "in force")
                       .arg(QString::fromStdString(load.error)));
    else
        m_status->clearMessage();
    // Emitted even when the load was refused, since the defaults are then in force and must be
    // applied too.
    emit changed();
    // The states are read after the options are applied. statesReloaded() then lets the widgets
    // that show them follow.
    m_store.ReadStates(m_states());
    emit statesReloaded();
    enableFolderActions();
}

void OptionsWindow::removeOptions() {
    if (m_store.FolderExists()) {
        // Only an existing folder is handed to moveToTrash. When it stays, result.place is the
        // text shown in the status bar.
        const TrashResult result = moveToTrash(m_store.Folder());
        if (!result.moved)
            showStatus(QStringLiteral("The options folder was left where it is: %1")
                           .arg(QString::fromStdString(result.place)));
    }
    enableFolderActions();
}

bool OptionsWindow::event(QEvent* event) {
    // While this window is active the hints show in its own status bar.
    if (event->type() == QEvent::StatusTip) {
        m_status->showMessage(static_cast<QStatusTipEvent*>(event)->tip());
        // Returning true ends the event here, so QDialog's own handling does not see it.
        return true;
    }
    return QDialog::event(event);
}

} // namespace plimo
