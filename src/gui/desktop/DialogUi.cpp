/*
 * Implements the session's questions with Qt, each one modal and parented to m_parent. Most calls
 * hand over to a runner of DialogRunners; the file, message and menu questions build their
 * QFileDialog, QMessageBox or QMenu right here. Strings come in as the program's bytes, become
 * QString through FromBytes or PathText, and go back through PathBytes or the runners. The
 * clipboard and trash go through DesktopClipboard and MoveFileToTrash. The setters only change the
 * look: with none set, the dialogs show no tool image, no media icons, the default comment look
 * and an untouched folder tree.
 */
#include "gui/desktop/DialogUi.h"

#include "core/app/ThemeDialogs.h"
#include "core/project/Project.h"
#include "core/themes/Combine.h"
#include "core/themes/ThemeFiles.h"
#include "gui/common/IconLibrary.h"
#include "gui/common/PathText.h"
#include "gui/common/TextCodec.h"
#include "gui/desktop/DesktopClipboard.h"
#include "gui/desktop/DesktopPlaces.h"
#include "gui/desktop/DesktopTrash.h"
#include "gui/desktop/dialogs/ChooseDialog.h"
#include "gui/desktop/dialogs/ClearDialog.h"
#include "gui/desktop/dialogs/DialogRunners.h"
#include "gui/desktop/dialogs/MediaIcons.h"

#include <QClipboard>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusTipEvent>
#include <algorithm>
#include <span>

namespace plimo {

namespace {

// The caption of every message box, made from the program's title bytes.
QString Title() {
    return FromBytes(std::string(Project::ApplicationTitle));
}

// The start path of the open dialog: the name joined to the folder, e.g. "/p" and "a.x" give
// "/p/a.x"; with no folder the bare name is passed on as it is.
QString InFolder(const std::string& folder, const std::string& fileName) {
    if (folder.empty())
        return PathText(fileName);
    return QDir(PathText(folder)).filePath(PathText(fileName));
}

// The item table of each drop menu; a value outside the enum gives no items, so the menu comes up
// empty.
std::span<const MenuItemInfo> DropItems(DropMenu menu) {
    switch (menu) {
    case DropMenu::CopyMove:
        return DropPopupMenuItems;
    case DropMenu::Selector:
        return SelectorDropPopupMenuItems;
    case DropMenu::Value:
        return ValueDropPopupMenuItems;
    }
    return {};
}

} // namespace

// Only this exact caption and text pair gets the Clear dialog with its tool image; every other
// question is the plain confirm dialog, shown without an icon.
bool DialogUi::Confirm(const std::string& caption, const std::string& text) {
    if (caption == "Clear" && text == "Clear Project?")
        return RunClearDialog(m_parent, ToolImage(ClearDialog::ToolImage));
    return RunConfirmDialog(m_parent, caption, text);
}

// Each kind shows its own tool image; no choice comes back on Cancel or when the dialog had no
// enabled choice.
std::optional<Choice> DialogUi::Choose(ChoiceDialog dialog, bool firstEnabled, bool secondEnabled,
                                       Choice preselected) {
    return RunChooseDialog(m_parent, dialog, firstEnabled, secondEnabled, preselected,
                           ToolImage(ChooseDialog::toolImage(dialog)));
}

// Without an icon library the source stays empty; otherwise each typed text is mapped to an image
// index of the library and that icon is shown.
std::optional<std::string> DialogUi::AskMedia(const std::string& initial,
                                              const std::string& okCaption) {
    MediaIconSource icons;
    if (m_icons)
        icons = [library = m_icons](const std::string& text) {
            return library->icon(MediaImageIndex(text, *library));
        };
    return RunMediaDialog(m_parent, initial, okCaption, icons);
}

std::optional<std::string> DialogUi::AskComment(const std::string& initial,
                                                const std::string& okCaption) {
    return RunCommentDialog(m_parent, initial, okCaption, m_commentLook);
}

std::optional<std::string> DialogUi::AskText(const std::string& caption, const std::string& prompt,
                                             const std::string& initial) {
    return RunTextQuery(m_parent, caption, prompt, initial);
}

// A save filter lets a new name be typed; an open filter accepts only files that exist.
std::optional<std::string> DialogUi::ChooseThemeFile(ThemeDialog dialog, const std::string& title,
                                                     const std::string& folder,
                                                     const std::string& fileName) {
    const ThemeDialogFilter filter = FilterOf(dialog);
    QFileDialog box(m_parent, FromBytes(title), PathText(folder));
    box.setObjectName(QStringLiteral("ThemeFileDialog"));
    box.setAcceptMode(filter.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    box.setFileMode(filter.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // Only theme files are offered: the folders also hold lists, backups and pages.
    box.setNameFilter(FromBytes(filter.name) + QStringLiteral(" (") + FromBytes(filter.pattern) +
                      QLatin1Char(')'));
    // Qt adds the default suffix with its own dot to a name typed without one, so the extension is
    // passed without its first character.
    box.setDefaultSuffix(QString::fromLatin1(ThemeFileExtension).mid(1));
    if (!fileName.empty())
        box.selectFile(PathText(fileName));
    // Cancel or an empty selection gives no answer; of several selected files only the first is
    // used.
    if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty())
        return std::nullopt;
    return PathBytes(box.selectedFiles().front());
}

std::optional<std::string> DialogUi::ChooseFolder(const std::string& start,
                                                  const std::string& okCaption) {
    return RunFolderDialog(m_parent, start, okCaption, m_folderTreeLook);
}

std::optional<std::string> DialogUi::ChooseProjectFile(const std::string& title,
                                                       const std::string& folder,
                                                       const std::string& fileName) {
    // An empty name from the static dialog means the user cancelled.
    const QString chosen =
        QFileDialog::getOpenFileName(m_parent, FromBytes(title), InFolder(folder, fileName));
    if (chosen.isEmpty())
        return std::nullopt;
    return PathBytes(chosen);
}

// Each action carries its caption as data, so the answer is the chosen item's caption, the same
// string the disabled list is matched against exactly.
std::optional<std::string> DialogUi::ChooseDropItem(DropMenu menu,
                                                    const std::vector<std::string>& disabled) {
    QMenu popup(m_parent);
    for (const MenuItemInfo& info : DropItems(menu)) {
        const std::string caption(info.caption);
        QAction* action = popup.addAction(FromBytes(caption));
        action->setObjectName(FromBytes(std::string(info.name)));
        action->setStatusTip(FromBytes(std::string(info.hint)));
        action->setData(QByteArray::fromStdString(caption));
        action->setEnabled(std::find(disabled.begin(), disabled.end(), caption) == disabled.end());
        if (info.separatorAfter)
            popup.addSeparator();
    }
    // The menu opens at the mouse; closing it without a choice gives a null action.
    QAction* chosen = popup.exec(QCursor::pos());
    if (!chosen)
        return std::nullopt;
    return chosen->data().toByteArray().toStdString();
}

// Yes is the default; Esc, closing the box or any other button answers Cancel.
CloseAnswer DialogUi::AskSaveChanges(const std::string& question) {
    const auto answer = QMessageBox::warning(
        m_parent, Title(), FromBytes(question),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    if (answer == QMessageBox::Yes)
        return CloseAnswer::Yes;
    if (answer == QMessageBox::No)
        return CloseAnswer::No;
    return CloseAnswer::Cancel;
}

// Every message is a failure or a refusal the user has to know about.
void DialogUi::ShowMessage(const std::string& text) {
    QMessageBox::critical(m_parent, Title(), FromBytes(text));
}

// The window shows a status tip in its message panel, as it does every hint.
void DialogUi::ShowNotice(const std::string& text) {
    // Without a window there is no message panel, so the notice is dropped.
    if (!m_parent)
        return;
    QStatusTipEvent tip(FromBytes(text));
    // sendEvent delivers the tip at once, before this call returns.
    QCoreApplication::sendEvent(m_parent, &tip);
}

ClipboardContent DialogUi::ReadClipboard() {
    // The application's clipboard, so a QGuiApplication has to exist.
    return DesktopClipboard::read(*QGuiApplication::clipboard());
}

void DialogUi::WriteClipboard(const std::optional<std::string>& text,
                              const std::vector<std::string>& files) {
    DesktopClipboard::write(*QGuiApplication::clipboard(), text, files);
}

TrashResult DialogUi::MoveToTrash(const std::string& path) {
    return MoveFileToTrash(path);
}

// Besides Cancel the box has two buttons of its own; Esc and closing match neither pointer, so
// they fall through to Cancel.
std::optional<ChangedFileAnswer> DialogUi::AskChangedOnDisk(const std::string& question) {
    QMessageBox box(QMessageBox::Warning, Title(), FromBytes(question), QMessageBox::Cancel,
                    m_parent);
    box.setObjectName(QStringLiteral("ChangedOnDiskBox"));
    QPushButton* overwrite = box.addButton(QObject::tr("&Overwrite"), QMessageBox::AcceptRole);
    overwrite->setObjectName(QStringLiteral("overwriteButton"));
    QPushButton* reload = box.addButton(QObject::tr("&Reload"), QMessageBox::DestructiveRole);
    reload->setObjectName(QStringLiteral("reloadButton"));
    // Nothing is lost by the default: neither the other program's change nor the edits.
    box.setDefaultButton(QMessageBox::Cancel);
    box.exec();
    if (box.clickedButton() == overwrite)
        return ChangedFileAnswer::Overwrite;
    if (box.clickedButton() == reload)
        return ChangedFileAnswer::Reload;
    return ChangedFileAnswer::Cancel;
}

std::optional<SaveElsewhereAnswer> DialogUi::AskSaveElsewhere(const std::string& message,
                                                              const std::string& path) {
    // Answering No gives an empty answer without opening the file dialog.
    if (QMessageBox::warning(m_parent, Title(), FromBytes(message),
                             QMessageBox::Yes | QMessageBox::No,
                             QMessageBox::Yes) != QMessageBox::Yes)
        return SaveElsewhereAnswer{};
    QFileDialog box(m_parent, QObject::tr("Save As"), PathText(path));
    box.setObjectName(QStringLiteral("SaveElsewhereDialog"));
    box.setAcceptMode(QFileDialog::AcceptSave);
    box.setFileMode(QFileDialog::AnyFile);
    box.selectFile(PathText(path));
    // Cancelling the save dialog also gives the empty answer; a chosen file gives an answer
    // holding its path.
    if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty())
        return SaveElsewhereAnswer{};
    return SaveElsewhereAnswer{PathBytes(box.selectedFiles().front())};
}

// The places are read afresh at each call, and every error the dialog reports comes up as a
// critical message box.
void DialogUi::ShowIntegration(const QIcon& icon) {
    RunIntegrationDialog(
        m_parent, CurrentDesktopPlaces(), [this](const std::string& error) { ShowMessage(error); },
        icon);
}

} // namespace plimo
