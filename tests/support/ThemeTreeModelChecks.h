#pragma once
// Looks into a theme tree model beside the core tree it shows: where the two differ, the
// marks and announcements a view reads, and the rules the checks change.
#include "core/app/Session.h"
#include "core/app/ThemeChecks.h"
#include "core/app/ThemeCommands.h"
#include "core/app/ThemeWiring.h"
#include "core/engine/StringUtils.h"
#include "core/project/EditOperations.h"
#include "core/project/ItemImages.h"
#include "core/project/StyleTextParser.h"
#include "core/themes/ThemeFiles.h"
#include "gui/common/TextCodec.h"
#include "gui/themes/ThemeTreeModel.h"
#include "support/ScriptedUi.h"
#include "support/ThemeBuilders.h"
#include "support/ThemeWorld.h"

#include <QAbstractItemModelTester>
#include <QBrush>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <string>

namespace plimo::theme_tree_model_checks {

// Where the model and the tree differ below a parent, in words; empty when they agree.
inline QString Mismatch(const ThemeTreeModel& model, const ThemeTree& tree,
                        const ThemeNode* parent) {
    const QModelIndex at = model.index(parent);
    if (parent && !at.isValid())
        return "no index for " + FromBytes(parent->Caption());
    const std::size_t count = tree.ChildCountOf(parent);
    if (model.rowCount(at) != int(count))
        return QString("%1 rows below %2, the tree has %3")
            .arg(model.rowCount(at))
            .arg(parent ? FromBytes(parent->Caption()) : "the top level")
            .arg(count);
    for (std::size_t i = 0; i < count; ++i) {
        const ThemeNode* node = tree.ChildOf(parent, i);
        const QModelIndex row = model.index(int(i), 0, at);
        if (model.nodeAt(row) != node || model.index(node) != row || model.parent(row) != at)
            return "row " + QString::number(i) + " is not " + FromBytes(node->Caption());
        if (row.data().toString() != FromBytes(node->Caption()))
            return "row " + QString::number(i) + " shows " + row.data().toString();
        if (QString deeper = Mismatch(model, tree, node); !deeper.isEmpty())
            return deeper;
    }
    return {};
}

#define VERIFY_MIRRORS(model, tree)                                                                \
    do {                                                                                           \
        const QString mismatch = Mismatch(model, tree, nullptr);                                   \
        QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));                                        \
    } while (false)

// The check mark of a node as the view reads it.
inline QVariant Mark(const ThemeTreeModel& model, const ThemeNode* node) {
    return model.index(node).data(Qt::CheckStateRole);
}

// Whether any dataChanged emission covered the index.
inline bool Announced(const QSignalSpy& spy, const QModelIndex& index) {
    for (const QList<QVariant>& args : spy) {
        const QModelIndex first = args.at(0).toModelIndex();
        const QModelIndex last = args.at(1).toModelIndex();
        if (first.parent() == index.parent() && first.row() <= index.row() &&
            index.row() <= last.row())
            return true;
    }
    return false;
}

// The visible declarations of a rule, in one line: «color: red; margin: 0;».
inline std::string Declarations(const ProjectItem* rule) {
    std::string out;
    rule->ForEachChild([&](const ProjectItem* c) {
        if (c->Visible && c->Kind() == ItemKind::Property)
            out += (out.empty() ? "" : " ") + c->Name() + ": " + c->Data.Value + ";";
    });
    return out;
}

// The visible rules of a style, in one line.
inline std::string Rules(const ProjectItem* style) {
    std::string out;
    style->ForEachChild([&](const ProjectItem* c) {
        if (c->Visible && c->Kind() == ItemKind::Selector)
            out += (out.empty() ? "" : ", ") + c->Name();
    });
    return out;
}

inline ProjectItem* RuleNamed(const ProjectItem* style, const std::string& selector) {
    for (std::size_t i = 0; i < style->ChildCount(); ++i)
        if (style->Child(i)->Kind() == ItemKind::Selector && style->Child(i)->Name() == selector)
            return style->Child(i);
    return nullptr;
}

// Icons by name as the icon list would give them.
class Icons : public IconLookup {
public:
    int IconIndexOf(std::string_view name) override { return name == "color" ? 7 : -1; }
    int SystemIconOf(const std::string&) override { return -1; }
    int ColorSwatchOf(Color, const std::string&) override { return 40; }
};

// The program folder points at the shipped data while a test reads it.
class ProgramFolderAt {
public:
    explicit ProgramFolderAt(const std::string& folder) : m_saved(ProgramFolder()) {
        SetProgramFolder(folder);
    }
    ~ProgramFolderAt() { SetProgramFolder(m_saved); }

private:
    std::string m_saved;
};

enum Foreground { NoColor, SelectorColor, PropertyColor };

} // namespace plimo::theme_tree_model_checks
