#pragma once

#include <QString>

namespace util {

// The program's own settings, read from vellaro.ini beside the executable: the key phrase of
// the password cipher, the default database password, and the support addresses.
struct ProgramSettings {
    QString keyPhrase;
    QString defaultPassword;
    QString supportMail;
    QString webSite;

    // Reads the file; error is set (in Italian) when it is missing or incomplete.
    static ProgramSettings load(const QString& path, QString* error);
};

}  // namespace util
