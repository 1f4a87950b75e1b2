/*
 * Parses a typed Italian date in stages. It first rejects any character other than digits,
 * separators and blanks. It then splits the text into day, month and year, from one run of 6 or 8
 * digits or from three parts. A two-digit year is widened to a century, and the month, the day
 * and, for birth dates, the future are checked in turn. Each refusal carries its own Italian
 * sentence.
 */
#include "util/TypedDate.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

namespace util {

namespace {

const QString kUnreadable = QStringLiteral(
    "Data non leggibile: scrivere giorno, mese e anno, per esempio 13/12/2023 "
    "oppure 131223.");

TypedDate::Reading refused(const QString& why) {
    return {QDate(), why};
}

}  // namespace

QString TypedDate::shown(const QDate& date) {
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

TypedDate::Reading TypedDate::read(const QString& text, Kind kind, const QDate& today) {
    static const QRegularExpression separators(QStringLiteral("[/.\\-\\s]+"));
    static const QRegularExpression allowed(QStringLiteral("^[0-9/.\\-\\s]*$"));
    const QString trimmed = text.trimmed();
    // Blank text gives an empty Reading, with neither a date nor a refusal.
    if (trimmed.isEmpty()) {
        return {};
    }
    if (!allowed.match(trimmed).hasMatch()) {
        return refused(kUnreadable);
    }
    const QStringList parts = trimmed.split(separators, Qt::SkipEmptyParts);
    QString day;
    QString month;
    QString year;
    if (parts.size() == 1) {
        const QString& digits = parts.first();
        // "131223" gives "13", "12" and "23". Four digits or fewer, as in "1312", mean the year is
        // missing, while 5 or 7 digits are unreadable.
        if (digits.size() != 8 && digits.size() != 6) {
            return refused(digits.size() <= 4 ? QStringLiteral("Manca l'anno: scrivere la data come gg/mm/aaaa.")
                                              : kUnreadable);
        }
        day = digits.left(2);
        month = digits.mid(2, 2);
        year = digits.mid(4);
    } else if (parts.size() == 2) {
        return refused(QStringLiteral("Manca l'anno: scrivere la data come gg/mm/aaaa."));
    } else if (parts.size() == 3) {
        day = parts.at(0);
        month = parts.at(1);
        year = parts.at(2);
        // Day and month take one or two digits and the year two or four, so "1/2/026" is refused.
        if (day.size() > 2 || month.size() > 2 || (year.size() != 2 && year.size() != 4)) {
            return refused(kUnreadable);
        }
    } else {
        return refused(kUnreadable);
    }

    const int d = day.toInt();
    const int m = month.toInt();
    int y = year.toInt();
    if (year.size() == 2) {
        // 69 becomes 2069 and 70 becomes 1970.
        y += y < 70 ? 2000 : 1900;
        // A birth date's two-digit year that would put it after today belongs to the previous century.
        if (kind == Kind::Birth && m >= 1 && m <= 12 && QDate(y, m, qMin(d, QDate(y, m, 1).daysInMonth())) > today) {
            y -= 100;
        }
    } else if (y < kFirstYear || y > kLastYear) {
        return refused(QStringLiteral("L'anno %1 non è accettato: scrivere un anno tra %2 e %3.")
                           .arg(year)
                           .arg(kFirstYear)
                           .arg(kLastYear));
    }
    if (m < 1 || m > 12) {
        return refused(QStringLiteral("Il mese %1 non esiste: il mese va da 1 a 12.").arg(m));
    }
    // Reached only with m in 1..12, so the first of the month is a valid date. daysInMonth follows
    // leap years, so the 29th of February passes only in a leap year.
    const int days = QDate(y, m, 1).daysInMonth();
    if (d < 1 || d > days) {
        const QLocale italian(QLocale::Italian, QLocale::Italy);
        return refused(QStringLiteral("Il giorno %1 non esiste: %2 %3 ha %4 giorni.")
                           .arg(d)
                           .arg(italian.standaloneMonthName(m).toLower())
                           .arg(y)
                           .arg(days));
    }
    const QDate date(y, m, d);
    // Checked once the date is known to exist, so the refusal can show it as gg/mm/aaaa.
    if (kind == Kind::Birth && date > today) {
        return refused(QStringLiteral("Una data di nascita non può essere nel futuro (%1).").arg(shown(date)));
    }
    return {date, {}};
}

}  // namespace util
