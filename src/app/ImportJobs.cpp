/*
 * Command-line jobs that load a CSV file into the data root's lookup database. registerJobs adds
 * both jobs with their usage and description. Each job checks its arguments, then hands a lambda
 * to runImport. runImport opens the lookup database read-write with the current archive password,
 * runs the lambda and prints the outcome. The exit status is 0 on success, 1 when the password,
 * the database or the import fails, and 2 on wrong arguments.
 */
#include "app/ImportJobs.h"

#include <cstdio>
#include <functional>
#include <memory>

#include "app/CommandLineJobs.h"
#include "store/ArchiveKey.h"
#include "store/DataStore.h"
#include "store/Database.h"
#include "store/LookupImport.h"
#include "util/AppPaths.h"
#include "util/ProgramSettings.h"

namespace app {

namespace {

constexpr int kUsageError = 2;
constexpr int kImportFailed = 1;
constexpr int kErrorsShown = 20;

const char* const kBanksJob = "import-abicab";
const char* const kStreetsJob = "import-streets";

// Prints the job's usage on stderr and returns the usage status 2.
int usageError(const char* job, const QString& usage) {
    std::fprintf(stderr, "vellaro %s: uso: vellaro %s\n", job, qPrintable(usage));
    return kUsageError;
}

QString banksUsage() {
    return QStringLiteral("import-abicab FILE.csv");
}

// The usage lists the accepted city names separated by spaces, so it follows streetTableNames.
QString streetsUsage() {
    return QStringLiteral("import-streets CITTÀ FILE.csv   (CITTÀ: %1)")
        .arg(store::LookupImport::streetTableNames().join(u' '));
}

// Opens the data root's lookup database for writing and runs the import on it.
int runImport(const char* job, const std::function<store::LookupImportResult(store::Database&)>& import) {
    const auto password = store::ArchiveKey::current();
    // A password problem is reported before the database is opened.
    if (!password.error.isEmpty()) {
        std::fprintf(stderr, "vellaro %s: %s\n", job, qPrintable(password.error));
        return kImportFailed;
    }
    store::LookupImportResult result;
    try {
        auto lookup = store::Database::open(store::DataStore::lookupPath(util::AppPaths::dataRoot()), password.password,
                                            store::Database::OpenMode::ReadWrite);
        result = import(*lookup);
    } catch (const store::DatabaseError& e) {
        std::fprintf(stderr, "vellaro %s: %s\n", job, qPrintable(e.message()));
        return kImportFailed;
    }
    if (!result.ok) {
        std::fprintf(stderr, "vellaro %s: file non importato, la tabella %s non è stata cambiata.\n", job,
                     qPrintable(result.table));
        // At most kErrorsShown errors are printed. For example, 25 errors print 20 lines and then
        // "... e altri 5 errori".
        for (qsizetype i = 0; i < result.errors.size() && i < kErrorsShown; ++i) {
            std::fprintf(stderr, "  %s\n", qPrintable(result.errors.at(i)));
        }
        if (result.errors.size() > kErrorsShown) {
            std::fprintf(stderr, "  ... e altri %d errori\n", static_cast<int>(result.errors.size() - kErrorsShown));
        }
        return kImportFailed;
    }
    std::printf("Tabella %s: %d righe importate.\n", qPrintable(result.table), result.rows);
    return 0;
}

}  // namespace

void ImportJobs::registerJobs() {
    CommandLineJobs::add(QString::fromLatin1(kBanksJob), banksUsage(),
                         QStringLiteral("Importa l'elenco ABI/CAB delle banche da un file CSV."),
                         &ImportJobs::importBanks);
    CommandLineJobs::add(QString::fromLatin1(kStreetsJob), streetsUsage(),
                         QStringLiteral("Importa lo stradario di una città da un file CSV."),
                         &ImportJobs::importStreets);
}

int ImportJobs::importBanks(const QStringList& arguments) {
    // Exactly one non-empty argument, the file.
    if (arguments.size() != 1 || arguments.first().isEmpty()) {
        return usageError(kBanksJob, banksUsage());
    }
    const QString file = arguments.first();
    return runImport(kBanksJob,
                     [&file](store::Database& lookup) { return store::LookupImport::importBanks(lookup, file); });
}

int ImportJobs::importStreets(const QStringList& arguments) {
    // Exactly two arguments with a non-empty file. The city is checked next, and an unknown city
    // gets its own message before the usage.
    if (arguments.size() != 2 || arguments.at(1).isEmpty()) {
        return usageError(kStreetsJob, streetsUsage());
    }
    const QString city = arguments.at(0);
    const QString file = arguments.at(1);
    if (!store::LookupImport::isStreetCity(city)) {
        std::fprintf(stderr, "vellaro %s: «%s» non è una delle città con l'elenco delle vie.\n", kStreetsJob,
                     qPrintable(city));
        return usageError(kStreetsJob, streetsUsage());
    }
    return runImport(kStreetsJob, [&city, &file](store::Database& lookup) {
        return store::LookupImport::importStreets(lookup, city, file);
    });
}

}  // namespace app
