/*
 * Implements the demo command-line job. With no arguments it prepares the data root as the program
 * does at start and opens the store with the current archive key. It then loads the demonstration
 * data dated from today and prints the codes of the POS created. Every failure goes to standard
 * error with status 1.
 */
#include "app/DemoJob.h"

#include <QDate>
#include <cstdio>

#include "app/CommandLineJobs.h"
#include "app/DataRootPreparation.h"
#include "store/ArchiveKey.h"
#include "store/DataStore.h"
#include "store/DemoData.h"
#include "util/AppPaths.h"

namespace app {

namespace {

int failWith(const QString& message) {
    std::fprintf(stderr, "vellaro demo: %s\n", qPrintable(message));
    return 1;
}

}  // namespace

void DemoJob::registerJob() {
    CommandLineJobs::add(QStringLiteral("demo"), QStringLiteral("demo"),
                         QStringLiteral("Carica i dati dimostrativi (un'impresa di esempio con due POS) in un "
                                        "archivio ancora vuoto."),
                         &DemoJob::run);
}

int DemoJob::run(const QStringList& arguments) {
    if (!arguments.isEmpty()) {
        return failWith(QStringLiteral("uso: vellaro demo"));
    }
    const QString dataRoot = util::AppPaths::dataRoot();
    // Status messages are discarded. A preparation error stops the job only while the data root
    // still lacks its databases, so an installed root whose preparation reported an error still
    // gets the data.
    const auto prepared = DataRootPreparation(dataRoot, util::AppPaths::seedFolder()).run([](const QString&) {});
    if (!prepared.error.isEmpty() && !DataRootPreparation::isInstalled(dataRoot)) {
        return failWith(prepared.error);
    }
    const auto password = store::ArchiveKey::current();
    if (!password.error.isEmpty()) {
        return failWith(password.error);
    }
    try {
        store::DataStore::open(dataRoot, password.password);
        const store::DemoData::Result result = store::DemoData::load(store::DataStore::work(), QDate::currentDate());
        // The store is closed before the result is checked, so a refusal also leaves it closed.
        store::DataStore::close();
        if (!result.loaded()) {
            return failWith(store::DemoData::kRefusal);
        }
        std::printf("Dati dimostrativi caricati: POS %s.\n", qPrintable(result.workCodes.join(QStringLiteral(", "))));
    } catch (const store::DatabaseError& e) {
        return failWith(e.message());
    }
    return 0;
}

}  // namespace app
