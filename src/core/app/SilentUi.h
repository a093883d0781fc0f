/*
 * Stands in for a user who never answers: each question comes back cancelled (false, an empty
 * optional, or Cancel), the clipboard reads as empty, writes to it are dropped, and nothing goes
 * to the trash. ShowNotice, ClipboardText, AskChangedOnDisk and AskSaveElsewhere keep the
 * SessionUi defaults, so a changed-on-disk or unwritable save is refused with a message, and that
 * message goes nowhere.
 */
#pragma once

#include "core/app/SessionUi.h"

namespace plimo {

// A user who is not there to answer (the command-line tool, the benchmarks): every
// question is cancelled and messages go nowhere unless a subclass says otherwise.
class SilentUi : public SessionUi {
public:
    bool Confirm(const std::string&, const std::string&) override { return false; }
    std::optional<Choice> Choose(ChoiceDialog, bool, bool, Choice) override { return {}; }
    std::optional<std::string> AskMedia(const std::string&, const std::string&) override {
        return {};
    }
    std::optional<std::string> AskComment(const std::string&, const std::string&) override {
        return {};
    }
    std::optional<std::string> AskText(const std::string&, const std::string&,
                                       const std::string&) override {
        return {};
    }
    std::optional<std::string> ChooseThemeFile(ThemeDialog, const std::string&, const std::string&,
                                               const std::string&) override {
        return {};
    }
    std::optional<std::string> ChooseFolder(const std::string&, const std::string&) override {
        return {};
    }
    std::optional<std::string> ChooseProjectFile(const std::string&, const std::string&,
                                                 const std::string&) override {
        return {};
    }
    std::optional<std::string> ChooseDropItem(DropMenu, const std::vector<std::string>&) override {
        return {};
    }
    // Cancel rather than No, so a close that asks about unsaved changes stops instead of
    // discarding them.
    CloseAnswer AskSaveChanges(const std::string&) override { return CloseAnswer::Cancel; }
    void ShowMessage(const std::string&) override {}
    ClipboardContent ReadClipboard() override { return {}; }
    void WriteClipboard(const std::optional<std::string>&,
                        const std::vector<std::string>&) override {}
    // Reports the file as not moved, with the reason in place, so the file stays where it is.
    TrashResult MoveToTrash(const std::string&) override { return {false, "no desktop"}; }
};

} // namespace plimo
