/*
 * Resolves the program's folders and files. There are two base folders: the common one and the
 * per-user one. Each is picked by an environment override first, then on Windows by ProgramData or
 * APPDATA, and otherwise by `QStandardPaths`. Every other path joins fixed names onto a base
 * folder or onto the executable's folder. Nothing is created or checked for existence, and each
 * call reads the environment again.
 */
#include "util/AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace util {

namespace {

const char* const kFolderName = "VellaroD2";

// `cleanPath` turns separators into '/' and drops redundant "." and ".." parts and trailing
// slashes.
QString fromEnvironment(const char* name) {
    return QDir::cleanPath(qEnvironmentVariable(name));
}

}  // namespace

QString AppPaths::commonAppData() {
    if (qEnvironmentVariableIsSet("VELLARO_COMMON_APPDATA")) {
        return fromEnvironment("VELLARO_COMMON_APPDATA");
    }
#ifdef Q_OS_WIN
    const QString programData = qEnvironmentVariable("ProgramData");
    // An empty ProgramData falls through to the standard location.
    if (!programData.isEmpty()) {
        return QDir::cleanPath(programData);
    }
#endif
    // On Linux this is the XDG data home, usually `~/.local/share`.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QString AppPaths::userAppData() {
    if (qEnvironmentVariableIsSet("VELLARO_USER_APPDATA")) {
        return fromEnvironment("VELLARO_USER_APPDATA");
    }
#ifdef Q_OS_WIN
    const QString roaming = qEnvironmentVariable("APPDATA");
    if (!roaming.isEmpty()) {
        return QDir::cleanPath(roaming);
    }
#endif
    // On Linux this is the XDG config home, usually `~/.config`.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

QString AppPaths::programFolder() {
    return QCoreApplication::applicationDirPath();
}

QString AppPaths::dataRoot() {
    // `dataRoot` and `seedFolder` use the same folder name under different bases: the common one
    // here, the per-user one below.
    return QDir(commonAppData()).filePath(QLatin1String(kFolderName));
}

QString AppPaths::seedFolder() {
    return QDir(userAppData()).filePath(QLatin1String(kFolderName));
}

QString AppPaths::inDataRoot(const QString& relative) {
    return QDir(dataRoot()).filePath(relative);
}

QString AppPaths::helpFile(const QString& stem) {
    return inDataRoot(QStringLiteral("Testi/") + stem + QStringLiteral(".rtf"));
}

QString AppPaths::passwordFile() {
    return inDataRoot(QStringLiteral("talv64.DLL"));
}

QString AppPaths::programSettingsFile() {
    // Lives beside the executable, so it follows the installation rather than the data root.
    return QDir(programFolder()).filePath(QStringLiteral("vellaro.ini"));
}

QString AppPaths::userSettingsFile() {
    // Not in the seed folder, which start-up empties and deletes.
    return QDir(userAppData()).filePath(QStringLiteral("Vellaro/impostazioni.ini"));
}

}  // namespace util
