#pragma once

#include <QString>

namespace util {

// Where the program keeps its data. The machine-wide and per-user application-data folders are
// the platform's (ProgramData / roaming AppData on Windows, the XDG data and config homes
// elsewhere); VELLARO_COMMON_APPDATA and VELLARO_USER_APPDATA override them.
class AppPaths {
public:
    static QString commonAppData();
    static QString userAppData();
    static QString programFolder();

    static QString dataRoot();    // common folder + "VellaroD2"
    static QString seedFolder();  // user folder + "VellaroD2"
    static QString inDataRoot(const QString& relative);
    // Settings files of the data root ("trasparenza", "layout", "accetta.ini", "Stato.ini").
    static QString settingFile(const QString& name) { return inDataRoot(name); }
    static QString helpFile(const QString& stem);  // data root + "Testi/" + stem + ".rtf"
    static QString passwordFile();                 // data root + "talv64.DLL"
    static QString programSettingsFile();          // vellaro.ini beside the executable
    static QString userSettingsFile();             // user folder + "Vellaro/impostazioni.ini"
};

}  // namespace util
