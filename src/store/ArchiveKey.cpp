/*
 * Finds the key that opens a data root's two database files and carries out changes of that key.
 * of() first lets KeyChange::recover finish or undo a journaled change, rebuilding its plan from
 * the journal record through planOf(). It then takes the key either from the envelope and this
 * computer's key store, or from the password file. A change builds a journal record (its kind, the
 * old password in stored form, and the new password or the archive id), turns it into a plan
 * through the same planOf() and hands it to KeyChange::run, so the next of() resumes a change cut
 * short. Backups and other installations' work files are opened from their own envelopes, without
 * reading or writing this computer's key store.
 */
#include "store/ArchiveKey.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonObject>
#include <QUuid>

#include "store/DataStore.h"
#include "store/Database.h"
#include "store/DatabaseError.h"
#include "store/KeyChange.h"
#include "store/KeyEnvelope.h"
#include "util/AppPaths.h"
#include "util/DatabasePassword.h"
#include "util/KeyStore.h"
#include "util/PasswordCipher.h"
#include "util/RecordFile.h"
#include "util/ZipReader.h"

namespace store {

namespace {

// Length in bytes of the random key that migrate() makes for an archive.
constexpr int kKeyBytes = 32;
const QString kPasswordFile = QStringLiteral("talv64.DLL");
// The journal's records: a password change of an earlier archive, the move to a key of its own.
const QString kChange = QStringLiteral("cambio");
const QString kPasswordChange = QStringLiteral("password");
const QString kOwnKey = QStringLiteral("chiave-propria");
// The old and the new password are kept in the record in stored form; kArchive holds the id under
// which the key store keeps an own-key move's key.
const QString kFrom = QStringLiteral("da");
const QString kTo = QStringLiteral("a");
const QString kArchive = QStringLiteral("archivio");

QString passwordFileOf(const QString& dataRoot) {
    return QDir(dataRoot).filePath(kPasswordFile);
}

// A password as the password file holds it (enciphered); the default password as nothing.
QString stored(const QString& password, const util::ProgramSettings& settings) {
    return password == settings.defaultPassword ? QString()
                                                : util::PasswordCipher::encipher(password, settings.keyPhrase);
}

QString passwordOf(const QString& storedText, const util::ProgramSettings& settings) {
    const auto deciphered = util::PasswordCipher::decipher(storedText, settings.keyPhrase);
    if (!deciphered.ok()) {
        throw DatabaseError(deciphered.error);
    }
    // An empty deciphered text maps back to the default password, the inverse of stored(). A text
    // that does not decipher throws, so a damaged record stops the lookup instead of yielding a
    // wrong password.
    return deciphered.text.isEmpty() ? settings.defaultPassword : deciphered.text;
}

QByteArray keyOnThisComputer(const QString& archiveId) {
    QString error;
    const auto key = util::KeyStore::ofThisComputer().load(archiveId, &error);
    // An empty error means the store simply has no key for the id, and that case gets the message
    // here; a store that failed passes its own error through.
    if (!key) {
        throw DatabaseError(error.isEmpty() ? QStringLiteral("La chiave di questo archivio non è su questo computer.")
                                            : error);
    }
    return *key;
}

void writePasswordFile(const QString& dataRoot, const QString& storedText) {
    QString error;
    // A failed write throws, so the caller of the commit sees it as a DatabaseError.
    if (!util::RecordFile::writeText(passwordFileOf(dataRoot), storedText, &error)) {
        throw DatabaseError(error);
    }
}

// The plan of a change, from its journal record: enough to finish it or undo it after a crash.
KeyChange::Plan planOf(const QString& dataRoot, const util::ProgramSettings& settings, const QJsonObject& record) {
    // from is the password the files are keyed with before the change and to the one after. commit
    // holds the step that finishes the change, and abandon holds what undoing it must clean up.
    KeyChange::Plan plan;
    plan.record = record;
    plan.from = passwordOf(record.value(kFrom).toString(), settings);
    const QString change = record.value(kChange).toString();
    if (change == kPasswordChange) {
        const QString to = record.value(kTo).toString();
        plan.to = passwordOf(to, settings);
        // The new password is written as the record carries it, already enciphered (or empty for
        // the default), which is the form the password file holds.
        plan.commit = [dataRoot, to] { writePasswordFile(dataRoot, to); };
        return plan;
    }
    if (change == kOwnKey) {
        const QString id = record.value(kArchive).toString();
        // The new key is read back from this computer's key store, where migrate() saved it before
        // running the change, and goes to the engine as a raw key.
        plan.to = ArchiveKey::rawKey(keyOnThisComputer(id));
        // The password file is no longer needed: the envelope holds the key under the password.
        plan.commit = [dataRoot] { QFile::remove(passwordFileOf(dataRoot)); };
        // Undoing removes the envelope only when it carries this change's archive id; an envelope
        // of another id, or one that cannot be read, is left in place.
        plan.abandon = [dataRoot, id] {
            const QString path = KeyEnvelope::pathIn(dataRoot);
            QString why;
            QFile file(path);
            KeyEnvelope envelope;
            if (file.open(QIODevice::ReadOnly) && KeyEnvelope::fromJson(file.readAll(), &envelope, &why) &&
                envelope.archiveId() == id) {
                // Closed before the removal, because an open handle can keep the file from being
                // deleted on some systems.
                file.close();
                QFile::remove(path);
            }
        };
        return plan;
    }
    // A record of any other kind stops the recovery with an error that names the journal file.
    throw DatabaseError(QStringLiteral("Il file «%1» non descrive un cambio di chiave di questo programma.")
                            .arg(QDir::toNativeSeparators(KeyChange::journalPath(dataRoot))));
}

}  // namespace

QString ArchiveKey::rawKey(const QByteArray& key) {
    // Example: the bytes 0x0a 0xff give x'0aff', the form in which SQLCipher takes a raw key
    // without deriving it from a password.
    return QStringLiteral("x'%1'").arg(QString::fromLatin1(key.toHex()));
}

ArchiveKey::Result ArchiveKey::current() {
    QString error;
    const auto settings = util::ProgramSettings::load(util::AppPaths::programSettingsFile(), &error);
    // A settings file that fails to load gives an error result with no password, and the data root
    // is not looked at.
    if (!error.isEmpty()) {
        return {{}, error};
    }
    return of(util::AppPaths::dataRoot(), settings);
}

ArchiveKey::Result ArchiveKey::of(const QString& dataRoot, const util::ProgramSettings& settings) {
    Result result;
    try {
        // Recovery runs before any key is read, so the files match the key reported below. A
        // record that planOf() cannot read throws and ends up in result.error.
        KeyChange::recover(dataRoot, [&](const QJsonObject& record) { return planOf(dataRoot, settings, record); });
        if (const auto envelope = KeyEnvelope::read(dataRoot)) {
            result.ownKey = true;
            QString error;
            const auto key = util::KeyStore::ofThisComputer().load(envelope->archiveId(), &error);
            if (!key) {
                // missingHere is set only when the store has no key at all; a store that failed is
                // reported through its own error, not as a key to unlock.
                result.missingHere = error.isEmpty();
                result.error = error.isEmpty()
                                   ? QStringLiteral(
                                         "La chiave dell'archivio «%1» non è su questo computer (l'archivio "
                                         "è stato copiato da un'altra installazione): serve la password "
                                         "dei database o la chiave di ripristino del foglio di ripristino.")
                                         .arg(QDir::toNativeSeparators(dataRoot))
                                   : error;
                return result;
            }
            result.password = rawKey(*key);
            return result;
        }
    } catch (const DatabaseError& e) {
        result.error = e.message();
        return result;
    }
    // With no envelope, the earlier scheme applies: the password and error of
    // util::DatabasePassword are passed through unchanged.
    const auto legacy = util::DatabasePassword::read(passwordFileOf(dataRoot), settings);
    result.password = legacy.password;
    result.error = legacy.error;
    return result;
}

QString ArchiveKey::migrate(const QString& dataRoot, const util::ProgramSettings& settings) {
    // Recovery runs and the archive is checked first: an unreadable key, or a key of its own
    // already, refuses before any key is made.
    const Result now = of(dataRoot, settings);
    if (!now.error.isEmpty()) {
        throw DatabaseError(now.error);
    }
    if (now.ownKey) {
        throw DatabaseError(QStringLiteral("L'archivio ha già una chiave propria."));
    }
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QByteArray key = KeyEnvelope::randomBytes(kKeyBytes);
    const QString recovery = KeyEnvelope::newRecoveryKey();
    // The current password goes into the envelope only when the user had set one; an archive still
    // on the default password gets an envelope with no password wrap.
    const bool userPassword = now.password != settings.defaultPassword;
    const KeyEnvelope envelope =
        KeyEnvelope::make(id, key, recovery, userPassword ? std::optional<QString>(now.password) : std::nullopt);
    QString error;
    // Kept by the computer before anything else: a change cut short finds it there.
    if (!util::KeyStore::ofThisComputer().save(id, key, &error)) {
        throw DatabaseError(error);
    }
    // The record keeps the old password in stored form, so a later recovery can still open the
    // files with it.
    const QJsonObject record{{kChange, kOwnKey}, {kFrom, stored(now.password, settings)}, {kArchive, id}};
    KeyChange::Plan plan = planOf(dataRoot, settings, record);
    plan.prepare = [envelope, dataRoot] { envelope.write(dataRoot); };
    try {
        KeyChange::run(dataRoot, plan);
    } catch (const DatabaseError&) {
        // A failed run that leaves no pending journal changed nothing, so the saved key is
        // dropped. With a journal pending, the key must stay, because the next recovery's planOf()
        // reads it back from the key store.
        if (!KeyChange::isPending(dataRoot)) {
            util::KeyStore::ofThisComputer().remove(id);
        }
        throw;
    }
    // The recovery key is only returned here; this function stores it nowhere.
    return recovery;
}

bool ArchiveKey::isCurrentPassword(const QString& dataRoot, const util::ProgramSettings& settings,
                                   const QString& typed) {
    const Result now = of(dataRoot, settings);
    if (!now.error.isEmpty()) {
        return false;
    }
    if (!now.ownKey) {
        // Without a key of its own, the typed text must equal the password in use exactly.
        return typed == now.password;
    }
    const auto envelope = KeyEnvelope::read(dataRoot);
    if (!envelope->hasPassword() && typed == settings.defaultPassword) {
        return true;  // no password was set: the one the program had before stands for it
    }
    // Otherwise the text is current when it opens the envelope, either as the password or as the
    // recovery key.
    return envelope->openWithEither(typed).has_value();
}

void ArchiveKey::changePassword(const QString& dataRoot, const util::ProgramSettings& settings, const QString& next) {
    // The new password is checked before any recovery or change, so a refused text leaves
    // everything as it was.
    if (const QString refusal = util::DatabasePassword::refusalOf(next); !refusal.isEmpty()) {
        throw DatabaseError(QStringLiteral("La password non è stata cambiata: %1").arg(refusal));
    }
    const Result now = of(dataRoot, settings);
    if (!now.error.isEmpty()) {
        throw DatabaseError(now.error);
    }
    if (now.ownKey) {
        // For an own-key archive the default password is refused, since anyone holding the
        // program's settings would know it.
        if (next == settings.defaultPassword) {
            throw DatabaseError(
                QStringLiteral("La password non è stata cambiata: la password predefinita del "
                               "programma è scritta nelle sue impostazioni e non protegge nulla."));
        }
        // Only the envelope is rewritten: the files keep the same random key, which is read from
        // this computer's key store to wrap it under the new password.
        auto envelope = KeyEnvelope::read(dataRoot);
        const QByteArray key = keyOnThisComputer(envelope->archiveId());
        envelope->setPassword(key, next);
        envelope->write(dataRoot);
        return;
    }
    // An earlier archive is re-keyed from the current password to the new one through the journal,
    // and the commit writes the new stored form into the password file.
    const QJsonObject record{
        {kChange, kPasswordChange}, {kFrom, stored(now.password, settings)}, {kTo, stored(next, settings)}};
    KeyChange::run(dataRoot, planOf(dataRoot, settings, record));
}

bool ArchiveKey::unlock(const QString& dataRoot, const QString& secret, QString* error) {
    try {
        // The key is proven by opening the work file with it, a connection that is closed at once,
        // before it is saved to the key store; a key that fails to open the file throws and is
        // never kept.
        const auto envelope = KeyEnvelope::read(dataRoot);
        if (!envelope) {
            *error = QStringLiteral("L'archivio non ha una chiave propria.");
            return false;
        }
        const auto key = envelope->openWithEither(secret);
        if (!key) {
            *error = QStringLiteral("La password o la chiave di ripristino non è corretta.");
            return false;
        }
        Database::open(DataStore::workPath(dataRoot), rawKey(*key));
        // The result is whether the key store accepted the key, whose error text fills error.
        return util::KeyStore::ofThisComputer().save(envelope->archiveId(), *key, error);
    } catch (const DatabaseError& e) {
        *error = e.message();
        return false;
    }
}

std::optional<QString> ArchiveKey::keyOfBackup(const QString& backupFile, const QString& secret) {
    // Only the envelope's entry is read: a backup may be larger than the memory.
    util::ZipReader zip;
    // A backup that is not a readable zip, or that has no envelope entry, gets the typed text back
    // as its key.
    if (!zip.open(backupFile)) {
        return secret;  // the backup's own check says what is wrong with it
    }
    const util::ZipReader::Entry* entry = zip.find(KeyEnvelope::kBackupEntry);
    if (!entry) {
        return secret;
    }
    constexpr qint64 kEnvelopeLimit = 64 * 1024;
    QByteArray data;
    QString why;
    KeyEnvelope envelope;
    // An envelope entry that is packed, larger than 64 KiB or not a valid envelope gives nothing:
    // the backup has an envelope, but it cannot be used.
    if (entry->packed || zip.read(*entry, &data, kEnvelopeLimit) != util::ZipReader::Outcome::Done ||
        !KeyEnvelope::fromJson(data, &envelope, &why)) {
        return std::nullopt;
    }
    const auto key = envelope.openWithEither(secret);
    // A text that opens neither wrap gives nothing, not the text itself, because this backup is
    // known to have its own key.
    return key ? std::optional<QString>(rawKey(*key)) : std::nullopt;
}

QString ArchiveKey::keyOfOtherArchive(const QString& workFile, const QString& secret) {
    // The work file is "dbase/dblavori.qmt" of its data root, which holds the envelope.
    const QString dataRoot = QFileInfo(QFileInfo(workFile).absolutePath()).absolutePath();
    try {
        if (const auto envelope = KeyEnvelope::read(dataRoot)) {
            if (const auto key = envelope->openWithEither(secret)) {
                return rawKey(*key);
            }
        }
    } catch (const DatabaseError&) {
        // an unreadable envelope: the text is tried as the file's password
    }
    // The typed text is returned whenever there is no envelope or the text opens neither of its
    // wraps.
    return secret;
}

QStringList ArchiveKey::oldCopies(const QString& dataRoot) {
    QStringList copies;
    const QDir dbase(QDir(dataRoot).filePath(QStringLiteral("dbase")));
    // Safety copies are the *.bak files of the dbase folder; restore leftovers are folders of the
    // data root whose name begins with the fixed prefix.
    for (const QFileInfo& copy : dbase.entryInfoList({QStringLiteral("*.bak")}, QDir::Files)) {
        copies << copy.absoluteFilePath();
    }
    for (const QFileInfo& folder :
         QDir(dataRoot).entryInfoList({QStringLiteral("Dati prima del ripristino*")}, QDir::Dirs)) {
        copies << folder.absoluteFilePath();
    }
    return copies;
}

QStringList ArchiveKey::removeOldCopies(const QString& dataRoot) {
    QStringList left;
    for (const QString& path : oldCopies(dataRoot)) {
        // Folders are removed with all their contents. A path that fails stays in the list
        // returned, so an empty list means every copy is gone.
        const bool removed = QFileInfo(path).isDir() ? QDir(path).removeRecursively() : QFile::remove(path);
        if (!removed) {
            left << path;
        }
    }
    return left;
}

}  // namespace store
