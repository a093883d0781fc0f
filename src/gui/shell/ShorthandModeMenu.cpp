/*
 * Joins the shorthand-mode actions into one exclusive group owned by owner, checks the one that
 * matches the project's mode, and makes each set its mode on the project when triggered; ids with
 * no action are skipped.
 */
#include "gui/shell/ShorthandModeMenu.h"

#include "core/engine/ShorthandMode.h"
#include "core/project/Project.h"
#include "gui/common/ActionRegistry.h"

#include <QAction>
#include <QActionGroup>
#include <string_view>

namespace plimo {

namespace {

struct ModeCommand {
    std::string_view id;
    ShorthandMode mode;
};

constexpr ModeCommand kCommands[] = {
    {"ShorthandsLossless", ShorthandMode::Lossless},
    {"ShorthandsAlways", ShorthandMode::Always},
    {"ShorthandsKeep", ShorthandMode::Keep},
};

} // namespace

void ConnectShorthandModes(ActionRegistry& actions, Project& project, QObject* owner) {
    auto* group = new QActionGroup(owner);
    group->setExclusive(true);
    for (const ModeCommand& command : kCommands) {
        QAction* action = actions.action(command.id);
        if (!action)
            continue;
        group->addAction(action);
        action->setChecked(project.Shorthands() == command.mode);
        const ShorthandMode mode = command.mode;
        // The project is held by reference, so it must outlive owner, whose destruction ends these
        // connections.
        QObject::connect(action, &QAction::triggered, owner,
                         [&project, mode] { project.SetShorthands(mode); });
    }
}

} // namespace plimo
