#pragma once

#include <QStringList>

namespace app {

// "vellaro import-abicab FILE.csv" and "vellaro import-streets CITY FILE.csv": replace the bank
// branches, or the street list of one of the cities, in the data root's lookup database with the
// rows of a CSV file (layouts in docs/import-formats.md). A file with errors changes nothing: the
// errors are listed with their line numbers and the exit status is not zero.
class ImportJobs {
public:
    static void registerJobs();
    static int importBanks(const QStringList& arguments);
    static int importStreets(const QStringList& arguments);
};

}  // namespace app
