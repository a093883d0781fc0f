#pragma once

#include "core/app/SessionUi.h"

namespace plimo::cli {

// The user of a command line is not there to answer: every question is cancelled, and a
// message for the user ends the command as a failure with that status.
class CliUi : public SessionUi {
public:
    explicit CliUi(int messageStatus) : m_messageStatus(messageStatus) {}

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
    CloseAnswer AskSaveChanges(const std::string&) override { return CloseAnswer::Cancel; }
    void ShowMessage(const std::string& text) override;
    ClipboardContent ReadClipboard() override { return {}; }
    void WriteClipboard(const std::optional<std::string>&,
                        const std::vector<std::string>&) override {}
    bool MoveToTrash(const std::string&) override { return false; }

private:
    int m_messageStatus;
};

} // namespace plimo::cli
