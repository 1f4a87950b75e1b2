#pragma once

#include <QList>
#include <QString>
#include <memory>

#include "output/TableReport.h"

namespace store {
class Database;
}

namespace output {

// The printed worker lists (preview "Stampa Anagrafica Dipendenti"), one table under "ELENCO
// DIPENDENTI" with every worker, those who have left included, in surname and name order:
// complete (`StampaDipendenti2`: name, staff number, telephone, mobile, address, job role) or
// without personal contact data (`StampaDipendenti3`: name and staff number). Footer
// "Vellaro V2 - Elenco Lavoratori", the page number and the web site of the settings.
class WorkerListReport {
public:
    enum class Variant { Complete, WithoutPersonalData };

    static std::unique_ptr<TableReport> make(Variant variant);
    // Every worker with his job role's name. Throws store::DatabaseError.
    static QList<store::DbRow> readAll(store::Database& db);
    // The address as one line: street - postal code comune (province); parts not given are left
    // out with their signs, so a worker without province gets no empty brackets.
    static QString address(const store::DbRow& row);
};

}  // namespace output
