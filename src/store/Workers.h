#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "store/DbRow.h"
#include "store/RegistryRecords.h"

namespace store {

class Database;

// The firm's workers (`ANAPERSONALE`) as the worker window finds, reads and deletes them. A
// worker is found by surname and name; namesakes are told apart by their staff number. Failures
// throw DatabaseError.
class Workers {
public:
    // The end date stored for a worker still employed; shown as an empty date.
    static const QDate kNoEndDate;  // 01/01/2100

    // The saves of the worker window: COGNOME, then the fields in the window's order.
    static const RegistryRecords::Table& table();
    // Every worker with his job role, as the list shows them, by surname and name.
    static QList<DbRow> list(Database& db);

    // A worker of a surname, as the name list offers him.
    struct Named {
        qint64 key = 0;  // codice_pers
        QString name;
        QString staffNumber;
    };

    // The surnames of the active workers, each once, in surname order.
    static QStringList activeSurnames(Database& db, const QDate& today);
    // The active workers of a surname whose name is not blank, by name (namesakes each listed).
    static QList<Named> activeNamesOf(Database& db, const QString& surname, const QDate& today);
    // Every worker of that surname and name, active or not, with his job role's name
    // (`QUALIFICA`), in the order they were stored.
    static QList<DbRow> named(Database& db, const QString& surname, const QString& name);
    static std::optional<DbRow> byKey(Database& db, qint64 key);
    // The worker with that staff number (the first stored when two share it).
    static std::optional<DbRow> byStaffNumber(Database& db, const QString& staffNumber);

    // The stored end date as the window shows it: invalid (no end) for Null, a blank, text that is
    // no date and the 01/01/2100 that stands for none.
    static QDate shownEndDate(const QString& stored);
    // The end date to store for a date picker's value: the stand-in for none when invalid.
    static QString storedEndDate(const QDate& shown);

    // The work codes of the POS that place the worker on their site or in their emergency staff.
    static QStringList posCodesOf(Database& db, qint64 key);
    // Deletes the worker with his courses, DPI and health visits, all or nothing.
    static void remove(Database& db, qint64 key);
};

}  // namespace store
