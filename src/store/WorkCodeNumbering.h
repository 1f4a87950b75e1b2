#pragma once

#include <QString>

namespace store {

class Database;

// Work codes: the firm's 2-character prefix, 2 digits of year, a point and a 3-digit sequence
// number, e.g. "AB26.007" for the seventh work of 2026 of the firm with prefix "AB".
class WorkCodeNumbering {
public:
    static constexpr int kLastSequence = 999;

    struct Result {
        QString code;     // the new work code; empty when refused
        QString refusal;  // why no code could be given
        bool ok() const { return !code.isEmpty(); }
    };

    // The next code of a prefix and year after the highest code already given (empty: none yet).
    // The thousandth work of a prefix and year is refused: a code never gets four digits.
    static Result following(const QString& prefix, int year, const QString& highestCode);
    // The next code of a prefix and year, reading the highest one from the works.
    static Result next(Database& db, const QString& prefix, int year);

    // "001" up to "999"; larger numbers as they are.
    static QString sequenceText(int sequence);
    // The last two digits of a year.
    static QString yearDigits(int year);
    // The year of a work code: two digits above 70 are 19xx, the others 20xx; 0 when unreadable.
    static int yearOfCode(const QString& code);
    // The numeric value of a code's last three characters (leading digits; 0 when none).
    static int sequenceOf(const QString& code);
};

}  // namespace store
