#include "gui/desktop/DesktopTrash.h"

#include "gui/common/PathText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace plimo {

namespace {

// Qt makes the user's trash only inside a data folder that exists; where it cannot, it
// makes "files" and "info" folders in the current folder and moves the file there. So the
// trash is made first, private to the user as the freedesktop trash rules ask.
bool EnsureHomeTrash(QString& error) {
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty()) {
        error = QStringLiteral("the user has no data folder for a trash");
        return false;
    }
    const QString trash = QDir(data).filePath(QStringLiteral("Trash"));
    if (QFileInfo(trash).isDir())
        return true;
    if (!QDir().mkpath(trash)) {
        error = QStringLiteral("the trash folder \"%1\" cannot be made").arg(trash);
        return false;
    }
    QFile::setPermissions(trash, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return true;
}

// A trash keeps its files in "files" beside "info": the user's "Trash", a volume's
// ".Trash-<uid>" or ".Trash/<uid>".
bool InsideTrash(const QString& place) {
    QDir files = QFileInfo(place).dir();
    if (files.dirName() != QLatin1String("files"))
        return false;
    QDir trash = files;
    if (!trash.cdUp())
        return false;
    const QString name = trash.dirName();
    if (name == QLatin1String("Trash") || name.startsWith(QLatin1String(".Trash-")))
        return true;
    return trash.cdUp() && trash.dirName() == QLatin1String(".Trash");
}

} // namespace

TrashResult MoveFileToTrash(const std::string& path) {
    QString error;
    if (!EnsureHomeTrash(error))
        return {false, PathBytes(error)};
    const QString original = QFileInfo(PathText(path)).absoluteFilePath();
    QFile file(original);
    if (!file.moveToTrash())
        return {false, PathBytes(file.errorString())};
    const QString place = file.fileName();
    if (!InsideTrash(place)) {
        // Not a trash the desktop shows: the file goes back where it was.
        const QFileInfo moved(place);
        QFile::rename(place, original);
        QFile::remove(
            moved.dir().filePath(QStringLiteral("../info/%1.trashinfo").arg(moved.fileName())));
        return {false, "the trash put it into \"" + PathBytes(moved.absolutePath()) + "\""};
    }
    return {true, PathBytes(place)};
}

} // namespace plimo
