#pragma once

#include "core/code/StripCommands.h"

#include <optional>
#include <string>

namespace plimo {

class Session;
class ProjectItem;

// Clean source code: Tidy over the code view's text for the focused document, run in the
// helper process. text is nullopt when nothing is to change: no active file, focused item
// not a document, Tidy unavailable ("HTMLTidy not initialized." was shown through
// SessionUi::ShowMessage), or a failed run (shown the same way with Tidy's first lines;
// failure says why). A run that made nothing of a non-empty text is a failed run.
struct CleanOutcome {
    std::optional<std::string> text;
    std::string messages; // Tidy's report
    std::string failure;
};
CleanOutcome CleanSourceCode(Session& session, const std::string& codeText);
// What the user reads when a clean-up failed: the reason and Tidy's first lines.
std::string CleanFailedMessage(const std::string& failure, const std::string& messages);

// A strip command over the code view's text; text is nullopt when the code view stays as
// it is (count 0). report is "Deleted N script(s)" and so on. Comments also removes the
// focused item's comment items (and reads the refreshed text of the item itself).
struct StripOutcome {
    std::optional<std::string> text;
    std::string report;
};
StripOutcome StripCode(Session& session, StripKind kind, const std::string& codeText);

// The Delete menu's enabling by the focused item's kind.
bool StripEnabled(const Session& session, StripKind kind);

// Exclude style into external CSS file: the new sheet item (focused), nullptr when no
// active file.
ProjectItem* ExcludeStyle(Session& session);

// The message shown when the clean-up library cannot be had.
inline constexpr const char* TidyMissingMessage = "HTMLTidy not initialized.";

} // namespace plimo
