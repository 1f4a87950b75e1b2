/*
 * Implements two command-line jobs registered with CommandLineJobs. backUp writes the data root,
 * with the current archive password and the user settings file, into a zip file and prints the
 * summed row count. restore extracts a backup into a RestoreSession's staging folder, prompting
 * for another key when the current one is refused. It then swaps the staging folder into the data
 * root and opens the store once. Both return 0 on success, or 1 after writing "vellaro JOB:
 * message" to standard error; store::DatabaseError is the only exception they catch.
 */
#include "app/BackupJob.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

#include "app/CommandLineJobs.h"
#include "store/ArchiveKey.h"
#include "store/BackupReader.h"
#include "store/BackupRestore.h"
#include "store/BackupWriter.h"
#include "store/DataStore.h"
#include "store/Database.h"
#include "store/DatabaseError.h"
#include "store/RestoreSession.h"
#include "util/AppPaths.h"
#include "util/ExclusiveArchiveUse.h"
#include "util/SecretInput.h"

namespace app {

namespace {

// Returns 1 so that callers can write `return fail(...)`.
int fail(const char* job, const QString& message) {
    std::fprintf(stderr, "vellaro %s: %s\n", job, qPrintable(message));
    return 1;
}

}  // namespace

// These usage and description texts are what CommandLineJobs prints in usage() and help().
void BackupJob::registerJobs() {
    CommandLineJobs::add(QStringLiteral("backup"), QStringLiteral("backup FILE"),
                         QStringLiteral("Salva una copia di tutto l'archivio nel file indicato (.zip)."),
                         &BackupJob::backUp);
    CommandLineJobs::add(QStringLiteral("restore"),
                         QStringLiteral("restore FILE           (chiede la password del backup quando non è quella "
                                        "in uso)"),
                         QStringLiteral("Ripristina l'archivio da un backup, sostituendo i dati attuali; "
                                        "richiede che nessun altro\nprogramma abbia aperta la cartella dati."),
                         &BackupJob::restore);
}

int BackupJob::backUp(const QStringList& arguments) {
    // Exactly one non-empty argument is required; anything else ends with status 1.
    if (arguments.size() != 1 || arguments.first().isEmpty()) {
        return fail("backup", QStringLiteral("uso: vellaro backup FILE"));
    }
    QString target = arguments.first();
    // An existing folder gets a dated file name from BackupWriter::fileName; a path that does not
    // exist is used as the file name.
    if (QFileInfo(target).isDir()) {
        target = QDir(target).filePath(store::BackupWriter::fileName(QDateTime::currentDateTime(), false));
    }
    // A non-empty error means there is no password, so nothing is written.
    const store::ArchiveKey::Result password = store::ArchiveKey::current();
    if (!password.error.isEmpty()) {
        return fail("backup", password.error);
    }
    try {
        const store::BackupManifest manifest = store::BackupWriter::write(
            {util::AppPaths::dataRoot(), password.password, util::AppPaths::userSettingsFile()}, target);
        qint64 rows = 0;
        // Sums the row counts of the manifest's first database; counts 10, 20 and 5 give 35.
        for (const qint64 count : manifest.databases.first().rows) {
            rows += count;
        }
        std::printf("Backup completato: %s (%lld righe dei dati di lavoro, verificato).\n",
                    qPrintable(QDir::toNativeSeparators(target)), static_cast<long long>(rows));
    } catch (const store::DatabaseError& e) {
        return fail("backup", e.message());
    }
    return 0;
}

int BackupJob::restore(const QStringList& arguments) {
    if (arguments.size() != 1 || arguments.first().isEmpty()) {
        return fail("restore", QStringLiteral("uso: vellaro restore FILE (la password del backup, quando serve, è "
                                              "chiesta dal programma e non si scrive sulla riga di comando)"));
    }
    // The current key is needed twice: to try opening the backup, and as the key the restored data
    // will have.
    const store::ArchiveKey::Result current = store::ArchiveKey::current();
    if (!current.error.isEmpty()) {
        return fail("restore", current.error);
    }
    const QString file = arguments.first();
    const QString dataRoot = util::AppPaths::dataRoot();
    // The exclusive hold lasts until the function returns. If another program uses the data root,
    // the job refuses before anything is touched.
    const util::ExclusiveArchiveUse exclusive(dataRoot, QStringLiteral("vellaro restore"));
    if (!exclusive.taken()) {
        return fail("restore", exclusive.refusal() + QStringLiteral(" Nulla è stato cambiato."));
    }
    try {
        const store::RestoreSession session(dataRoot);
        const QString staging = session.staging();
        // Proven in the staging folder (brought to this program's version there) before the swap.
        store::BackupManifest manifest;
        try {
            // The current password is passed both as the backup's key and as the key for the
            // extracted data.
            manifest = store::BackupReader::extract(file, staging, current.password, current.password);
        } catch (const store::DatabaseError& e) {
            // Only WrongPassword leads to the prompt; every other error goes to the outer catch.
            if (e.reason() != store::DatabaseError::Reason::WrongPassword) {
                throw;
            }
            // A backup of another installation, or of before a password change: its password or
            // recovery key opens it.
            QDir(staging).removeRecursively();
            const auto typed = util::SecretInput::read(
                QStringLiteral("Il backup non si apre con la chiave in uso. Password dei database del backup o "
                               "chiave di ripristino del suo foglio di ripristino: "));
            // If nothing was typed, or the typed text does not yield the backup's key, key stays
            // empty and the restore fails with WrongPassword.
            const auto key = typed ? store::ArchiveKey::keyOfBackup(file, *typed) : std::nullopt;
            if (!key) {
                throw store::DatabaseError(
                    QStringLiteral("La password o la chiave di ripristino non apre il backup «%1». I dati in uso non "
                                   "sono stati toccati.")
                        .arg(QDir::toNativeSeparators(file)),
                    store::DatabaseError::Reason::WrongPassword);
            }
            // The backup is read with the key it was made with, and the extracted data is keyed
            // with the password in use.
            manifest = store::BackupReader::extract(file, staging, *key, current.password);
        }
        // swap returns the folder where the replaced data was moved.
        const QString safety =
            store::BackupRestore::swap(dataRoot, staging, util::AppPaths::userSettingsFile(), current.password);
        // The store is opened and closed once with the key in use. If this throws, the error is
        // reported with status 1, although the swap has already been made.
        store::DataStore::open(dataRoot, current.password);
        store::DataStore::close();
        std::printf("Ripristino completato: dati del backup del %s. I dati sostituiti sono in «%s».\n",
                    qPrintable(manifest.made.toString(QStringLiteral("dd/MM/yyyy HH:mm"))),
                    qPrintable(QDir::toNativeSeparators(safety)));
    } catch (const store::DatabaseError& e) {
        return fail("restore", e.message());
    }
    return 0;
}

}  // namespace app
