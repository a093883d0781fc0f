/*
 * Ends the command with the stored status whenever the user would be shown a message.
 */
#include "CliUi.h"

#include "CliSupport.h"

namespace plimo::cli {

void CliUi::ShowMessage(const std::string& text) {
    throw Failure{m_messageStatus, text};
}

} // namespace plimo::cli
