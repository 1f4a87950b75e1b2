#pragma once

#include <QString>

namespace util {

// The rules for bank codes typed or shown in the registry windows: ABI and CAB codes, account
// numbers, the CIN and the country code with its check digits. Pure text rules, no widgets.
class BankCodes {
public:
    static constexpr int kCodeWidth = 5;
    static constexpr int kAccountWidth = 12;
    static constexpr int kBankNameLimit = 50;
    static constexpr int kIbanLength = 27;  // an Italian IBAN, without blanks

    // An ABI or CAB code as shown in the lists: a number written with five digits ("3069" gives
    // "03069"); a longer number stays whole; an empty text, or one that is not a number, stays.
    static QString fiveDigits(const QString& stored);
    // The number at the start of a box's text, as the table holds it: no leading zeros and no
    // blanks ("03069" gives "3069"); "0" when the text does not start with a digit.
    static QString storedCode(const QString& boxText);
    // What an ABI or CAB box takes: at most five digits (an empty text too).
    static bool isCodeInput(const QString& text);

    // An Italian IBAN, or its beginning, as users paste or type it (blanks anywhere, any case):
    // without blanks and in upper case - two letters, two check digits, the CIN letter, the
    // five-digit ABI and CAB, the 12 letters or digits of the account. Empty when the text is not one.
    static QString ibanPrefix(const QString& text);
    // True when the check digits of a whole IBAN (without blanks) agree with the rest of it.
    static bool ibanCheckDigitsHold(const QString& iban);
    // The warning for a whole IBAN whose check digits do not agree.
    static QString ibanCheckDigitsWarning();

    // Client accounts: a text of 1 to 11 characters gets "0" in front up to 12; others stay.
    static QString padClientAccount(const QString& account);
    // Subcontractor accounts: a number gets leading zeros up to 12 digits (a longer number stays
    // whole); a text that is not a number, and an empty one, stay as they are.
    static QString padSubcontractorAccount(const QString& account);

    // Keys whose release does not check the CIN or the country code: editing and navigation keys,
    // modifiers, Enter and the system keys.
    static bool releaseIsIgnored(int qtKey);
    // The CIN is one upper-case letter A to Z: true when its last character is one.
    static bool cinIsValid(const QString& cin);
    // The warning for the CIN field of the given slot (0 or 1).
    static QString cinWarning(int slot);
    // The warning for the last character of the country code field, or an empty text when it is
    // right: two upper-case letters, then two digits.
    static QString countryCodeWarning(const QString& countryCode);
    // The message shown when a bank name is cut to its first 50 characters.
    static QString bankNameCutMessage(const QString& bankName);
};

}  // namespace util
