#pragma once

#include <QString>

class QLineEdit;

namespace util {

// The decimal-comma rule of amount fields: whenever the text changes and its last character is a
// point, the point becomes a comma and the caret goes to the end, so that the point of the numeric
// keypad types the Italian decimal separator. Any other change is left as it is.
class DecimalComma {
public:
    // Applies the rule to every change of the field's text, typed, pasted or set by the program.
    // The correction sets the text from inside textChanged: handlers connected before install see
    // the typed text and then the corrected one, so install after the window's own handlers.
    static void install(QLineEdit* edit);
    // The text with the rule applied.
    static QString corrected(const QString& text);
};

}  // namespace util
