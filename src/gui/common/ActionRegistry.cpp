/*
 * Turns each row of the action table into a QAction at construction. Each action gets its caption,
 * its id as object name, tool and status tips split from the hint, its checked shortcuts, the
 * checkable flag and a category property. It is then indexed by id. All lookups go through
 * action(), which records unknown ids; fill and buildMenu use it, so an unknown id is skipped.
 * setToolImages later assigns pictures by each action's tool image number.
 */
#include "gui/common/ActionRegistry.h"

#include "core/app/ActionImages.h"

#include <QAction>
#include <QKeySequence>
#include <QList>
#include <QMenu>
#include <QToolBar>
#include <QtDebug>

namespace plimo {
namespace {

QString Text(std::string_view text) {
    // A length is given because a string_view need not end in a null.
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The table's key texts; a text Qt reads differently (a typo, a Windows key name) is
// reported and left out rather than bound to some other key.
QList<QKeySequence> KeySequences(const ActionInfo& info) {
    QList<QKeySequence> sequences;
    for (std::string_view key : ShortcutKeys(info.shortcut)) {
        // The text must survive a round trip: "Ctrl+S" parses and prints back as "Ctrl+S", so it
        // is kept, while a text that prints back differently is dropped.
        QKeySequence sequence = QKeySequence::fromString(Text(key), QKeySequence::PortableText);
        if (sequence.toString(QKeySequence::PortableText) != Text(key)) {
            qWarning("Action \"%s\": unreadable shortcut \"%s\"", qPrintable(Text(info.id)),
                     qPrintable(Text(key)));
            continue;
        }
        sequences.append(sequence);
    }
    return sequences;
}

} // namespace

ActionRegistry::ActionRegistry(QObject* parent, std::span<const ActionInfo> table)
    : QObject(parent) {
    m_actions.reserve(table.size());
    for (const ActionInfo& info : table) {
        // Parented to the registry, which owns every action.
        auto* action = new QAction(Text(info.caption), this);
        action->setObjectName(Text(info.id));
        HintParts hint = SplitHint(info.hint);
        action->setToolTip(Text(hint.toolTip));
        action->setStatusTip(Text(hint.statusTip));
        action->setShortcuts(KeySequences(info));
        action->setCheckable(info.checkable);
        action->setProperty(kCategoryProperty, Text(info.category));
        // Connected first, so that it is heard before the command's own handler.
        connect(action, &QAction::triggered, this, &ActionRegistry::commandStarting);
        m_actions.push_back(action);
        // If an id is repeated in the table, emplace keeps the first action in the map, while both
        // stay in m_actions.
        m_byId.emplace(std::string(info.id), action);
    }
}

QAction* ActionRegistry::action(std::string_view id) {
    // std::less<> lets a string_view be looked up without building a std::string.
    if (auto found = m_byId.find(id); found != m_byId.end()) {
        return found->second;
    }
    reportUnknown(id);
    return nullptr;
}

void ActionRegistry::fill(QMenu* menu, std::span<const std::string_view> ids) {
    for (std::string_view id : ids) {
        // The separator is checked before any lookup, so "-" is never reported as unknown.
        if (id == kSeparator) {
            menu->addSeparator();
        } else if (QAction* found = action(id)) {
            menu->addAction(found);
        }
    }
}

void ActionRegistry::fill(QToolBar* toolBar, std::span<const std::string_view> ids) {
    for (std::string_view id : ids) {
        if (id == kSeparator) {
            toolBar->addSeparator();
        } else if (QAction* found = action(id)) {
            toolBar->addAction(found);
        }
    }
}

QMenu* ActionRegistry::buildMenu(const QString& title, std::initializer_list<std::string_view> ids,
                                 QWidget* parent) {
    auto* menu = new QMenu(title, parent);
    fill(menu, ids);
    return menu;
}

void ActionRegistry::setToolImages(const QList<QIcon>& images) {
    for (QAction* action : m_actions) {
        // A number below 0, or one the list does not reach, leaves the action's current icon.
        const int image = ToolImageOf(action->objectName().toStdString());
        if (image >= 0 && image < images.size())
            action->setIcon(images.at(image));
    }
}

void ActionRegistry::reportUnknown(std::string_view id) {
    QString name = Text(id);
    qWarning("Unknown action id \"%s\"", qPrintable(name));
    // Appended on every miss, so an id asked for twice is listed twice.
    m_unknown.append(name);
}

} // namespace plimo
