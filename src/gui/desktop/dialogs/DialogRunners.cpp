/*
 * Runs each of the program's dialogs modally and turns its answer back into the program's bytes.
 * Every runner makes its dialog on the stack, runs it through Accepted and gives no answer when it
 * is rejected. Accepted also calls a hook set with DialogRunners::setAutoAnswer on each dialog
 * just after its modal loop starts. Text answers left unchanged return the initial bytes exactly;
 * changed ones are encoded as the initial text was, and comments also keep its line-break style.
 */
#include "gui/desktop/dialogs/DialogRunners.h"

#include "gui/common/PathText.h"
#include "gui/common/TextCodec.h"
#include "gui/desktop/dialogs/ChooseDialog.h"
#include "gui/desktop/dialogs/ClearDialog.h"
#include "gui/desktop/dialogs/FolderDialog.h"
#include "gui/desktop/dialogs/IntegrationDialog.h"
#include "gui/desktop/dialogs/TextQueryDialog.h"

#include <QPointer>
#include <QTimer>

namespace plimo {

namespace {

// One hook for the whole program; while it is empty, dialogs wait for the user.
std::function<void(QDialog*)>& AutoAnswer() {
    static std::function<void(QDialog*)> answer;
    return answer;
}

bool Accepted(QDialog& dialog) {
    if (AutoAnswer()) {
        QPointer<QDialog> shown(&dialog);
        // A zero timer fires inside exec's own event loop, once the dialog shows. The QPointer
        // skips a dialog that is already gone, and the hook is checked again because it may have
        // been cleared meanwhile.
        QTimer::singleShot(0, &dialog, [shown] {
            if (shown && AutoAnswer())
                AutoAnswer()(shown);
        });
    }
    return dialog.exec() == QDialog::Accepted;
}

// What the user left untouched keeps its exact bytes; what was typed is encoded as the
// original text was.
std::string BytesOf(const QString& answer, const std::string& initial) {
    const TextEncoding encoding = EncodingOf(initial);
    // Example: an unchanged answer returns the initial bytes as they were, even where decoding and
    // encoding again would not give the same bytes.
    if (answer == FromBytes(initial, encoding))
        return initial;
    return ToBytes(answer, encoding);
}

// The text box knows only "\n"; a comment gets back the line breaks it came with, and a new
// one the CR LF every line break of the program is written with.
QString ShownLines(const std::string& initial) {
    QString text = FromBytes(initial);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

// Example: "a\nb" has a bare line feed, "a\r\nb" has none, and so has an empty text.
bool HasBareLineFeed(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            return true;
    return false;
}

std::string CommentBytes(QString answer, const std::string& initial) {
    if (answer == ShownLines(initial))
        return initial;
    if (!HasBareLineFeed(initial))
        answer.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return ToBytes(answer, EncodingOf(initial));
}

} // namespace

bool RunConfirmDialog(QWidget* parent, const std::string& caption, const std::string& text,
                      const QIcon& icon) {
    ConfirmDialog dialog(parent, FromBytes(caption), FromBytes(text), icon);
    return Accepted(dialog);
}

bool RunClearDialog(QWidget* parent, const QIcon& icon) {
    ClearDialog dialog(parent, icon);
    return Accepted(dialog);
}

std::optional<Choice> RunChooseDialog(QWidget* parent, ChoiceDialog kind, bool firstEnabled,
                                      bool secondEnabled, Choice preselected, const QIcon& icon) {
    ChooseDialog dialog(parent, kind, firstEnabled, secondEnabled, preselected, icon);
    // An accepted dialog can still give no choice when neither button was enabled.
    if (!Accepted(dialog))
        return std::nullopt;
    return dialog.choice();
}

std::optional<std::string> RunMediaDialog(QWidget* parent, const std::string& initial,
                                          const std::string& okCaption,
                                          const MediaIconSource& icons) {
    MediaDialog dialog(parent, FromBytes(initial), FromBytes(okCaption), icons);
    if (!Accepted(dialog))
        return std::nullopt;
    return BytesOf(dialog.text(), initial);
}

std::optional<std::string> RunCommentDialog(QWidget* parent, const std::string& initial,
                                            const std::string& okCaption, const CommentLook& look) {
    CommentDialog dialog(parent, ShownLines(initial), FromBytes(okCaption), look);
    if (!Accepted(dialog))
        return std::nullopt;
    return CommentBytes(dialog.text(), initial);
}

std::optional<std::string> RunTextQuery(QWidget* parent, const std::string& caption,
                                        const std::string& prompt, const std::string& initial) {
    TextQueryDialog dialog(parent, FromBytes(caption), FromBytes(prompt), FromBytes(initial));
    if (!Accepted(dialog))
        return std::nullopt;
    return BytesOf(dialog.text(), initial);
}

std::optional<std::string> RunFolderDialog(QWidget* parent, const std::string& start,
                                           const std::string& okCaption,
                                           const std::function<void(QTreeView*)>& treeLook) {
    // The tree look is applied before the dialog runs; an accepted dialog with no folder counts as
    // cancelled.
    FolderDialog dialog(parent, PathText(start), FromBytes(okCaption));
    if (treeLook)
        treeLook(dialog.folderTree());
    if (!Accepted(dialog) || dialog.folder().isEmpty())
        return std::nullopt;
    return PathBytes(dialog.folder());
}

void RunIntegrationDialog(QWidget* parent, const DesktopPlaces& places,
                          const std::function<void(const std::string&)>& report,
                          const QIcon& icon) {
    IntegrationDialog dialog(places, report, parent);
    if (!icon.isNull())
        dialog.setWindowIcon(icon);
    // The result is not used: the dialog does its own work and hands its errors to report.
    Accepted(dialog);
}

namespace DialogRunners {

// Replaces the hook; an empty function turns it off again.
void setAutoAnswer(std::function<void(QDialog*)> answer) {
    AutoAnswer() = std::move(answer);
}

} // namespace DialogRunners

} // namespace plimo
