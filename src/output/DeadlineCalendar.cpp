/*
 * Turns deadlines into iCalendar text with libical and saves it to a file. text() builds one
 * VCALENDAR holding, for each deadline that has a due date, an all-day VEVENT with a stable UID, a
 * summary, a description and a display alarm kReminderDays before the due date. Every property
 * value passes through icalText() first. write() renders the text with the current UTC time as
 * DTSTAMP and commits it through QSaveFile, giving an Italian reason when it fails.
 */
#include "output/DeadlineCalendar.h"

#include <libical/ical.h>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <cstdlib>

namespace output {

namespace {

// Starts from a null date, so libical writes the value as a DATE and the event counts as all-day
// rather than starting at a clock time.
icaltimetype dayOf(const QDate& date) {
    icaltimetype day = icaltime_null_date();
    day.year = date.year();
    day.month = date.month();
    day.day = date.day();
    return day;
}

icaltimetype utcTimeOf(const QDateTime& stamp) {
    const QDateTime utc = stamp.toUTC();
    icaltimetype time = icaltime_null_time();
    time.year = utc.date().year();
    time.month = utc.date().month();
    time.day = utc.date().day();
    time.hour = utc.time().hour();
    time.minute = utc.time().minute();
    time.second = utc.time().second();
    time.zone = icaltimezone_get_utc_timezone();
    return time;
}

// The same deadline gets the same identifier in every export, so that a calendar that imports the
// file again updates the event instead of adding a second one.
QByteArray uidOf(const store::Deadline& deadline) {
    // The key joins the kind's number, the worker code, the item key and the item text with '|'.
    // The identifier therefore changes only when one of these changes, not when the due date or
    // the state moves.
    const QByteArray key = QStringLiteral("%1|%2|%3|%4")
                               .arg(static_cast<int>(deadline.kind))
                               .arg(deadline.workerCode)
                               .arg(deadline.itemKey)
                               .arg(deadline.item)
                               .toUtf8();
    // The SHA-1 digest is 40 hex digits. The first 24 of them (96 bits) form the local part of the
    // UID, followed by a fixed domain part.
    return QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(24) + "@scadenzario.vellaro";
}

}  // namespace

// Works on UTF-16 units one at a time. A CR directly followed by LF is skipped, so the pair gives
// one break, and every other line-ending character becomes a single LF. Tab and printable
// characters are copied, while the other C0 controls, DEL and the C1 range 0x80–0x9F are dropped.
// Example: "a\r\nb\x01c" gives "a\nbc", and "a\rb" gives "a\nb".
QByteArray DeadlineCalendar::icalText(const QString& text) {
    QString clean;
    clean.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') {
            continue;  // the line break is the line feed that follows
        }
        // Line feed, carriage return, Word's manual line break (vertical tab), form feed, the
        // separators of records, and Unicode's line ends.
        if (c == u'\n' || c == u'\r' || c == 0x0B || c == 0x0C || (c >= 0x1C && c <= 0x1E) || c == 0x85 ||
            c == 0x2028 || c == 0x2029) {
            clean += u'\n';
        } else if (c == u'\t' || (c >= 0x20 && c != 0x7F && (c < 0x80 || c > 0x9F))) {
            clean += QChar(c);
        }
    }
    return clean.toUtf8();
}

QString DeadlineCalendar::summary(const store::Deadline& deadline) {
    QString text = QStringLiteral("Scadenza ") + store::Deadlines::kindText(deadline.kind) + QStringLiteral(": ") +
                   deadline.item.trimmed();
    if (!deadline.workerName.isEmpty()) {
        text += QStringLiteral(" - ") + deadline.workerName;
    }
    return text;
}

QByteArray DeadlineCalendar::text(const QList<store::Deadline>& deadlines, const QDateTime& stamp) {
    icalcomponent* calendar = icalcomponent_new_vcalendar();
    icalcomponent_add_property(calendar, icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendar, icalproperty_new_prodid("-//Vellaro V2//Scadenzario//IT"));
    icalcomponent_add_property(calendar, icalproperty_new_calscale("GREGORIAN"));
    for (const store::Deadline& deadline : deadlines) {
        if (deadline.dateMissing()) {
            continue;
        }
        // Both texts are converted once and kept alive as QByteArrays, because libical gets their
        // constData() pointers below. The summary is also used again as the alarm's description.
        const QByteArray summaryText = icalText(summary(deadline));
        QString details = store::Deadlines::kindText(deadline.kind) + QStringLiteral(" - ") +
                          store::deadlineStateText(deadline.state);
        if (!deadline.staffNumber.trimmed().isEmpty()) {
            details += QStringLiteral(" - matricola ") + deadline.staffNumber.trimmed();
        }
        const QByteArray detailsText = icalText(details);

        icalcomponent* event = icalcomponent_new_vevent();
        icalcomponent_add_property(event, icalproperty_new_uid(uidOf(deadline).constData()));
        icalcomponent_add_property(event, icalproperty_new_dtstamp(utcTimeOf(stamp)));
        icalcomponent_add_property(event, icalproperty_new_dtstart(dayOf(deadline.dueDate)));
        // The end of an all-day event is exclusive, so ending it on the next day makes the event
        // cover exactly the due date.
        icalcomponent_add_property(event, icalproperty_new_dtend(dayOf(deadline.dueDate.addDays(1))));
        icalcomponent_add_property(event, icalproperty_new_summary(summaryText.constData()));
        icalcomponent_add_property(event, icalproperty_new_description(detailsText.constData()));
        icalcomponent_add_property(event, icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));

        icalcomponent* alarm = icalcomponent_new_valarm();
        icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
        // With a null time, the trigger is the duration relative to the event's start: -7 × 24 ×
        // 3600 = -604800 seconds, a week before the due date.
        icaltriggertype trigger;
        trigger.time = icaltime_null_time();
        trigger.duration = icaldurationtype_from_int(-kReminderDays * 24 * 3600);
        icalcomponent_add_property(alarm, icalproperty_new_trigger(trigger));
        icalcomponent_add_property(alarm, icalproperty_new_description(summaryText.constData()));
        icalcomponent_add_component(event, alarm);
        icalcomponent_add_component(calendar, event);
    }
    // The _r variant returns a heap string that the caller owns. It is copied into the QByteArray
    // before being released with free().
    char* written = icalcomponent_as_ical_string_r(calendar);
    const QByteArray result(written);
    std::free(written);
    icalcomponent_free(calendar);
    return result;
}

bool DeadlineCalendar::write(const QList<store::Deadline>& deadlines, const QString& path, QString* error) {
    // QSaveFile replaces the target only on commit(), so a failed export leaves any existing
    // calendar file untouched.
    QSaveFile file(path);
    QString why;
    if (!QFileInfo(path).absoluteDir().exists()) {
        why = QStringLiteral("la cartella non esiste");
    } else if (!file.open(QIODevice::WriteOnly)) {
        why = QStringLiteral("la cartella è protetta o il file è in uso");
    } else if (file.write(text(deadlines, QDateTime::currentDateTimeUtc())) < 0 || !file.commit()) {
        why = QStringLiteral("il disco è pieno o non scrivibile");
    }
    if (!why.isEmpty() && error) {
        *error = QStringLiteral("Impossibile scrivere il calendario %1: %2").arg(QDir::toNativeSeparators(path), why);
    }
    return why.isEmpty();
}

}  // namespace output
