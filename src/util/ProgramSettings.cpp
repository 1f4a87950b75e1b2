/*
 * Reads the four settings from an INI file. A missing file gives all-empty settings, and keys
 * absent from the file read as empty strings.
 */
#include "util/ProgramSettings.h"

#include <QFileInfo>
#include <QSettings>

namespace util {

ProgramSettings ProgramSettings::load(const QString& path, QString* error) {
    ProgramSettings settings;
    if (!QFileInfo(path).isFile()) {
        if (error) {
            *error = QStringLiteral("Il file delle impostazioni «%1» non esiste.").arg(path);
        }
        return settings;
    }
    QSettings ini(path, QSettings::IniFormat);
    settings.keyPhrase = ini.value(QStringLiteral("cipher/keyPhrase")).toString();
    settings.defaultPassword = ini.value(QStringLiteral("cipher/defaultPassword")).toString();
    settings.supportMail = ini.value(QStringLiteral("links/supportMail")).toString();
    settings.webSite = ini.value(QStringLiteral("links/webSite")).toString();
    // Only the key phrase and the default password make the file incomplete. The values read are
    // still returned, and error is left as it was when both are set.
    if (error && (settings.keyPhrase.isEmpty() || settings.defaultPassword.isEmpty())) {
        *error = QStringLiteral("Il file delle impostazioni «%1» è incompleto.").arg(path);
    }
    return settings;
}

}  // namespace util
