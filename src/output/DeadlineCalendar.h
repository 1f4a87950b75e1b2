#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include "store/Deadlines.h"

namespace output {

// The deadlines as an iCalendar file (RFC 5545), so that they land in the user's calendar
// (Outlook, Thunderbird): one all-day event on each due date with a reminder a week before.
// Deadlines without a date have no day to sit on and are left out.
class DeadlineCalendar {
public:
    static constexpr int kReminderDays = 7;

    // The calendar's text; `stamp` is when it was made (DTSTAMP).
    static QByteArray text(const QList<store::Deadline>& deadlines, const QDateTime& stamp);
    // Writes it; false with the reason in Italian when the file cannot be written.
    static bool write(const QList<store::Deadline>& deadlines, const QString& path, QString* error);
    // The summary of one deadline's event: "Scadenza Formazione: Preposto - Rossi Mario".
    static QString summary(const store::Deadline& deadline);
    // A text as the value of a property (UTF-8): the control characters a calendar file may not
    // hold are line breaks (which the file writes as "\n") when they break a line (Word's manual
    // line break, the vertical tab, among them) and are dropped otherwise; tabs are kept.
    static QByteArray icalText(const QString& text);
};

}  // namespace output
