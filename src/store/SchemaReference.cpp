/*
 * Builds the set of table names that a current database of the given schema holds. The constructor
 * reads the released schema script from the program's resources, runs it in a fresh in-memory
 * database, applies the upgrade steps and keeps the resulting tables through tablesOf.
 */
#include "store/SchemaReference.h"

#include <QFile>

#include "store/Database.h"
#include "store/DatabaseError.h"

namespace store {

namespace {

// The underscore is escaped because LIKE treats a bare one as any single character, which would
// also leave out user tables such as "sqliteX".
const char* const kTables =
    "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'";
const QString kInMemory = QStringLiteral(":memory:");

QString releasedSchema(Schema schema) {
    return schema == Schema::Work ? QStringLiteral(":/schema/work.sql") : QStringLiteral(":/schema/lookup.sql");
}

}  // namespace

SchemaReference::SchemaReference(Schema schema) {
    QFile file(releasedSchema(schema));
    if (!file.open(QIODevice::ReadOnly)) {
        throw DatabaseError(
            QStringLiteral("Lo schema dei dati «%1» manca dal programma: reinstallarlo.").arg(file.fileName()));
    }
    auto db = Database::open(kInMemory, QString(), Database::OpenMode::Create);
    db->executeScript(QString::fromUtf8(file.readAll()));
    SchemaUpgrade(schema).applySteps(*db);
    tables_ = tablesOf(*db);
}

QSet<QString> SchemaReference::tablesOf(Database& db) {
    QSet<QString> tables;
    for (const DbRow& row : db.select(kTables)) {
        tables.insert(row.at(0).toString().toUpper());  // the engine ignores the case of names
    }
    return tables;
}

}  // namespace store
