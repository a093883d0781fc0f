#pragma once

#include "core/app/SilentUi.h"

namespace plimo::cli {

// The user of a command line is not there to answer: every question is cancelled, and a
// message for the user ends the command as a failure with that status.
class CliUi : public SilentUi {
public:
    explicit CliUi(int messageStatus) : m_messageStatus(messageStatus) {}

    void ShowMessage(const std::string& text) override;

private:
    int m_messageStatus;
};

} // namespace plimo::cli
