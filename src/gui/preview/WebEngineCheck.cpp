/*
 * Works out why Qt WebEngine may fail to start by gathering facts for BrowserEngineTrouble. These
 * are whether a QtWebEngineProcess helper executable and the qtwebengine_resources.pak file can be
 * found, whether the sandbox is switched off, and whether the process runs as root. The text it
 * returns is what WebEngineTrouble gives back.
 */
#include "gui/preview/WebEngineCheck.h"

#include "core/code/BrowserEngineCheck.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QStringList>
#include <algorithm>
#include <unistd.h>

namespace plimo {

namespace {

// The places the engine itself searches, in its order: only the environment's when set.
QStringList Candidates(const char* variable, const QStringList& defaults) {
    // A set variable replaces every default place, so a wrong path in it means the file is not
    // found.
    const QString fromEnvironment = qEnvironmentVariable(variable);
    return fromEnvironment.isEmpty() ? defaults : QStringList{fromEnvironment};
}

bool SandboxSwitchedOff() {
    // Set to any value, even an empty one, the variable counts.
    if (qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        return true;
    const QString flags = qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS");
    // The flag counts in the engine's flags variable, split on spaces, or among the program's own
    // arguments.
    return flags.split(QLatin1Char(' '), Qt::SkipEmptyParts).contains("--no-sandbox") ||
           QCoreApplication::arguments().contains("--no-sandbox");
}

} // namespace

QString WebEngineTrouble() {
    BrowserEngineFacts facts;
    const QString appDir = QCoreApplication::applicationDirPath();
    const QStringList helpers = Candidates(
        "QTWEBENGINEPROCESS_PATH",
        {QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath) + "/QtWebEngineProcess",
         appDir + "/QtWebEngineProcess"});
    // Found when any candidate is a regular file the user may execute.
    facts.HelperFound = std::any_of(helpers.begin(), helpers.end(), [](const QString& path) {
        const QFileInfo file(path);
        return file.isFile() && file.isExecutable();
    });
    // Every candidate is listed, joined by ", ", for the text to name where it looked.
    facts.HelperPath = helpers.join(QStringLiteral(", ")).toStdString();
    const QString data = QLibraryInfo::path(QLibraryInfo::DataPath);
    const QStringList resources =
        Candidates("QTWEBENGINE_RESOURCES_PATH", {data + "/resources", data, appDir});
    facts.ResourcesFound = std::any_of(resources.begin(), resources.end(), [](const QString& dir) {
        return QFileInfo::exists(dir + "/qtwebengine_resources.pak");
    });
    facts.SandboxOff = SandboxSwitchedOff();
    // Root by the effective user id, as PrepareWebEngine checks it.
    facts.Root = ::geteuid() == 0;
    return QString::fromStdString(BrowserEngineTrouble(facts));
}

} // namespace plimo
