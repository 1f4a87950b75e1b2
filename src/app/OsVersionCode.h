#pragma once

#include <QString>

namespace app {

// Whether the layered-window effects (the splash fade) are offered: a code per platform family
// and version, 5 meaning "layered windows available". A setting file of the data root can turn
// them off by holding "0".
class OsVersionCode {
public:
    enum class Family { Windows9x, WindowsNT, Other };

    static int fromVersion(Family family, int major, int minor);
    static int ofRunningSystem();
    // Whether the running system can fade the splash (code 5 or more), whatever the setting:
    // only there does the transparency command have an effect.
    static bool fadeAvailable();
    // 0 when the work database is absent from the data root, or when the setting file (created
    // empty when absent) reads as the number 0; otherwise the running system's code.
    static int forSetting(const QString& dataRoot, const QString& settingName);
};

}  // namespace app
