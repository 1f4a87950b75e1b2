/*
 * Turns the running platform into a small code, of which 5 or more allows the splash fade, and
 * combines it with a setting file of the data root that can turn the effect off.
 */
#include "app/OsVersionCode.h"

#include <QDir>
#include <QFileInfo>
#include <QOperatingSystemVersion>

#include "store/DataStore.h"
#include "util/RecordFile.h"

namespace app {

int OsVersionCode::fromVersion(Family family, int major, int minor) {
    switch (family) {
        case Family::Windows9x:
            // Example: Family::Windows9x with minor 10 gives 4, with minor 0 gives 2, and any
            // other minor gives 0. Under WindowsNT, majors 3, 4 and 5 give 1, 3 and 5, and every
            // other major gives 0.
            return minor == 0 ? 2 : minor == 10 ? 4 : 0;
        case Family::WindowsNT:
            switch (major) {
                case 3:
                    return 1;
                case 4:
                    return 3;
                case 5:
                    return 5;
                default:
                    return 0;
            }
        case Family::Other:
            break;
    }
    return 0;
}

int OsVersionCode::ofRunningSystem() {
    const QOperatingSystemVersion os = QOperatingSystemVersion::current();
    if (os.type() != QOperatingSystemVersion::Windows) {
        return fromVersion(Family::Other, 0, 0);
    }
    // Every Windows version is read as the NT family.
    return fromVersion(Family::WindowsNT, os.majorVersion(), os.minorVersion());
}

bool OsVersionCode::fadeAvailable() {
    return ofRunningSystem() >= 5;
}

int OsVersionCode::forSetting(const QString& dataRoot, const QString& settingName) {
    if (!QFileInfo::exists(store::DataStore::workPath(dataRoot))) {
        return 0;
    }
    const auto setting = util::RecordFile::readSetting(QDir(dataRoot).filePath(settingName), true);
    // An empty file or non-numeric text also yields 0, since toInt() returns 0 when the text is
    // not a number.
    if (setting.text.trimmed().toInt() == 0) {
        return 0;
    }
    return ofRunningSystem();
}

}  // namespace app
