#pragma once

#include <QString>

namespace util {

// How the registries store texts: an empty field is written as a single blank, and readers take
// "" and " " alike. A telephone or fax field that holds no more than an area prefix (4 characters
// or fewer) counts as empty.
class BlankRule {
public:
    static constexpr int kShortPhoneLength = 4;

    static QString blank() { return QStringLiteral(" "); }
    // Empty, or a single blank.
    static bool isBlank(const QString& text) { return text.isEmpty() || text == QLatin1String(" "); }
    // The text as it is written: a single blank for an empty text.
    static QString stored(const QString& text) { return text.isEmpty() ? blank() : text; }
    static bool isShortPhone(const QString& text) { return text.size() <= kShortPhoneLength; }
    // A telephone or fax field as it is written.
    static QString storedPhone(const QString& text) { return isShortPhone(text) ? blank() : text; }
};

}  // namespace util
