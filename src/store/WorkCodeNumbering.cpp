/*
 * Builds work codes of the form prefix, two year digits, a point and a three-digit sequence.
 * next() reads the highest existing code for the prefix and year, and following() adds one to its
 * sequence. Past 999 it gives a refusal message instead of a code.
 */
#include "store/WorkCodeNumbering.h"

#include "store/Database.h"

namespace store {

namespace {

// The highest code of a prefix and year in text order (the letters of the prefix in any case).
const char* const kHighestCode =
    "SELECT Cod_Lavoro FROM generali WHERE substr(Cod_Lavoro, 1, 2) = ? COLLATE NOCASE "
    "AND substr(Cod_Lavoro, 3, 2) = ? ORDER BY Cod_Lavoro DESC LIMIT 1";

}  // namespace

QString WorkCodeNumbering::sequenceText(int sequence) {
    return QString::number(sequence).rightJustified(3, u'0');
}

// 2026 gives "26" and 2005 gives "05".
QString WorkCodeNumbering::yearDigits(int year) {
    return QString::number(year % 100).rightJustified(2, u'0');
}

int WorkCodeNumbering::yearOfCode(const QString& code) {
    bool ok = false;
    const int digits = code.mid(2, 2).toInt(&ok);
    if (!ok || code.mid(2, 2).size() != 2) {
        return 0;
    }
    // 71 gives 1971, while 70 gives 2070.
    return digits > 70 ? 1900 + digits : 2000 + digits;
}

int WorkCodeNumbering::sequenceOf(const QString& code) {
    // "AB26.007" gives "007" and so 7. Reading stops at the first non-digit.
    const QString tail = code.right(3).trimmed();
    int value = 0;
    for (const QChar c : tail) {
        if (!c.isDigit()) {
            break;
        }
        value = value * 10 + c.digitValue();
    }
    return value;
}

WorkCodeNumbering::Result WorkCodeNumbering::following(const QString& prefix, int year, const QString& highestCode) {
    // Example: highest "AB26.007" gives sequence 8, so "AB26.008". With no code yet the sequence
    // starts at 1.
    const int sequence = highestCode.isEmpty() ? 1 : sequenceOf(highestCode) + 1;
    // Highest "AB26.999" would give 1000, so the work is refused rather than given a four-digit
    // number.
    if (sequence > kLastSequence) {
        return {{},
                QStringLiteral("Attenzione! Per l'anno %1 sono già stati numerati %2 lavori con il codice %3: "
                               "non è possibile numerare un altro lavoro.")
                    .arg(year)
                    .arg(kLastSequence)
                    .arg(prefix)};
    }
    return {prefix + yearDigits(year) + u'.' + sequenceText(sequence), {}};
}

WorkCodeNumbering::Result WorkCodeNumbering::next(Database& db, const QString& prefix, int year) {
    // The highest code is found by text order, which matches number order because sequences are
    // zero-padded to three digits.
    const QString highest = db.scalar(kHighestCode, {prefix, yearDigits(year)}).toString();
    return following(prefix, year, highest);
}

}  // namespace store
