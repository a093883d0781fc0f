#include "core/app/CommandLine.h"
#include "core/app/ProgramLocation.h"
#include "core/app/ThemeLoading.h"
#include "core/engine/StringUtils.h"
#include "core/project/Project.h"
#include "gui/preview/ChromiumBrowser.h"
#include "gui/shell/MainWindow.h"

#include <QApplication>
#include <QFile>
#include <QStringList>

int main(int argc, char* argv[]) {
    plimo::PrepareWebEngine();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(plimo::Project::ApplicationTitle.data(),
                                                       plimo::Project::ApplicationTitle.size()));
    QApplication::setApplicationVersion(QStringLiteral(PLIMO_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("plimo-css-editor"));
    plimo::SetProgramFolder(plimo::DataFolderFor(plimo::ExecutablePath(argv[0])));

    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    // ":0" undoes the desktop integration and ends; this version installs none of its own.
    if (!arguments.isEmpty() &&
        plimo::ReadCommandLine({QFile::encodeName(arguments.front()).toStdString()}).request ==
            plimo::StartRequest::RemoveIntegration)
        return 0;

    plimo::MainWindow window(arguments);
    window.show();
    const int result = QApplication::exec();
    plimo::SaveThemeListsAtExit(window.session());
    return result;
}
