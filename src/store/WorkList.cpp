/*
 * Lists every work in generali as a code and description, ordered by code, for the works tree.
 */
#include "store/WorkList.h"

#include "store/Database.h"

namespace store {

namespace {

const char* const kWorks = "SELECT Cod_Lavoro, Descrizione FROM generali ORDER BY generali.Cod_Lavoro";

}  // namespace

QList<WorkList::Entry> WorkList::all(Database& db) {
    QList<Entry> works;
    for (const DbRow& row : db.select(kWorks)) {
        works.append({row.text(QStringLiteral("Cod_Lavoro")), row.text(QStringLiteral("Descrizione"))});
    }
    return works;
}

}  // namespace store
