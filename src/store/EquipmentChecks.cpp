/*
 * Works out the periodic check of each piece of equipment from the registry's joined rows. The
 * last check date comes from EquipmentRegistry::fromRow, and the kind and its months come from the
 * VERIFICHE_TIPI columns joined as VERIFICA and MESI. nextDue() adds these together, and
 * deadlineState() then rates the due date against today.
 */
#include "store/EquipmentChecks.h"

#include "store/Database.h"
#include "store/DbRow.h"
#include "store/EquipmentRegistry.h"

namespace store {

namespace {

const char* const kKinds = "SELECT ID, NOME, MESI, FONTE FROM VERIFICHE_TIPI ORDER BY NOME";

}  // namespace

QList<CheckKind> EquipmentChecks::kinds(Database& db) {
    QList<CheckKind> kinds;
    for (const DbRow& row : db.select(kKinds)) {
        kinds.append({row.integer(QStringLiteral("ID")), row.text(QStringLiteral("NOME")),
                      static_cast<int>(row.integer(QStringLiteral("MESI"))), row.text(QStringLiteral("FONTE"))});
    }
    return kinds;
}

QDate EquipmentChecks::nextDue(const QDate& lastCheck, int months) {
    // An unrecorded check, or an interval of 0 (as a Null MESI reads), gives an invalid date
    // rather than a guess; otherwise a last check with 12 months falls due one year later.
    if (!lastCheck.isValid() || months <= 0) {
        return {};
    }
    return lastCheck.addMonths(months);
}

EquipmentCheck EquipmentChecks::ofRow(const DbRow& row, const QDate& today, int warningDays) {
    const EquipmentItem item = EquipmentRegistry::fromRow(row);
    EquipmentCheck check;
    check.equipment = item.id;
    check.description = item.description();
    // Trimmed here, while EquipmentItem keeps the texts as stored.
    check.serialNumber = item.serialNumber.trimmed();
    check.inailNumber = item.inailNumber.trimmed();
    check.kind = row.text(QStringLiteral("VERIFICA"));
    check.months = static_cast<int>(row.integer(QStringLiteral("MESI")));
    check.lastCheck = item.lastCheck;
    check.dueDate = nextDue(check.lastCheck, check.months);
    check.state = deadlineState(check.dueDate, today, warningDays);
    return check;
}

QList<EquipmentCheck> EquipmentChecks::all(Database& db, const QDate& today, int warningDays) {
    QList<EquipmentCheck> checks;
    for (const DbRow& row : EquipmentRegistry::rows(db)) {
        // VERIFICA is Null when the item has no check kind, or when its ID_VERIFICA_TIPO matches
        // no VERIFICHE_TIPI row through the LEFT JOIN; such items are left out.
        if (!row.isNull(QStringLiteral("VERIFICA"))) {
            checks.append(ofRow(row, today, warningDays));
        }
    }
    return checks;
}

std::optional<EquipmentCheck> EquipmentChecks::ofItem(Database& db, qint64 equipment, const QDate& today,
                                                      int warningDays) {
    const std::optional<DbRow> row = EquipmentRegistry::rowOf(db, equipment);
    // An unknown id_a and an item without a check kind both give nothing.
    if (!row || row->isNull(QStringLiteral("VERIFICA"))) {
        return std::nullopt;
    }
    return ofRow(*row, today, warningDays);
}

}  // namespace store
