/*
 * Fills a DesktopPlaces record from Qt's standard locations for the running program and user,
 * turning each QString path into the program's byte form with PathBytes. The only place worked out
 * here is the applications folder for all users: the first shared data folder that is not the
 * user's own.
 */
#include "gui/desktop/DesktopPlaces.h"

#include "core/app/ProgramLocation.h"
#include "gui/common/PathText.h"

#include <QCoreApplication>
#include <QStandardPaths>

namespace plimo {

DesktopPlaces CurrentDesktopPlaces() {
    DesktopPlaces places;
    places.programFile = PathBytes(QCoreApplication::applicationFilePath());
    places.configHome =
        PathBytes(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    places.dataHome =
        PathBytes(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    places.userDesktop =
        PathBytes(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
    // Every user's menus read the applications folders of $XDG_DATA_DIRS: the first one is
    // the machine's own (/usr/local/share unless the system says otherwise).
    const QStringList shared =
        QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    // Example: with the standard data locations "/home/u/.local/share" and "/usr/share", the
    // user's writable one is skipped and the folder becomes "/usr/share/applications"; with no
    // other location it stays "/usr/local/share/applications".
    QString common = QStringLiteral("/usr/local/share");
    for (const QString& folder : shared)
        if (folder != QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)) {
            common = folder;
            break;
        }
    places.commonFolder = PathBytes(common + QStringLiteral("/applications"));
    places.installedEntry = InstalledDesktopEntryFor(places.programFile);
    return places;
}

} // namespace plimo
