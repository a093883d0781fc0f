/*
 * Starts the editor. It prepares the web engine before the QApplication exists, names the
 * application and fixes the program and user data folders from the executable's place. It then
 * either undoes the desktop integration or runs the main window. Theme lists are saved only after
 * the event loop has ended, while the window and its session still live.
 */
#include "core/app/CommandLine.h"
#include "core/app/ProgramLocation.h"
#include "core/app/ThemeLoading.h"
#include "core/engine/StringUtils.h"
#include "core/engine/UserData.h"
#include "core/project/Project.h"
#include "gui/desktop/DesktopPlaces.h"
#include "gui/preview/ChromiumBrowser.h"
#include "gui/shell/MainWindow.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QStringList>
#include <cstdlib>

int main(int argc, char* argv[]) {
    plimo::PrepareWebEngine();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(plimo::Project::ApplicationTitle.data(),
                                                       plimo::Project::ApplicationTitle.size()));
    QApplication::setApplicationVersion(QStringLiteral(PLIMO_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("plimo-css-editor"));
    // The icon an installed copy puts into the desktop's icon theme.
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("plimo-css-editor")));
    // Both folders are found from the executable's own path. std::getenv gives null for an unset
    // XDG_DATA_HOME or HOME, and that null is passed on as it is.
    const std::string executable = plimo::ExecutablePath(argv[0]);
    plimo::SetProgramFolder(plimo::DataFolderFor(executable));
    plimo::SetUserDataFolder(
        plimo::UserDataFolderFor(executable, std::getenv("XDG_DATA_HOME"), std::getenv("HOME")));

    QStringList arguments = QApplication::arguments();
    // Drops the program's own name, so the window gets only what the user typed.
    arguments.removeFirst();
    // ":0" undoes the desktop integration (an uninstaller's call) and ends.
    if (!arguments.isEmpty() &&
        plimo::ReadCommandLine({QFile::encodeName(arguments.front()).toStdString()}).request ==
            plimo::StartRequest::RemoveIntegration) {
        plimo::RemoveIntegration(plimo::CurrentDesktopPlaces());
        return 0;
    }

    plimo::MainWindow window(arguments);
    window.show();
    const int result = QApplication::exec();
    plimo::SaveThemeListsAtExit(window.session());
    return result;
}
