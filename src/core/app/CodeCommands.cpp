/*
 * Backs the code view's commands: cleaning the focused document's text with Tidy, building the
 * message for a failed clean-up, stripping kinds of content, and moving style out into an external
 * sheet. Each command reaches the project through the Session and returns an outcome whose text is
 * nullopt when the code view should stay as it is; the caller puts any new text back.
 * CleanSourceCode shows its own messages through the session's user interface, so a caller only
 * has to apply the text.
 */
#include "core/app/CodeCommands.h"

#include "core/app/Session.h"
#include "core/code/ExcludeStyle.h"
#include "core/code/TidyLibrary.h"
#include "core/code/TidyOptions.h"
#include "core/code/TidyProcess.h"
#include "core/project/CodeView.h"
#include "core/project/Project.h"

namespace plimo {

// The code page is selected before any check, so the code view is shown even when the clean-up
// returns nothing.
CleanOutcome CleanSourceCode(Session& session, const std::string& codeText) {
    Project& project = session.GetProject();
    session.SetPage(MainPage::Code);
    ProjectItem* focused = project.Focused();
    if (!project.Active().File || !focused)
        return {};
    // Active items are derived only once there is an active file and a focused item, and before
    // the kind test.
    project.DeriveActiveItems(true);
    if (!focused->IsKind(DocumentKinds))
        return {};
    // XML and SVG documents get a different option table from HTML-like documents; this flag
    // carries that choice.
    const bool xmlKind =
        focused->Kind() == ItemKind::XMLDocument || focused->Kind() == ItemKind::SVGDocument;
    const CodeSettings& code = session.Code();
    // The option table is built from the clean-up and tool settings, the project's format and the
    // text itself, and the run happens in the helper process.
    TidyRun run = RunTidyApart(
        codeText, TidyOptionTable(code.Clean, code.Tools, project.Format(), xmlKind, codeText));
    switch (run.status) {
    case TidyStatus::Cleaned:
        // Only a cleaned run gives text; failure stays empty.
        return {std::move(run.output), std::move(run.messages), {}};
    case TidyStatus::LibraryMissing:
        // A missing library shows its fixed message and returns an empty outcome, with no messages
        // and no failure.
        session.Ui().ShowMessage(TidyMissingMessage);
        return {};
    case TidyStatus::Failed:
        // A failed run leaves the switch so that the shared failure path below builds the outcome
        // and shows the message.
        break;
    }
    // The outcome is complete before the message: a user interface may not come back.
    CleanOutcome outcome{std::nullopt, std::move(run.messages), std::move(run.failure)};
    session.Ui().ShowMessage(CleanFailedMessage(outcome.failure, outcome.messages));
    return outcome;
}

// Keeps at most the first eight lines of the report. For "a\nb\n": the first pass ends at 2, the
// second at 4, which is the size, so the loop stops; the head "a\nb\n" loses its trailing line end
// and "a\nb" is appended.
std::string CleanFailedMessage(const std::string& failure, const std::string& messages) {
    std::string text = "The clean-up failed (" + failure + "); the text is left as it was.";
    // Tidy's first lines say what it met; the whole report goes beside the code view.
    constexpr int kLines = 8;
    std::size_t end = 0;
    for (int line = 0; line < kLines && end < messages.size(); ++line) {
        const std::size_t next = messages.find('\n', end);
        end = next == std::string::npos ? messages.size() : next + 1;
    }
    std::string head = messages.substr(0, end);
    // Trailing line ends are cut so the message does not end in blank lines.
    while (!head.empty() && (head.back() == '\n' || head.back() == '\r'))
        head.pop_back();
    // A report of blanks only adds nothing, leaving just the sentence with the reason.
    if (head.find_first_not_of(" \t\r\n") != std::string::npos)
        text += "\n\n" + head;
    return text;
}

// For Comments, the focused item's comment items are deleted from the tree first, and the text is
// reread from the refreshed item so StripText works on text without them; when none were deleted,
// the caller's text is used. The report counts both kinds of removal.
StripOutcome StripCode(Session& session, StripKind kind, const std::string& codeText) {
    Project& project = session.GetProject();
    std::string text = codeText;
    int removedItems = 0;
    if (kind == StripKind::Comments && project.Focused()) {
        removedItems = DeleteCommentItems(project, project.Focused());
        if (removedItems > 0)
            text = CodeViewContentFor(project, project.Focused()).text;
    }
    StripResult result = StripText(kind, text);
    StripOutcome outcome;
    outcome.report = StripReport(kind, removedItems + result.count);
    // Text is handed back only when StripText itself removed something.
    if (result.count > 0)
        outcome.text = std::move(result.text);
    return outcome;
}

bool StripEnabled(const Session& session, StripKind kind) {
    return StripEnabledFor(session.GetProject().Focused(), kind);
}

// Works on the active file, not on the focused item.
ProjectItem* ExcludeStyle(Session& session) {
    Project& project = session.GetProject();
    return ExcludeStyle(project, project.Active().File);
}

} // namespace plimo
