/*
 * Classifies a due date against a day: an invalid date has no expiry, an earlier date is expired,
 * and otherwise the date is expiring when within warningDays of today. Example with 60 days: a
 * date due today or 60 days on is expiring, and 61 days on is valid.
 */
#include "store/DeadlineState.h"

namespace store {

DeadlineState deadlineState(const QDate& dueDate, const QDate& today, int warningDays) {
    if (!dueDate.isValid()) {
        return DeadlineState::NoExpiry;
    }
    if (dueDate < today) {
        return DeadlineState::Expired;
    }
    return dueDate <= today.addDays(warningDays) ? DeadlineState::Expiring : DeadlineState::Valid;
}

QString deadlineStateText(DeadlineState state) {
    switch (state) {
        case DeadlineState::Expired:
            return QStringLiteral("scaduto");
        case DeadlineState::Expiring:
            return QStringLiteral("in scadenza");
        case DeadlineState::Valid:
            return QStringLiteral("valido");
        case DeadlineState::NoExpiry:
            break;
    }
    return QStringLiteral("senza scadenza");
}

}  // namespace store
