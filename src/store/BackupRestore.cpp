#include "store/BackupRestore.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "store/DatabaseError.h"
#include "store/KeyChange.h"
#include "store/KeyEnvelope.h"

namespace store {

namespace {

const QString kPasswordFile = QStringLiteral("talv64.DLL");

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

bool replaceFile(const QString& from, const QString& to) {
    QFile source(from);
    if (!source.open(QIODevice::ReadOnly)) {
        return false;
    }
    QDir().mkpath(QFileInfo(to).absolutePath());
    QSaveFile target(to);
    const QByteArray data = source.readAll();
    return target.open(QIODevice::WriteOnly) && target.write(data) == data.size() && target.commit();
}

// Moves a folder of the data root aside and the staged one into its place; false (with everything
// as it was) when either move fails. A folder the backup does not hold stays as it is.
bool swapFolder(const QString& current, const QString& staged, const QString& aside) {
    if (!QFileInfo::exists(staged)) {
        return true;
    }
    const bool hadCurrent = QFileInfo::exists(current);
    if (hadCurrent && !QDir().rename(current, aside)) {
        return false;
    }
    if (!QDir().rename(staged, current)) {
        if (hadCurrent) {
            QDir().rename(aside, current);
        }
        return false;
    }
    return true;
}

}  // namespace

QString BackupRestore::stagingFolder(const QString& dataRoot) {
    return QDir(dataRoot).filePath(QStringLiteral("ripristino-in-corso"));
}

QString BackupRestore::swap(const QString& dataRoot, const QString& staged, const QString& userSettingsFile) {
    const QDir root(dataRoot);
    QString safety =
        root.filePath(QStringLiteral("Dati prima del ripristino %1")
                          .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HHmmss"))));
    for (int n = 2; QFileInfo::exists(safety); ++n) {
        safety = root.filePath(QStringLiteral("Dati prima del ripristino %1 (%2)")
                                   .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HHmmss")))
                                   .arg(n));
    }
    if (!QDir().mkpath(safety)) {
        throw DatabaseError(QStringLiteral("Impossibile creare la cartella «%1» per i dati in uso. Nulla è stato "
                                           "cambiato.")
                                .arg(native(safety)));
    }
    const QDir stagedDir(staged);
    const QDir aside(safety);
    // Help texts first: when the database folder cannot follow, they go back.
    const QString texts = root.filePath(QStringLiteral("Testi"));
    if (!swapFolder(texts, stagedDir.filePath(QStringLiteral("Testi")), aside.filePath(QStringLiteral("Testi")))) {
        QDir(safety).removeRecursively();
        throw DatabaseError(QStringLiteral("I testi di aiuto in «%1» sono in uso e non possono essere sostituiti. "
                                           "Nulla è stato cambiato.")
                                .arg(native(texts)));
    }
    const QString dbase = root.filePath(QStringLiteral("dbase"));
    if (!swapFolder(dbase, stagedDir.filePath(QStringLiteral("dbase")), aside.filePath(QStringLiteral("dbase")))) {
        swapFolder(texts, aside.filePath(QStringLiteral("Testi")), stagedDir.filePath(QStringLiteral("Testi")));
        QDir(safety).removeRecursively();
        throw DatabaseError(QStringLiteral("I file di database in «%1» sono in uso (un altro programma o un altro "
                                           "utente di Vellaro li tiene aperti) e non possono essere sostituiti. "
                                           "Nulla è stato cambiato.")
                                .arg(native(dbase)));
    }
    // The settings files: each current one is kept aside, then replaced by the backup's.
    const QDir settings(stagedDir.filePath(QStringLiteral("impostazioni")));
    for (const QFileInfo& setting : settings.entryInfoList(QDir::Files | QDir::Hidden)) {
        // The key material of this installation stays as it is (the restored copies are keyed to it).
        if (QStringList{kPasswordFile, KeyEnvelope::kFileName, KeyChange::kFileName}.contains(setting.fileName(),
                                                                                              Qt::CaseInsensitive)) {
            continue;
        }
        const QString current = root.filePath(setting.fileName());
        if (QFileInfo::exists(current)) {
            replaceFile(current, aside.filePath(QStringLiteral("impostazioni/") + setting.fileName()));
        }
        replaceFile(setting.filePath(), current);
    }
    const QString userSettings = stagedDir.filePath(QStringLiteral("utente/impostazioni.ini"));
    if (QFileInfo::exists(userSettings) && !userSettingsFile.isEmpty()) {
        if (QFileInfo::exists(userSettingsFile)) {
            replaceFile(userSettingsFile, aside.filePath(QStringLiteral("utente/impostazioni.ini")));
        }
        replaceFile(userSettings, userSettingsFile);
    }
    QDir(staged).removeRecursively();
    return safety;
}

}  // namespace store
