#pragma once

#include <QString>

#include "util/ProgramSettings.h"

namespace util {

// Reads the database password from the data root's password file (record 1, enciphered and in
// the printable encoding); an absent file is created empty, and an empty record or an empty
// deciphered text means the default password of the program's settings.
class DatabasePassword {
public:
    struct Result {
        QString password;
        QString error;  // Italian; set when the stored password could not be read
    };

    static Result read(const QString& passwordFile, const ProgramSettings& settings);
    // The password of the data root in use, read with the program's own settings.
    static Result current();
    // Why a new password cannot be used (empty, with control characters, too long for the password
    // file), in Italian; empty when it can. Any Unicode letter or symbol is kept (as UTF-8).
    static QString refusalOf(const QString& password);
    // Writes the password enciphered into record 1 of the password file.
    static bool write(const QString& passwordFile, const QString& password, const ProgramSettings& settings,
                      QString* error);
};

}  // namespace util
