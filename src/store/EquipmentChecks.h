#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

#include "store/DeadlineState.h"

namespace store {

class Database;
class DbRow;

// A row of VERIFICHE_TIPI: a kind of periodic check of Allegato VII D.Lgs. 81/2008 and the months
// between two checks.
struct CheckKind {
    qint64 id = 0;
    QString name;
    int months = 0;  // 0 (Null in the table): no fixed interval
    QString source;
};

// Where the periodic check of one piece of equipment stands.
struct EquipmentCheck {
    qint64 equipment = 0;  // ATTREZZATURE.id_a
    QString description;   // name, make and model
    QString serialNumber;
    QString inailNumber;
    QString kind;  // the kind of check
    int months = 0;
    QDate lastCheck;  // invalid when none is recorded
    QDate dueDate;    // invalid without a last check or an interval
    DeadlineState state = DeadlineState::NoExpiry;
};

// The periodic checks of the equipment: the next one is due the interval of its kind after the
// last one.
class EquipmentChecks {
public:
    // VERIFICHE_TIPI by name.
    static QList<CheckKind> kinds(Database& db);

    // The last check plus the months; invalid without either.
    static QDate nextDue(const QDate& lastCheck, int months);

    // The check of a row of EquipmentRegistry::rows() (its VERIFICA and MESI included).
    static EquipmentCheck ofRow(const DbRow& row, const QDate& today, int warningDays = kDefaultWarningDays);

    // Every piece of equipment that has a kind of check, in the order of the registry.
    static QList<EquipmentCheck> all(Database& db, const QDate& today, int warningDays = kDefaultWarningDays);
    // The check of one piece of equipment (id_a), or nothing when it has no kind of check or is not
    // in the registry.
    static std::optional<EquipmentCheck> ofItem(Database& db, qint64 equipment, const QDate& today,
                                                int warningDays = kDefaultWarningDays);
};

}  // namespace store
