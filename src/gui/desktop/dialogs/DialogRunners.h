#pragma once

#include "core/app/DesktopIntegration.h"
#include "core/app/SessionUi.h"
#include "gui/desktop/dialogs/CommentDialog.h"
#include "gui/desktop/dialogs/MediaDialog.h"

#include <QIcon>
#include <functional>
#include <optional>
#include <string>

class QDialog;
class QTreeView;
class QWidget;

namespace plimo {

// The session's questions, each asked with its dialog: modal, centred on the parent, Esc or
// Cancel gives no answer. Texts go in and come out as bytes; an answer left as it was shown
// comes back byte for byte.
bool RunConfirmDialog(QWidget* parent, const std::string& caption, const std::string& text,
                      const QIcon& icon = {});
bool RunClearDialog(QWidget* parent, const QIcon& icon = {});
std::optional<Choice> RunChooseDialog(QWidget* parent, ChoiceDialog dialog, bool firstEnabled,
                                      bool secondEnabled, Choice preselected,
                                      const QIcon& icon = {});
std::optional<std::string> RunMediaDialog(QWidget* parent, const std::string& initial,
                                          const std::string& okCaption,
                                          const MediaIconSource& icons = {});
std::optional<std::string> RunCommentDialog(QWidget* parent, const std::string& initial,
                                            const std::string& okCaption,
                                            const CommentLook& look = {});
std::optional<std::string> RunTextQuery(QWidget* parent, const std::string& caption,
                                        const std::string& prompt, const std::string& initial);
// The folder dialog: the chosen folder's path, or nothing on Cancel or Esc; treeLook, when
// given, is applied to its tree before it shows.
std::optional<std::string> RunFolderDialog(QWidget* parent, const std::string& start,
                                           const std::string& okCaption,
                                           const std::function<void(QTreeView*)>& treeLook = {});
// The Integration dialog over the desktop's places; refusals go to report.
void RunIntegrationDialog(QWidget* parent, const DesktopPlaces& places,
                          const std::function<void(const std::string&)>& report,
                          const QIcon& icon = {});

namespace DialogRunners {

// Called with each dialog just after it shows, inside its event loop, so that a test can
// click and type its answer; an empty function restores the user's turn.
void setAutoAnswer(std::function<void(QDialog*)> answer);

} // namespace DialogRunners

} // namespace plimo
