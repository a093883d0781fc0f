#pragma once

#include "gui/project/ProjectTreeModel.h"

#include <QAbstractItemModel>
#include <QString>

// Finding rows of the window's item models by what they show.

// The child of parent (one level) whose role gives name; invalid when there is none.
inline QModelIndex Child(const QAbstractItemModel& model, const QModelIndex& parent,
                         const QString& name, int role = plimo::ProjectTreeModel::NameRole) {
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex child = model.index(row, 0, parent);
        if (child.data(role).toString() == name)
            return child;
    }
    return {};
}

// The first row anywhere in the model captioned caption.
inline QModelIndex FindCaption(const QAbstractItemModel& model, const QString& caption) {
    const QModelIndexList found = model.match(model.index(0, 0), Qt::DisplayRole, caption, 1,
                                              Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? QModelIndex() : found.front();
}
