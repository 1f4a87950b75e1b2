#pragma once

#include <QList>
#include <QString>

#include "store/DbRow.h"

namespace store {

class Database;

// The rows of the registries as their printed sheets and lists read them. Every function throws
// DatabaseError.
class RegistrySheets {
public:
    // Clients (ANACLIENTI) by name, then code: all of them, or those of one name.
    static QList<DbRow> clients(Database& db);
    static QList<DbRow> clientsNamed(Database& db, const QString& name);
    // Self-employed (ANAFORNITORI) by name, then code: all of them, or those of one name.
    static QList<DbRow> subcontractors(Database& db);
    static QList<DbRow> subcontractorsNamed(Database& db, const QString& name);
    // The firm (ANAAZIENDE) of that code (COD_AZIENDA), or the firms of that name, deleted or not.
    static QList<DbRow> firm(Database& db, qint64 key);
    static QList<DbRow> firmsNamed(Database& db, const QString& name);
    // The bank accounts of the firm of that code (Associa_Banche), as added.
    static QList<DbRow> firmAccounts(Database& db, qint64 key);
    // Every worker with his job role's name, by surname, name and code: MATRICOLA, TEL1, CELLULARE,
    // QUALIFICA, COGNOME, NOME, COMUNE, PROV, VIA, CAP.
    static QList<DbRow> workerList(Database& db);
    // One worker's courses (FORMAZIONE) by date, and DPI (PROTEZIONE) by device, protection and use.
    static QList<DbRow> workerCourses(Database& db, qint64 worker);
    static QList<DbRow> workerDpi(Database& db, qint64 worker);
};

}  // namespace store
