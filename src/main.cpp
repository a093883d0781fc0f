#include "core/app/ProgramLocation.h"
#include "core/app/ThemeLoading.h"
#include "core/engine/StringUtils.h"
#include "core/project/Project.h"
#include "gui/app/MainWindow.h"

#include <QApplication>
#include <QStringList>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(plimo::Project::ApplicationTitle.data(),
                                                       plimo::Project::ApplicationTitle.size()));
    plimo::SetProgramFolder(plimo::DataFolderFor(plimo::ExecutablePath(argv[0])));

    QStringList paths = QApplication::arguments();
    paths.removeFirst();
    plimo::MainWindow window(paths);
    window.show();
    const int result = QApplication::exec();
    plimo::SaveThemeListsAtExit(window.session());
    return result;
}
