#pragma once

#include <QString>

namespace util {

// The firm's tax number as the firm window takes it: an Italian Partita IVA (11 digits whose last
// is the check digit), or, for a sole trader without one, the owner's 16-character codice fiscale
// with its check letter (letters standing for digits, as in homonym codes, accepted).
class VatNumber {
public:
    // The text as it is stored: blanks removed, letters in upper case.
    static QString normalised(const QString& text);
    static bool isPartitaIva(const QString& text);
    static bool isCodiceFiscale(const QString& text);
    static bool isValid(const QString& text) { return isPartitaIva(text) || isCodiceFiscale(text); }
    // What is wrong with the text, in Italian; empty when it is valid.
    static QString problem(const QString& text);
};

}  // namespace util
