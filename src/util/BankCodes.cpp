/*
 * String helpers for bank coordinates typed into forms, without any state. They normalise numeric
 * codes to fixed widths and check an IBAN as it is typed and then by its mod-97 check digits. They
 * also compose the Italian warnings shown to the user. The widths and limits come from
 * `kCodeWidth`, `kIbanLength`, `kAccountWidth` and `kBankNameLimit`.
 */
#include "util/BankCodes.h"

#include <QtCore/qnamespace.h>

namespace util {

namespace {

// Only ASCII '0' to '9'; other Unicode digits do not count.
bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

bool isUpperLetter(QChar c) {
    return c >= u'A' && c <= u'Z';
}

// Empty text is not all digits, so callers hand back blank input unchanged.
bool allDigits(const QString& text) {
    if (text.isEmpty()) {
        return false;
    }
    for (const QChar c : text) {
        if (!isDigit(c)) {
            return false;
        }
    }
    return true;
}

// A run of digits without its leading zeros; "0" when it is all zeros.
QString numberText(const QString& digits) {
    qsizetype first = 0;
    // Stops before the last character, so "000" becomes "0" and "00420" becomes "420".
    while (first < digits.size() - 1 && digits.at(first) == u'0') {
        ++first;
    }
    return digits.mid(first);
}

}  // namespace

QString BankCodes::fiveDigits(const QString& stored) {
    const QString trimmed = stored.trimmed();
    if (!allDigits(trimmed)) {
        // Text that is not purely digits comes back untouched, spaces included.
        return stored;
    }
    // With a width of 5, " 3002 " trims to "3002" and pads to "03002".
    return numberText(trimmed).rightJustified(kCodeWidth, u'0');
}

QString BankCodes::storedCode(const QString& boxText) {
    const QString trimmed = boxText.trimmed();
    qsizetype end = 0;
    while (end < trimmed.size() && isDigit(trimmed.at(end))) {
        ++end;
    }
    // Keeps only the leading run of digits: "03069 abc" gives "3069", and text that starts with
    // anything else gives "0".
    return end == 0 ? QStringLiteral("0") : numberText(trimmed.left(end));
}

bool BankCodes::isCodeInput(const QString& text) {
    // Empty text is accepted, so the box can be cleared while typing.
    return text.isEmpty() || (text.size() <= kCodeWidth && allDigits(text));
}

// Checks a partly typed IBAN position by position after removing spaces and upper-casing it: "it60
// x054" gives "IT60X054". An empty result means the text does not fit.
QString BankCodes::ibanPrefix(const QString& text) {
    QString iban;
    for (const QChar c : text) {
        if (!c.isSpace()) {
            iban.append(c.toUpper());
        }
    }
    if (iban.size() > kIbanLength) {
        return {};
    }
    for (qsizetype i = 0; i < iban.size(); ++i) {
        const QChar c = iban.at(i);
        // Country code, check digits, CIN, ABI and CAB, account.
        const bool fits = i < 2    ? isUpperLetter(c)
                          : i < 4  ? isDigit(c)
                          : i == 4 ? isUpperLetter(c)
                          : i < 15 ? isDigit(c)
                                   : isDigit(c) || isUpperLetter(c);
        if (!fits) {
            return {};
        }
    }
    return iban;
}

bool BankCodes::ibanCheckDigitsHold(const QString& iban) {
    // Fewer than five characters cannot hold the country code, the check digits and anything to
    // move.
    if (iban.size() < 5) {
        return false;
    }
    // The country code and check digits moved to the end, every letter read as a number from 10
    // (A) to 35 (Z): the whole number leaves 1 when divided by 97.
    const QString moved = iban.mid(4) + iban.left(4);
    // Each step keeps the remainder below 97, so the arbitrarily long number never overflows an
    // `int`. A letter adds two decimal digits, hence ×100.
    int remainder = 0;
    for (const QChar c : moved) {
        if (isDigit(c)) {
            remainder = (remainder * 10 + (c.unicode() - u'0')) % 97;
        } else if (isUpperLetter(c)) {
            remainder = (remainder * 100 + (c.unicode() - u'A' + 10)) % 97;
        } else {
            // Any character other than an upper-case letter or digit fails the check instead of
            // being skipped.
            return false;
        }
    }
    return remainder == 1;
}

QString BankCodes::ibanCheckDigitsWarning() {
    return QStringLiteral(
        "Attenzione le cifre di controllo non corrispondono al resto dell'IBAN: controllare le "
        "coordinate bancarie!");
}

QString BankCodes::padClientAccount(const QString& account) {
    // Empty text and text already at or over the width come back unchanged; longer text is not
    // cut.
    if (account.isEmpty() || account.size() >= kAccountWidth) {
        return account;
    }
    return account.rightJustified(kAccountWidth, u'0');
}

QString BankCodes::padSubcontractorAccount(const QString& account) {
    const QString trimmed = account.trimmed();
    // Unlike the client account, this one is trimmed and stripped of leading zeros before padding.
    if (!allDigits(trimmed)) {
        return account;
    }
    return numberText(trimmed).rightJustified(kAccountWidth, u'0');
}

bool BankCodes::releaseIsIgnored(int qtKey) {
    // True for the editing, navigation, modifier and Enter keys listed; every other key gives
    // false.
    switch (qtKey) {
        case Qt::Key_Delete:
        case Qt::Key_Insert:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_PageDown:
        case Qt::Key_PageUp:
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_Hangul:
        case Qt::Key_Kana_Lock:
        case Qt::Key_Kana_Shift:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Backspace:
        case Qt::Key_Meta:
        case Qt::Key_Super_L:
        case Qt::Key_Super_R:
        case Qt::Key_Menu:
        case Qt::Key_Left:
        case Qt::Key_Up:
        case Qt::Key_Right:
        case Qt::Key_Down:
            return true;
        default:
            return false;
    }
}

bool BankCodes::cinIsValid(const QString& cin) {
    // Only the last character is checked, the one just typed.
    return !cin.isEmpty() && isUpperLetter(cin.back());
}

QString BankCodes::cinWarning(int slot) {
    // Slot 0 gives the CIN message; every other slot gives the Cin1 one.
    return slot == 0 ? QStringLiteral("Attenzione il CIN deve essere una lettera maiuscola!")
                     : QStringLiteral("Attenzione il Cin1 deve essere una lettera maiuscola!");
}

QString BankCodes::countryCodeWarning(const QString& countryCode) {
    if (countryCode.isEmpty()) {
        return {};
    }
    const QChar last = countryCode.back();
    // Checks only the last character typed. The first two positions must be letters, and from the
    // third on they must be digits.
    if (countryCode.size() < 3) {
        return isUpperLetter(last) ? QString()
                                   : QStringLiteral("Attenzione la Sigla Internazionale sono 2 lettere maiuscole!");
    }
    return isDigit(last) ? QString() : QStringLiteral("Attenzione le cifre di controllo sono 2 numeri!");
}

QString BankCodes::bankNameCutMessage(const QString& bankName) {
    // `mid(kBankNameLimit)` shows the part past the limit, the part that will be cut.
    return QStringLiteral("Attenzione il nome della banca è troppo lungo\nVerrà tagliata la parte eccedente: '") +
           bankName.mid(kBankNameLimit) + u'\'';
}

}  // namespace util
