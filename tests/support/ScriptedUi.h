/*
 * Each SessionUi call adds a line to asked and takes the front of one deque through Take; when
 * that deque is empty, Take returns a fallback (false, nullopt or Cancel) and adds to unexpected.
 * Some deques serve several calls: texts answers AskMedia, AskComment and AskText, and files
 * answers the three file and folder dialogs, so their answers are queued in the order the dialogs
 * come. Clipboard and trash calls use plain fields instead of queues, and the last* fields keep
 * the arguments of the latest Choose or ChooseDropItem.
 */
#pragma once

#include "core/app/SessionUi.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

// A user who answers every question from a script, as a test lays it out, and notes each
// question asked. A question with no scripted answer is answered "Cancel" and noted as
// unexpected, so a test sees dialogs it did not plan for.
class ScriptedUi : public plimo::SessionUi {
public:
    // Once this runs out, Confirm returns false and counts as unexpected.
    std::deque<bool> confirms;
    // A queued nullopt is a scripted cancel; running out also returns nullopt but adds to
    // unexpected.
    std::deque<std::optional<plimo::Choice>> choices;
    // One queue for three calls, so answers must follow the order their dialogs appear.
    std::deque<std::optional<std::string>> texts; // media, comment and text queries
    // ChooseFolder and ChooseProjectFile take their answers from this queue too.
    std::deque<std::optional<std::string>> files; // theme file dialogs
    std::deque<std::optional<std::string>> dropItems;
    std::deque<plimo::CloseAnswer> saveAnswers;          // "Save changes to ...?"
    // Running out gives ChangedFileAnswer::Cancel inside the optional, never nullopt.
    std::deque<plimo::ChangedFileAnswer> changedAnswers; // a file changed on disk
    // AskSaveElsewhere always returns an answer; its path is nullopt when this queue holds nullopt
    // or has run out.
    std::deque<std::optional<std::string>> elsewhere;    // a read-only file: where instead
    // An in-memory clipboard: its text (none when nullopt) and its files.
    std::optional<std::string> clipboard;
    std::vector<std::string> clipboardFiles;
    // Counts WriteClipboard calls, even those that write no text.
    int clipboardWrites = 0;
    // When false, MoveToTrash still records the path but reports failure.
    bool trashWorks = true;

    std::vector<std::string> asked;    // one line per question, in order
    std::vector<std::string> messages; // ShowMessage texts
    std::vector<std::string> notices;  // ShowNotice texts
    std::vector<std::string> trashed;
    // Incremented by Take each time a question finds its queue empty.
    int unexpected = 0;

    bool Confirm(const std::string& caption, const std::string& text) override {
        asked.push_back("confirm " + caption + ": " + text);
        return Take(confirms, false);
    }
    std::optional<plimo::Choice> Choose(plimo::ChoiceDialog, bool firstEnabled, bool secondEnabled,
                                        plimo::Choice preselected) override {
        lastFirstEnabled = firstEnabled;
        lastSecondEnabled = secondEnabled;
        lastPreselected = preselected;
        asked.push_back("choose");
        return Take(choices, std::optional<plimo::Choice>());
    }
    std::optional<std::string> AskMedia(const std::string& initial,
                                        const std::string& okCaption) override {
        asked.push_back("media [" + initial + "] " + okCaption);
        return Take(texts, std::optional<std::string>());
    }
    std::optional<std::string> AskComment(const std::string& initial,
                                          const std::string& okCaption) override {
        asked.push_back("comment [" + initial + "] " + okCaption);
        return Take(texts, std::optional<std::string>());
    }
    std::optional<std::string> AskText(const std::string& caption, const std::string& prompt,
                                       const std::string& initial) override {
        asked.push_back("text " + caption + " / " + prompt + " [" + initial + "]");
        return Take(texts, std::optional<std::string>());
    }
    std::optional<std::string> ChooseThemeFile(plimo::ThemeDialog, const std::string& title,
                                               const std::string& folder,
                                               const std::string& fileName) override {
        asked.push_back("file " + title + " in " + folder + " [" + fileName + "]");
        return Take(files, std::optional<std::string>());
    }
    std::optional<std::string> ChooseFolder(const std::string& start,
                                            const std::string& okCaption) override {
        asked.push_back("folder " + start + " " + okCaption);
        return Take(files, std::optional<std::string>());
    }
    std::optional<std::string> ChooseProjectFile(const std::string& title,
                                                 const std::string& folder,
                                                 const std::string& fileName) override {
        asked.push_back("project file " + title + " in " + folder + " [" + fileName + "]");
        return Take(files, std::optional<std::string>());
    }
    std::optional<std::string> ChooseDropItem(plimo::DropMenu,
                                              const std::vector<std::string>& disabled) override {
        lastDisabled = disabled;
        asked.push_back("drop menu");
        return Take(dropItems, std::optional<std::string>());
    }
    plimo::CloseAnswer AskSaveChanges(const std::string& question) override {
        asked.push_back("save? " + question);
        return Take(saveAnswers, plimo::CloseAnswer::Cancel);
    }
    std::optional<plimo::ChangedFileAnswer> AskChangedOnDisk(const std::string& question) override {
        asked.push_back("changed? " + question);
        return Take(changedAnswers, plimo::ChangedFileAnswer::Cancel);
    }
    std::optional<plimo::SaveElsewhereAnswer> AskSaveElsewhere(const std::string& message,
                                                               const std::string& path) override {
        asked.push_back("elsewhere? " + message + " [" + path + "]");
        return plimo::SaveElsewhereAnswer{Take(elsewhere, std::optional<std::string>())};
    }
    void ShowMessage(const std::string& text) override { messages.push_back(text); }
    void ShowNotice(const std::string& text) override { notices.push_back(text); }
    plimo::ClipboardContent ReadClipboard() override {
        // The flag comes from has_value, so an empty text and no text at all stay distinct.
        return {clipboard.value_or(std::string()), clipboard.has_value(), clipboardFiles};
    }
    void WriteClipboard(const std::optional<std::string>& text,
                        const std::vector<std::string>& files) override {
        ++clipboardWrites;
        clipboard = text;
        clipboardFiles = files;
    }
    plimo::TrashResult MoveToTrash(const std::string& path) override {
        trashed.push_back(path);
        if (!trashWorks)
            return {false, "the trash refused it"};
        // The trash path keeps what follows the last '/': "/a/b.css" gives "/trash/files/b.css".
        // With no slash, rfind gives npos, npos + 1 wraps to 0 and the whole path is kept.
        return {true, "/trash/files/" + path.substr(path.rfind('/') + 1)};
    }

    // Overwritten by each Choose call, so only the latest dialog's arguments remain.
    bool lastFirstEnabled = false;
    bool lastSecondEnabled = false;
    plimo::Choice lastPreselected = plimo::Choice::First;
    // Overwritten by each ChooseDropItem call.
    std::vector<std::string> lastDisabled;

private:
    // Moves the front answer out and pops it; an empty queue is not an error, it yields otherwise.
    template <typename T> T Take(std::deque<T>& queue, T otherwise) {
        if (queue.empty()) {
            ++unexpected;
            return otherwise;
        }
        T answer = std::move(queue.front());
        queue.pop_front();
        return answer;
    }
};
