#pragma once

#include <QDate>
#include <QString>

namespace store {

// Where a dated obligation stands on a given day.
enum class DeadlineState {
    Expired,   // "scaduto": the due date is past
    Expiring,  // "in scadenza": due today or within the warning window
    Valid,     // "valido"
    NoExpiry,  // "senza scadenza": the obligation has no due date
};

// The warning window of the deadlines when the caller gives none, in days.
inline constexpr int kDefaultWarningDays = 60;

// The state of a due date on the day `today`: expired the day after it, expiring from
// `warningDays` days before it up to the day itself. An invalid due date has no expiry.
DeadlineState deadlineState(const QDate& dueDate, const QDate& today, int warningDays = kDefaultWarningDays);

// "scaduto", "in scadenza", "valido", "senza scadenza".
QString deadlineStateText(DeadlineState state);

}  // namespace store
