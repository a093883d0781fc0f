#pragma once

#include "core/app/Session.h"
#include "core/app/ThemeChecks.h"
#include "core/app/ThemeWiring.h"
#include "core/project/EditOperations.h"
#include "core/project/StyleTextParser.h"
#include "gui/themes/ThemeTreeModel.h"
#include "support/ScriptedUi.h"

#include <QAbstractItemModelTester>
#include <QTemporaryDir>
#include <memory>
#include <string>

namespace plimo::test {

// A session as the window holds it: themes connected, a documents folder of its own.
struct World {
    World() {
        project().SetDocumentsFolder(docs.path().toStdString());
        project().SetShorthands(ShorthandMode::Keep);
        ConnectThemes(session);
    }

    Project& project() { return session.GetProject(); }

    // A model of one of the session's trees, with the tester watching it from the start
    // and its check hook wired to the core as the window wires it.
    ThemeTreeModel& Watch(ThemeKind kind) {
        model = std::make_unique<ThemeTreeModel>(session.TreeOf(kind));
        tester = std::make_unique<QAbstractItemModelTester>(
            model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        model->setCheckHook([this, kind](ThemeNode* node, CheckState state) {
            ++checkRequests;
            return CheckThemeNode(session, kind, node, state);
        });
        return *model;
    }

    // A new style sheet holding the text, with its first rule focused; the selector tree
    // follows the text as when its page is shown.
    ProjectItem* Style(const std::string& css) {
        ProjectItem* style = EnsureActiveStyle(project());
        ParseStyleText(project(), style, css);
        project().Focus(style->Child(0));
        SyncSelectorThemes(session);
        return style;
    }

    // The visible declarations of the active rule, in one line: «color: red; margin: 0;».
    std::string Declarations() {
        std::string out;
        ProjectItem* rule = project().Active().Selector;
        if (!rule)
            return out;
        rule->ForEachChild([&](const ProjectItem* c) {
            if (c->Visible && c->Kind() == ItemKind::Property)
                out += (out.empty() ? "" : " ") + c->Name() + ": " + c->Data.Value + ";";
        });
        return out;
    }

    QTemporaryDir docs;
    ScriptedUi ui;
    Session session{ui};
    std::unique_ptr<ThemeTreeModel> model;
    std::unique_ptr<QAbstractItemModelTester> tester;
    int checkRequests = 0;
};

} // namespace plimo::test
