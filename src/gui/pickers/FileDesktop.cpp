/*
 * Gives the Files tree its starting places and decides what "Open" does with a path. The places
 * are the root, the home folder and the mounted device volumes. The volume list is read on a
 * detached thread and given up after 800 ms. For opening, a program or launcher is replaced by its
 * folder. Any other path gets a caption naming the desktop's default program for its MIME type.
 * That name comes from the first mimeapps.list that sets one and from the program's .desktop
 * entry, read by a small ini-line reader.
 */
#include "gui/pickers/FileDesktop.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMimeDatabase>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QTextStream>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

namespace plimo {

namespace {

// Reading the volumes asks each mount for its size; a network mount whose server is gone
// answers never. The list is read aside and given up after a moment: the tree then shows
// the root and the home folder, through which every volume is still reached.
QList<QStorageInfo> MountedVolumesInTime() {
    // The promise is shared with the detached thread, so it still exists when the thread sets it
    // after a timeout has already returned here.
    auto volumes = std::make_shared<std::promise<QList<QStorageInfo>>>();
    std::future<QList<QStorageInfo>> answer = volumes->get_future();
    std::thread([volumes] { volumes->set_value(QStorageInfo::mountedVolumes()); }).detach();
    if (answer.wait_for(std::chrono::milliseconds(800)) != std::future_status::ready)
        return {};
    return answer.get();
}

} // namespace

QVector<FilePlace> DesktopPlaces() {
    QVector<FilePlace> places;
    // The fields are what the tree shows, the path and the volume label. The root and the home
    // folder get no label.
    places.push_back({QStringLiteral("/"), QStringLiteral("/"), {}});
    const QString home = QDir::homePath();
    // When the home folder is the root itself, a second entry would only repeat it.
    if (home != QLatin1String("/"))
        places.push_back({QStringLiteral("Home (%1)").arg(home), home, {}});
    // Only volumes of devices: the kernel's own file systems (proc, sysfs, cgroups, tmpfs
    // runtime folders) are no place for a style sheet's files.
    for (const QStorageInfo& volume : MountedVolumesInTime()) {
        const QString root = volume.rootPath();
        // The root and the home folder are already listed.
        if (root == QLatin1String("/") || root == home)
            continue;
        // For example, /dev/sda1 is kept, while /dev/loop3 and devices without a /dev/ name, such
        // as tmpfs, proc or sysfs, are skipped.
        if (!volume.device().startsWith("/dev/") || volume.device().startsWith("/dev/loop"))
            continue;
        if (root.startsWith(QLatin1String("/boot")) || root.startsWith(QLatin1String("/snap/")))
            continue;
        const QString label = volume.name();
        // A labelled volume shows as "DATA (/mnt/data)"; an unlabelled one shows just its root
        // path.
        const QString display = label.isEmpty() ? root : QStringLiteral("%1 (%2)").arg(label, root);
        places.push_back({display, root, label});
    }
    return places;
}

// Folders usually carry the execute bit for searching, so they are ruled out before the executable
// test.
bool StartsAProgram(const QString& path) {
    const QFileInfo info(path);
    if (info.isDir())
        return false;
    return info.isExecutable() || info.suffix().compare("desktop", Qt::CaseInsensitive) == 0;
}

namespace {

// The value of key in [group] of a freedesktop ini-style file.
QString IniValue(const QString& file, const QString& group, const QString& key) {
    // Lines are trimmed, and any "[...]" line starts a new group. The first line of the group
    // whose key matches wins. For "text/plain=a.desktop;b.desktop;" the whole value
    // "a.desktop;b.desktop;" comes back. A file that cannot be opened, or a missing key, gives an
    // empty string.
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QTextStream stream(&in);
    bool inGroup = false;
    while (!stream.atEnd()) {
        const QString line = stream.readLine().trimmed();
        if (line.startsWith('[')) {
            inGroup = line == '[' + group + ']';
            continue;
        }
        if (!inGroup)
            continue;
        const int eq = line.indexOf('=');
        // eq > 0 skips lines that start with '=' and lines with no '=' at all.
        if (eq > 0 && line.left(eq).trimmed() == key)
            return line.mid(eq + 1).trimmed();
    }
    return {};
}

// Configuration folders come before application folders, each in QStandardPaths' own order, and
// the first file with an entry wins.
QStringList MimeAppsFiles() {
    QStringList files;
    for (const QString& dir : QStandardPaths::standardLocations(QStandardPaths::ConfigLocation))
        files << dir + QStringLiteral("/mimeapps.list");
    for (const QString& dir :
         QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation))
        files << dir + QStringLiteral("/mimeapps.list");
    return files;
}

} // namespace

QString DefaultApplicationName(const QString& mimeType) {
    QString desktopId;
    for (const QString& file : MimeAppsFiles()) {
        // Only the first desktop id of the list counts, for example "a.desktop" from
        // "a.desktop;b.desktop;".
        desktopId = IniValue(file, QStringLiteral("Default Applications"), mimeType)
                        .section(';', 0, 0)
                        .trimmed();
        if (!desktopId.isEmpty())
            break;
    }
    if (desktopId.isEmpty())
        return {};
    // The desktop id is looked up as a file under the application folders; if it is not found, the
    // name is unknown.
    const QString entry = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, desktopId);
    if (entry.isEmpty())
        return {};
    // A locale "de_DE" gives "de", so "Name[de]" is tried first, and then the plain "Name".
    const QString language = QLocale().name().section('_', 0, 0);
    QString name =
        IniValue(entry, QStringLiteral("Desktop Entry"), QStringLiteral("Name[%1]").arg(language));
    if (name.isEmpty())
        name = IniValue(entry, QStringLiteral("Desktop Entry"), QStringLiteral("Name"));
    return name;
}

// A path that would run a program opens its containing folder instead. Any other path opens
// itself, and a folder counts as inode/directory. The caption names the default program, or ends
// in "..." when none is known.
OpenChoice OpenChoiceFor(const QString& path) {
    OpenChoice choice;
    const QFileInfo info(path);
    if (StartsAProgram(path)) {
        choice.folderInstead = true;
        choice.url = QUrl::fromLocalFile(info.absolutePath());
        choice.caption = QStringLiteral("Open containing folder");
        choice.hint = info.absolutePath();
        return choice;
    }
    choice.url = QUrl::fromLocalFile(path);
    choice.hint = path;
    const QMimeDatabase mimes;
    const QString mime =
        info.isDir() ? QStringLiteral("inode/directory") : mimes.mimeTypeForFile(info).name();
    const QString program = DefaultApplicationName(mime);
    choice.caption =
        program.isEmpty() ? QStringLiteral("Open with...") : QStringLiteral("Open with ") + program;
    return choice;
}

} // namespace plimo
