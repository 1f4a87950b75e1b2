#pragma once

#include <QDate>
#include <QString>

namespace util {

// Reads a date as it is typed in Italy: day, month and year in that order, separated by "/", "."
// "-" or blanks ("13/12/2023", "13.12.23", "1-2-26"), or written together as 8 or 6 digits
// ("13122023", "131223"). Blanks around the text do not count. A two-digit year is 2000-2069 for
// 00-69 and 1970-1999 for 70-99; for a date that cannot be in the future (a birth date) it is
// the latest of the two that is not after today. Nothing is ever guessed or moved: an impossible
// day or month, a missing year or an unreadable text is refused with the reason, in Italian.
class TypedDate {
public:
    enum class Kind {
        Any,   // any date
        Birth  // a birth date: never after today
    };

    struct Reading {
        QDate date;       // the date read; invalid when the text is empty or refused
        QString refusal;  // why the text is no date; empty when it is one or is empty
        bool isEmpty() const { return !date.isValid() && refusal.isEmpty(); }
    };

    static Reading read(const QString& text, Kind kind, const QDate& today);
    // The date as the fields show it: gg/mm/aaaa.
    static QString shown(const QDate& date);

    static constexpr int kFirstYear = 1900;
    static constexpr int kLastYear = 2100;
};

}  // namespace util
