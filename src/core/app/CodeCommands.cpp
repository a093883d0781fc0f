#include "core/app/CodeCommands.h"

#include "core/app/Session.h"
#include "core/code/ExcludeStyle.h"
#include "core/code/TidyLibrary.h"
#include "core/code/TidyOptions.h"
#include "core/project/CodeView.h"
#include "core/project/Project.h"

namespace plimo {

CleanOutcome CleanSourceCode(Session& session, const std::string& codeText) {
    Project& project = session.GetProject();
    session.SetPage(MainPage::Code);
    ProjectItem* focused = project.Focused();
    if (!project.Active().File || !focused)
        return {};
    project.DeriveActiveItems(true);
    if (!focused->IsKind(DocumentKinds))
        return {};
    TidyLibrary* tidy = SharedTidy();
    if (!tidy) {
        session.Ui().ShowMessage(TidyMissingMessage);
        return {};
    }
    const bool xmlKind =
        focused->Kind() == ItemKind::XMLDocument || focused->Kind() == ItemKind::SVGDocument;
    const CodeSettings& code = session.Code();
    TidyRun run = tidy->Run(
        codeText, TidyOptionTable(code.Clean, code.Tools, project.Format(), xmlKind, codeText));
    return {std::move(run.output), std::move(run.messages)};
}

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
    if (result.count > 0)
        outcome.text = std::move(result.text);
    return outcome;
}

bool StripEnabled(const Session& session, StripKind kind) {
    return StripEnabledFor(session.GetProject().Focused(), kind);
}

ProjectItem* ExcludeStyle(Session& session) {
    Project& project = session.GetProject();
    return ExcludeStyle(project, project.Active().File);
}

} // namespace plimo
