/*
 * Reads, checks and writes the database password. read takes the password file's text record,
 * deciphers it with the settings' key phrase and falls back to the settings' default password.
 * current does the same with the program's own settings and password file. refusalOf screens a new
 * password, and write enciphers it and stores it.
 */
#include "util/DatabasePassword.h"

#include "util/AppPaths.h"
#include "util/PasswordCipher.h"
#include "util/RecordFile.h"

namespace util {

DatabasePassword::Result util::DatabasePassword::read(const QString& passwordFile, const ProgramSettings& settings) {
    // The default password is the starting result, so a result with an error still carries it, and
    // so does a deciphered text that is empty.
    Result result{settings.defaultPassword, QString()};
    const auto record = util::RecordFile::readText(passwordFile, true);
    if (!record.ok()) {
        result.error = record.error;
        return result;
    }
    const auto deciphered = util::PasswordCipher::decipher(record.text, settings.keyPhrase);
    if (!deciphered.ok()) {
        result.error = deciphered.error;
        return result;
    }
    if (!deciphered.text.isEmpty()) {
        result.password = deciphered.text;
    }
    return result;
}

DatabasePassword::Result util::DatabasePassword::current() {
    QString error;
    const auto settings = ProgramSettings::load(util::AppPaths::programSettingsFile(), &error);
    if (!error.isEmpty()) {
        // Settings that fail to load give an empty password with the error, not the default one.
        return {{}, error};
    }
    return read(util::AppPaths::passwordFile(), settings);
}

QString DatabasePassword::refusalOf(const QString& password) {
    if (password.isEmpty()) {
        return QStringLiteral("la nuova password è vuota.");
    }
    for (const QChar c : password) {
        if (c.category() == QChar::Other_Control) {
            return QStringLiteral("la password contiene un carattere di controllo.");
        }
    }
    if (!QStringView(password).isValidUtf16()) {
        return QStringLiteral("la password contiene un carattere non valido.");
    }
    // A text the database engine would read as a key in hexadecimal instead of a password.
    if (password.startsWith(QLatin1String("x'"), Qt::CaseInsensitive)) {
        return QStringLiteral("la password non può cominciare con «x'».");
    }
    // The password file holds at most 93 bytes of UTF-8: 93 plain letters, fewer accented ones or symbols.
    if (PasswordCipher::encipher(password, QStringLiteral("x")).size() > RecordFile::kMaxTextLength) {
        return QStringLiteral(
            "la password è troppo lunga (al massimo 93 lettere senza accento, meno se ha "
            "lettere accentate o simboli).");
    }
    return {};
}

bool util::DatabasePassword::write(const QString& passwordFile, const QString& password,
                                   const ProgramSettings& settings, QString* error) {
    // write does not call refusalOf, so any password given here reaches writeText as it is
    // enciphered.
    const QString stored = util::PasswordCipher::encipher(password, settings.keyPhrase);
    return util::RecordFile::writeText(passwordFile, stored, error);
}

}  // namespace util
