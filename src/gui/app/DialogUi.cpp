/*
 * Answers the session's questions with modal Qt dialogs parented to m_parent. Text from the
 * session arrives as byte strings, turned into QString with FromBytes and back with ToBytes, while
 * file paths go through QFile's name encoding instead. Each Ask and Choose method returns
 * std::nullopt when the user cancels or dismisses the dialog, and otherwise the answer as bytes.
 * AskMedia, AskComment and AskText all share AskLine and differ only in caption, prompt and
 * whether the editor spans several lines.
 */
#include "gui/app/DialogUi.h"

#include "core/project/Project.h"
#include "core/themes/Combine.h"
#include "gui/app/TextCodec.h"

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
#include <algorithm>
#include <span>

namespace plimo {

namespace {

// Caption for the dialogs that bring none of their own, taken from the project's application
// title.
QString Title() {
    return FromBytes(std::string(Project::ApplicationTitle));
}

// Paths go through the file system's own encoding, not the display codec.
QString PathText(const std::string& path) {
    return QFile::decodeName(path.c_str());
}
std::string PathBytes(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

// Start path for a file dialog: an empty folder gives the file name alone, otherwise QDir joins
// the two, so folder "themes" and file "a.css" give "themes/a.css".
QString InFolder(const std::string& folder, const std::string& fileName) {
    if (folder.empty())
        return PathText(fileName);
    return QDir(PathText(folder)).filePath(PathText(fileName));
}

// The item table of each drop menu; a value outside the three cases gives an empty span and so an
// empty popup.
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

// The word used as both title and question of a Choose box; any other value falls back to the
// application title.
QString ChoiceCaption(ChoiceDialog dialog) {
    switch (dialog) {
    case ChoiceDialog::Delete:
        return QStringLiteral("Delete");
    case ChoiceDialog::Cut:
        return QStringLiteral("Cut");
    case ChoiceDialog::Copy:
        return QStringLiteral("Copy");
    case ChoiceDialog::Paste:
        return QStringLiteral("Paste");
    }
    return Title();
}

} // namespace

bool DialogUi::Confirm(const std::string& caption, const std::string& text) {
    // Ok is the default button; only an Ok answer returns true, and any other answer returns
    // false.
    return QMessageBox::question(m_parent, FromBytes(caption), FromBytes(text),
                                 QMessageBox::Ok | QMessageBox::Cancel,
                                 QMessageBox::Ok) == QMessageBox::Ok;
}

std::optional<Choice> DialogUi::Choose(ChoiceDialog dialog, bool firstEnabled, bool secondEnabled,
                                       Choice preselected) {
    // For Delete the box reads title "Delete" and text "Delete?"; Item answers Choice::First and
    // Contents Choice::Second.
    QMessageBox box(QMessageBox::Question, ChoiceCaption(dialog), ChoiceCaption(dialog) + u'?',
                    QMessageBox::Cancel, m_parent);
    QPushButton* item = box.addButton(QStringLiteral("Item"), QMessageBox::AcceptRole);
    QPushButton* contents = box.addButton(QStringLiteral("Contents"), QMessageBox::AcceptRole);
    item->setEnabled(firstEnabled);
    contents->setEnabled(secondEnabled);
    // Any preselection other than Choice::First makes Contents the default button.
    box.setDefaultButton(preselected == Choice::First ? item : contents);
    box.exec();
    if (box.clickedButton() == item)
        return Choice::First;
    if (box.clickedButton() == contents)
        return Choice::Second;
    return std::nullopt;
}

std::optional<std::string> DialogUi::AskLine(const std::string& caption, const std::string& prompt,
                                             const std::string& initial,
                                             const std::string& okCaption, bool multiLine) {
    QInputDialog dialog(m_parent);
    dialog.setWindowTitle(FromBytes(caption));
    dialog.setLabelText(FromBytes(prompt));
    if (multiLine)
        dialog.setOption(QInputDialog::UsePlainTextEditForTextInput);
    // The encoding is guessed from the initial text and reused for the answer, so edited text goes
    // back in the same encoding it came in.
    const TextEncoding encoding = EncodingOf(initial);
    dialog.setTextValue(FromBytes(initial, encoding));
    // An empty OK caption keeps the dialog's own button text.
    if (!okCaption.empty())
        dialog.setOkButtonText(FromBytes(okCaption));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return ToBytes(dialog.textValue(), encoding);
}

std::optional<std::string> DialogUi::AskMedia(const std::string& initial,
                                              const std::string& okCaption) {
    return AskLine("Media", "Media:", initial, okCaption, false);
}

std::optional<std::string> DialogUi::AskComment(const std::string& initial,
                                                const std::string& okCaption) {
    // Comments may span several lines, so this prompt uses the plain-text editor.
    return AskLine("Comment", "Comment:", initial, okCaption, true);
}

std::optional<std::string> DialogUi::AskText(const std::string& caption, const std::string& prompt,
                                             const std::string& initial) {
    return AskLine(caption, prompt, initial, {}, false);
}

std::optional<std::string> DialogUi::ChooseThemeFile(ThemeDialog dialog, const std::string& title,
                                                     const std::string& folder,
                                                     const std::string& fileName) {
    // Only the two save kinds ask for a file to write; every other theme dialog opens an existing
    // one.
    const bool save =
        dialog == ThemeDialog::SaveSelectorTheme || dialog == ThemeDialog::SavePropertyTheme;
    const QString start = InFolder(folder, fileName);
    const QString chosen = save ? QFileDialog::getSaveFileName(m_parent, FromBytes(title), start)
                                : QFileDialog::getOpenFileName(m_parent, FromBytes(title), start);
    // Qt's file dialogs return an empty string when cancelled.
    if (chosen.isEmpty())
        return std::nullopt;
    return PathBytes(chosen);
}

std::optional<std::string> DialogUi::ChooseFolder(const std::string& start,
                                                  const std::string& okCaption) {
    QFileDialog dialog(m_parent, Title(), PathText(start));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (!okCaption.empty())
        dialog.setLabelText(QFileDialog::Accept, FromBytes(okCaption));
    // A cancelled dialog or one with nothing selected gives no folder; otherwise the first
    // selected path is returned.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return PathBytes(dialog.selectedFiles().front());
}

std::optional<std::string> DialogUi::ChooseProjectFile(const std::string& title,
                                                       const std::string& folder,
                                                       const std::string& fileName) {
    const QString chosen =
        QFileDialog::getOpenFileName(m_parent, FromBytes(title), InFolder(folder, fileName));
    if (chosen.isEmpty())
        return std::nullopt;
    return PathBytes(chosen);
}

std::optional<std::string> DialogUi::ChooseDropItem(DropMenu menu,
                                                    const std::vector<std::string>& disabled) {
    QMenu popup(m_parent);
    for (const MenuItemInfo& info : DropItems(menu)) {
        // The caption is the key of an item: it is stored as the action's data, matched against
        // the disabled list and returned as the choice.
        const std::string caption(info.caption);
        QAction* action = popup.addAction(FromBytes(caption));
        action->setObjectName(FromBytes(std::string(info.name)));
        action->setStatusTip(FromBytes(std::string(info.hint)));
        action->setData(QByteArray::fromStdString(caption));
        action->setEnabled(std::find(disabled.begin(), disabled.end(), caption) == disabled.end());
        if (info.separatorAfter)
            popup.addSeparator();
    }
    // The popup opens at the mouse position and yields null when dismissed without a choice.
    QAction* chosen = popup.exec(QCursor::pos());
    if (!chosen)
        return std::nullopt;
    return chosen->data().toByteArray().toStdString();
}

void DialogUi::ShowMessage(const std::string& text) {
    QMessageBox::information(m_parent, Title(), FromBytes(text));
}

std::string DialogUi::ClipboardText() {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    // A missing clipboard gives an empty string; clipboard text is always returned as UTF-8 bytes.
    return clipboard ? ToBytes(clipboard->text(), TextEncoding::Utf8) : std::string();
}

bool DialogUi::MoveToTrash(const std::string& path) {
    // False when the file could not be moved to the trash.
    return QFile::moveToTrash(PathText(path));
}

} // namespace plimo
