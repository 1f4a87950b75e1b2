#include "app/BackupJob.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

#include "app/CommandLineJobs.h"
#include "store/BackupReader.h"
#include "store/BackupRestore.h"
#include "store/BackupWriter.h"
#include "store/DataStore.h"
#include "store/Database.h"
#include "store/DatabaseError.h"
#include "store/RestoreSession.h"
#include "util/AppPaths.h"
#include "util/DatabasePassword.h"

namespace app {

namespace {

int fail(const char* job, const QString& message) {
    std::fprintf(stderr, "vellaro %s: %s\n", job, qPrintable(message));
    return 1;
}

}  // namespace

void BackupJob::registerJobs() {
    CommandLineJobs::add(QStringLiteral("backup"), QStringLiteral("backup FILE"), &BackupJob::backUp);
    CommandLineJobs::add(QStringLiteral("restore"), QStringLiteral("restore FILE [--password PASSWORD_DEL_BACKUP]"),
                         &BackupJob::restore);
}

int BackupJob::backUp(const QStringList& arguments) {
    if (arguments.size() != 1 || arguments.first().isEmpty()) {
        return fail("backup", QStringLiteral("uso: vellaro backup FILE"));
    }
    QString target = arguments.first();
    if (QFileInfo(target).isDir()) {
        target = QDir(target).filePath(store::BackupWriter::fileName(QDateTime::currentDateTime(), false));
    }
    const util::DatabasePassword::Result password = util::DatabasePassword::current();
    if (!password.error.isEmpty()) {
        return fail("backup", password.error);
    }
    try {
        const store::BackupManifest manifest = store::BackupWriter::write(
            {util::AppPaths::dataRoot(), password.password, util::AppPaths::userSettingsFile()}, target);
        qint64 rows = 0;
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
    const bool withPassword = arguments.size() == 3 && arguments.at(1) == QStringLiteral("--password");
    if ((arguments.size() != 1 && !withPassword) || arguments.first().isEmpty()) {
        return fail("restore", QStringLiteral("uso: vellaro restore FILE [--password PASSWORD_DEL_BACKUP]"));
    }
    const util::DatabasePassword::Result current = util::DatabasePassword::current();
    if (!current.error.isEmpty()) {
        return fail("restore", current.error);
    }
    const QString dataRoot = util::AppPaths::dataRoot();
    try {
        const store::RestoreSession session(dataRoot);
        // Proven in the staging folder (brought to this program's version there) before the swap.
        const store::BackupManifest manifest = store::BackupReader::extract(
            arguments.first(), session.staging(), withPassword ? arguments.at(2) : current.password, current.password);
        const QString safety = store::BackupRestore::swap(dataRoot, session.staging(),
                                                          util::AppPaths::userSettingsFile(), current.password);
        store::DataStore::open(dataRoot, current.password);
        store::DataStore::close();
        std::printf("Ripristino completato: dati del backup del %s. I dati sostituiti sono in «%s».\n",
                    qPrintable(manifest.made.toString(QStringLiteral("dd/MM/yyyy HH:mm"))),
                    qPrintable(QDir::toNativeSeparators(safety)));
    } catch (const store::DatabaseError& e) {
        if (e.reason() == store::DatabaseError::Reason::WrongPassword && !withPassword) {
            return fail("restore", e.message() + QStringLiteral(" Indicare la password del backup con --password."));
        }
        return fail("restore", e.message());
    }
    return 0;
}

}  // namespace app
