/*
 * Validates an Italian company's tax number in one of two forms. An 11-digit partita IVA is
 * checked by its final digit. A 16-character codice fiscale is checked by its pattern, its month
 * letter and its final check letter. Both checks expect text already passed through normalised, as
 * problem does; problem then picks an Italian message from the text's kind and length.
 */
#include "util/VatNumber.h"

#include <array>

namespace util {

namespace {

constexpr int kPartitaIvaLength = 11;
constexpr int kCodiceFiscaleLength = 16;

// Value of a character in an odd position (1st, 3rd, ...) of a codice fiscale; digits count as
// the letter of the same rank (0 as A).
constexpr std::array<int, 26> kOddValues = {1,  0,  5, 7, 9, 13, 15, 17, 19, 21, 2,  4,  18,
                                            20, 11, 3, 6, 8, 12, 14, 16, 10, 22, 25, 24, 23};

bool isAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

bool isUpperLetter(QChar c) {
    return c >= u'A' && c <= u'Z';
}

// A digit, or a letter that stands for one in a homonym code.
bool isDigitOrSubstitute(QChar c) {
    return isAsciiDigit(c) || QStringLiteral("LMNPQRSTUV").contains(c);
}

// Digits rank 0..9 and letters 0..25, so "0" and "A" both rank 0.
int rank(QChar c) {
    return isAsciiDigit(c) ? c.unicode() - u'0' : c.unicode() - u'A';
}

}  // namespace

QString VatNumber::normalised(const QString& text) {
    QString result;
    for (const QChar c : text) {
        // Blanks are dropped anywhere, even inside the number, and "ab" becomes "AB".
        if (!c.isSpace()) {
            result.append(c.toUpper());
        }
    }
    return result;
}

bool VatNumber::isPartitaIva(const QString& text) {
    if (text.size() != kPartitaIvaLength) {
        return false;
    }
    int sum = 0;
    for (int i = 0; i < kPartitaIvaLength; ++i) {
        if (!isAsciiDigit(text.at(i))) {
            return false;
        }
        if (i == kPartitaIvaLength - 1) {
            break;
        }
        int digit = text.at(i).digitValue();
        // Every second digit, at indices 1, 3 and so on, is doubled, and 9 is taken off a result
        // above 9.
        if (i % 2 == 1) {
            digit *= 2;
            if (digit > 9) {
                digit -= 9;
            }
        }
        sum += digit;
    }
    // For "12345678903" the first ten digits give 1+3+5+7+9 and 4+8+3+7+0, 47 in all; (10 - 7) %
    // 10 = 3 matches the last digit.
    return (10 - sum % 10) % 10 == text.at(kPartitaIvaLength - 1).digitValue();
}

bool VatNumber::isCodiceFiscale(const QString& text) {
    if (text.size() != kCodiceFiscaleLength) {
        return false;
    }
    // Surname and name, year, month, day and sex, place of birth, check letter.
    const QString letters = QStringLiteral("LLLLLLNNLNNLNNNL");
    for (int i = 0; i < kCodiceFiscaleLength; ++i) {
        const QChar c = text.at(i);
        // Digit positions also accept the substitute letters, so a homonym code passes the
        // pattern.
        const bool fits = letters.at(i) == u'L' ? isUpperLetter(c) : isDigitOrSubstitute(c);
        if (!fits) {
            return false;
        }
    }
    if (!QStringLiteral("ABCDEHLMPRST").contains(text.at(8))) {
        return false;
    }
    int sum = 0;
    for (int i = 0; i < kCodiceFiscaleLength - 1; ++i) {
        const QChar c = text.at(i);
        // Indices 0, 2 and so on (the 1st, 3rd, ... characters) take their value from kOddValues,
        // and the others add their rank. The sum modulo 26 picks the check letter, with 0 giving
        // A.
        sum += i % 2 == 0 ? kOddValues.at(static_cast<size_t>(rank(c))) : rank(c);
    }
    return text.at(kCodiceFiscaleLength - 1) == QChar(u'A' + sum % 26);
}

QString VatNumber::problem(const QString& text) {
    const QString number = normalised(text);
    if (isValid(number)) {
        return {};
    }
    if (number.isEmpty()) {
        return QStringLiteral("Inserire la Partita IVA dell'azienda.");
    }
    bool digits = true;
    for (const QChar c : number) {
        digits = digits && isAsciiDigit(c);
    }
    // Text made only of digits is treated as a partita IVA: 11 digits means only the check digit
    // fails. Any text with a letter gets the codice fiscale messages.
    if (digits) {
        return number.size() == kPartitaIvaLength
                   ? QStringLiteral("La cifra di controllo della Partita IVA non è corretta.")
                   : QStringLiteral("La Partita IVA è di 11 cifre.");
    }
    return number.size() == kCodiceFiscaleLength
               ? QStringLiteral("Il Codice Fiscale non è corretto.")
               : QStringLiteral("Il Codice Fiscale di una ditta individuale è di 16 caratteri.");
}

}  // namespace util
