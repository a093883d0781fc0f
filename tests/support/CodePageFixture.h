#pragma once

#include "core/engine/StringUtils.h"
#include "core/project/Project.h"
#include "gui/code/CodeEditor.h"
#include "gui/common/ActionRegistry.h"
#include "gui/project/ProjectTreeModel.h"
#include "gui/shell/MainWindow.h"
#include "support/DialogWatch.h"
#include "support/TempDir.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QItemSelectionModel>
#include <QTabWidget>
#include <QTreeView>
#include <QtTest>
#include <memory>
#include <string>

// The main window on one file of a temporary folder, its file item focused and the Code
// page shown, as a user gets there.
struct CodePage {
    TempDir dir;
    std::unique_ptr<plimo::MainWindow> window;
    std::string path;

    CodePage(const std::string& name, const std::string& text) {
        path = dir.Write(name, text);
        window = std::make_unique<plimo::MainWindow>(QStringList{QString::fromStdString(path)});
        window->show();
        // A window never shown checks nothing that the test asks of it.
        if (!QTest::qWaitForWindowExposed(window.get())) {
            QTest::qFail("the window was never exposed", __FILE__, __LINE__);
            return;
        }
        window->startUp();
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window.get()))
            qWarning("the window did not become active");
        FocusFile();
        window->pages()->setCurrentIndex(3);
        QApplication::processEvents();
    }
    ~CodePage() {
        if (window)
            window->closeQuestion = [](const std::string&) { return plimo::CloseAnswer::No; };
    }

    void FocusFile() {
        plimo::ProjectTreeModel& model = *window->projectModel();
        const QModelIndex directory = model.index(0, 0);
        window->projectView()->expand(directory);
        window->projectView()->selectionModel()->setCurrentIndex(
            model.index(0, 0, directory), QItemSelectionModel::ClearAndSelect);
        QApplication::processEvents();
    }
    plimo::ProjectItem* File() { return window->session().GetProject().Focused(); }
    plimo::CodeEditor& Code() { return *window->codeView(); }
    QAction* Action(const char* id) { return window->actions()->action(id); }
    // The code view's text with its line breaks as LF, for comparing.
    QString CodeText() {
        return Code().text().replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    }

    // Saves a picture of a widget beside the test program, to be looked at.
    static void Grab(QWidget* widget, const QString& name) {
        QApplication::processEvents();
        const QString file = QDir(QCoreApplication::applicationDirPath()).filePath(name + ".png");
        QVERIFY2(widget->grab().save(file), qPrintable(file));
    }
};
