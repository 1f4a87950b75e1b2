/*
 * Writes and reads the one-text form of bank coordinates: toText pads each part with blanks to its
 * width and joins the parts with single blanks, and fromText cuts the same fixed positions back
 * out and drops the padding.
 */
#include "util/BankCoordinates.h"

namespace util {

namespace {

// Zero-based starts of the parts: each is the previous start plus that part's width plus one
// joining blank, for example 7 + 5 + 1 gives 13 for the CAB.
constexpr int kCinAt = 5;
constexpr int kAbiAt = 7;
constexpr int kCabAt = 13;
constexpr int kAccountAt = 19;

// Only trailing blanks are dropped; a blank at the start of a part stays.
QString withoutPadding(QString part) {
    qsizetype end = part.size();
    while (end > 0 && part.at(end - 1) == u' ') {
        --end;
    }
    part.truncate(end);
    return part;
}

}  // namespace

bool BankCoordinates::isEmpty() const {
    return countryCode.isEmpty() && cin.isEmpty() && abi.isEmpty() && cab.isEmpty() && account.isEmpty();
}

QString BankCoordinates::toText() const {
    if (isEmpty()) {
        return {};
    }
    return countryCode.leftJustified(kCountryCodeWidth) + u' ' + cin.leftJustified(kCinWidth) + u' ' +
           abi.leftJustified(kAbiWidth) + u' ' + cab.leftJustified(kCabWidth) + u' ' +
           account.leftJustified(kAccountWidth);
}

BankCoordinates BankCoordinates::fromText(const QString& text) {
    BankCoordinates parts;
    parts.countryCode = withoutPadding(text.left(kCountryCodeWidth));
    parts.cin = withoutPadding(text.mid(kCinAt, kCinWidth));
    parts.abi = withoutPadding(text.mid(kAbiAt, kAbiWidth));
    parts.cab = withoutPadding(text.mid(kCabAt, kCabWidth));
    parts.account = withoutPadding(text.mid(kAccountAt));
    return parts;
}

}  // namespace util
