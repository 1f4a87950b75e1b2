/*
 * Keeps a table of command-line jobs keyed by name, filled by the built-in job classes the first
 * time it is queried. run executes a job under the process's archive lock, after settling an
 * interrupted restore. usage and help list the entries in QMap key order, which is alphabetical by
 * name.
 */
#include "app/CommandLineJobs.h"

#include <QDir>
#include <QMap>
#include <cstdio>

#include "app/BackupJob.h"
#include "app/DeadlinesJob.h"
#include "app/DemoJob.h"
#include "app/ImportJobs.h"
#include "app/PasswordJob.h"
#include "app/PrintPosJob.h"
#include "store/DataRootRecovery.h"
#include "util/AppPaths.h"
#include "util/ArchiveLock.h"

namespace app {

namespace {

struct Entry {
    QString usage;
    QString description;
    CommandLineJobs::Job job;
};

// The table is created on first use, so add() works whenever a job class registers.
QMap<QString, Entry>& jobs() {
    static QMap<QString, Entry> table;
    return table;
}

void registerBuiltInJobs() {
    PasswordJob::registerJob();
    ImportJobs::registerJobs();
    PrintPosJob::registerJob();
    BackupJob::registerJobs();
    DeadlinesJob::registerJob();
    DemoJob::registerJob();
}

// The flag is set before registering, so a registration that queries the table does not start
// registration again.
void ensureRegistered() {
    static bool done = false;
    if (!done) {
        done = true;
        registerBuiltInJobs();
    }
}

}  // namespace

void CommandLineJobs::add(const QString& name, const QString& usage, const QString& description, Job job) {
    // insert replaces an entry of the same name, so the last add wins.
    jobs().insert(name, {usage, description, std::move(job)});
}

bool CommandLineJobs::isHelp(const QString& word) {
    return word == QStringLiteral("--help") || word == QStringLiteral("-h");
}

// Words starting with '-' are left to Qt: "-style" is not unknown, while "xyz" is unknown unless a
// job has that name.
bool CommandLineJobs::isUnknownWord(const QString& word) {
    return !word.startsWith(u'-') && !isJob(word);
}

bool CommandLineJobs::isJob(const QString& name) {
    ensureRegistered();
    return jobs().contains(name);
}

int CommandLineJobs::run(const QString& name, const QStringList& arguments) {
    ensureRegistered();
    const auto found = jobs().constFind(name);
    // An unknown name is reported on standard error with status 2; the lock is never taken.
    if (found == jobs().constEnd()) {
        std::fprintf(stderr, "%s", qPrintable(unknown(name)));
        return kUsageError;
    }
    // The job holds the data root while it works, so that a restore or a password change does not
    // replace the files under it; the jobs that do either make the hold exclusive.
    util::ArchiveLock& lock = util::ArchiveLock::ofProcess();
    const QString dataRoot = util::AppPaths::dataRoot();
    // The hold counts as held only if it exists for the same cleaned data root path. In that case
    // this call neither takes nor releases it.
    const bool held = lock.hold() != util::ArchiveLock::Hold::None && lock.dataRoot() == QDir::cleanPath(dataRoot);
    // Otherwise a shared hold is taken, labelled with the job's name; if it is refused, the job
    // ends with status 1.
    if (!held && !lock.take(dataRoot, util::ArchiveLock::Hold::Shared, QStringLiteral("vellaro ") + name)) {
        std::fprintf(stderr, "vellaro %s: %s\n", qPrintable(name), qPrintable(lock.refusal()));
        return 1;
    }
    // As at the program's start: an interrupted restore is settled before a job opens the data.
    const QString recovered = store::DataRootRecovery::run(dataRoot, util::AppPaths::userSettingsFile());
    // A non-empty message means recovery did something. It is only reported and does not stop the
    // job.
    if (!recovered.isEmpty()) {
        std::fprintf(stderr, "vellaro: %s\n", qPrintable(recovered));
    }
    int status = 1;
    // If something blocks the data root, the job is not run and the status stays 1.
    if (const QString blocker = store::DataRootRecovery::blocker(dataRoot); !blocker.isEmpty()) {
        std::fprintf(stderr, "vellaro %s: %s\n", qPrintable(name), qPrintable(blocker));
    } else {
        status = found->job(arguments);
    }
    // Releases only a hold this call took, whether or not the job succeeded.
    if (!held) {
        lock.release();
    }
    return status;
}

QString CommandLineJobs::usage() {
    ensureRegistered();
    QString text = QStringLiteral("Uso:\n");
    for (const Entry& entry : std::as_const(jobs())) {
        text += QStringLiteral("  vellaro ") + entry.usage + u'\n';
    }
    return text;
}

QString CommandLineJobs::help() {
    ensureRegistered();
    QString text = QStringLiteral(
        "Uso: vellaro [COMANDO [OPZIONI]]\n"
        "\n"
        "Senza comando si apre il programma. Con un comando il lavoro si svolge senza finestre, sui dati\n"
        "della cartella dati in uso; i messaggi vanno sull'uscita standard, gli errori sull'errore standard.\n"
        "\n"
        "Comandi:\n");
    for (const Entry& entry : std::as_const(jobs())) {
        text += QStringLiteral("  vellaro ") + entry.usage + u'\n';
        // Each line of a multi-line description gets its own six-space indent.
        for (const QString& line : entry.description.split(u'\n')) {
            text += QStringLiteral("      ") + line + u'\n';
        }
    }
    text += QStringLiteral(
        "\n"
        "  vellaro --help, vellaro -h\n"
        "      Mostra questo aiuto.\n"
        "\n"
        "Stato di uscita: 0 riuscito, 1 non riuscito, 2 comando o opzioni non validi.\n");
    return text;
}

// An unknown word gets an error line, the full usage and a pointer to --help, in that order.
QString CommandLineJobs::unknown(const QString& word) {
    return QStringLiteral("Comando sconosciuto: %1\n").arg(word) + usage() +
           QStringLiteral("Per l'aiuto: vellaro --help\n");
}

}  // namespace app
