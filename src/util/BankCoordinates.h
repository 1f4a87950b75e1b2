#pragma once

#include <QString>

namespace util {

// The bank coordinates of a client's account as one text: country code with check digits, CIN,
// ABI, CAB and account number, joined by single blanks. Each part is written padded with blanks
// to its width, so every part keeps its fixed position and reads back as it was written, also
// when some parts are empty; with every part at full width the text is the usual 31 characters,
// for example "IT60 X 03069 01600 000000001234".
struct BankCoordinates {
    static constexpr int kCountryCodeWidth = 4;
    static constexpr int kCinWidth = 1;
    static constexpr int kAbiWidth = 5;
    static constexpr int kCabWidth = 5;
    static constexpr int kAccountWidth = 12;
    static constexpr int kFullLength = 31;

    QString countryCode;  // country code and check digits, e.g. IT60
    QString cin;
    QString abi;
    QString cab;
    QString account;

    bool isEmpty() const;
    // An empty text when every part is empty.
    QString toText() const;
    // Reads each part at its position (1, 6, 8, 14 and from 20 on), without the padding blanks.
    static BankCoordinates fromText(const QString& text);

    bool operator==(const BankCoordinates&) const = default;
};

}  // namespace util
