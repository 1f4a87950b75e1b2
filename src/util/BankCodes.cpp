#include "util/BankCodes.h"

#include <QtCore/qnamespace.h>

namespace util {

namespace {

bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

bool isUpperLetter(QChar c) {
    return c >= u'A' && c <= u'Z';
}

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
    while (first < digits.size() - 1 && digits.at(first) == u'0') {
        ++first;
    }
    return digits.mid(first);
}

}  // namespace

QString BankCodes::fiveDigits(const QString& stored) {
    const QString trimmed = stored.trimmed();
    if (!allDigits(trimmed)) {
        return stored;
    }
    return numberText(trimmed).rightJustified(kCodeWidth, u'0');
}

QString BankCodes::storedCode(const QString& boxText) {
    const QString trimmed = boxText.trimmed();
    qsizetype end = 0;
    while (end < trimmed.size() && isDigit(trimmed.at(end))) {
        ++end;
    }
    return end == 0 ? QStringLiteral("0") : numberText(trimmed.left(end));
}

QString BankCodes::padClientAccount(const QString& account) {
    if (account.isEmpty() || account.size() >= kAccountWidth) {
        return account;
    }
    return account.rightJustified(kAccountWidth, u'0');
}

QString BankCodes::padSubcontractorAccount(const QString& account) {
    const QString trimmed = account.trimmed();
    if (!allDigits(trimmed)) {
        return account;
    }
    return numberText(trimmed).rightJustified(kAccountWidth, u'0');
}

bool BankCodes::releaseIsIgnored(int qtKey) {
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
    return !cin.isEmpty() && isUpperLetter(cin.back());
}

QString BankCodes::cinWarning(int slot) {
    return slot == 0 ? QStringLiteral("Attenzione il CIN deve essere una lettera maiuscola!")
                     : QStringLiteral("Attenzione il Cin1 deve essere una lettera maiuscola!");
}

QString BankCodes::countryCodeWarning(const QString& countryCode) {
    if (countryCode.isEmpty()) {
        return {};
    }
    const QChar last = countryCode.back();
    if (countryCode.size() < 3) {
        return isUpperLetter(last) ? QString()
                                   : QStringLiteral("Attenzione la Sigla Internazionale sono 2 lettere maiuscole!");
    }
    return isDigit(last) ? QString() : QStringLiteral("Attenzione le cifre di controllo sono 2 numeri!");
}

QString BankCodes::bankNameCutMessage(const QString& bankName) {
    return QStringLiteral("Attenzione il nome della banca è troppo lungo\nVerra tagliata la parte eccedente: '") +
           bankName.mid(kBankNameLimit) + u'\'';
}

}  // namespace util
