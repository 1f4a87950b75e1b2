#pragma once

#include <QByteArray>
#include <QString>

namespace util {

// The database password is stored enciphered with RC4 under a 40-bit key derived from the MD5
// of the key phrase (the classic Windows base-provider derivation: the first five bytes of the
// hash followed by eleven zero bytes) and written in the uuencode printable alphabet.
class PasswordCipher {
public:
    struct Result {
        QString text;
        QString error;  // Italian, empty on success
        bool ok() const { return error.isEmpty(); }
    };

    // Printable decoding: the text padded with m = L mod 4 grave accents, read in groups of
    // four six-bit values, with 1, 2, 4 or 0 bytes dropped from the end for m = 1, 2, 3, 0.
    static Result decodePrintable(const QString& text, QByteArray* bytes);
    static QString encodePrintable(const QByteArray& bytes);

    static QByteArray rc4(const QByteArray& key, const QByteArray& data);
    static QByteArray deriveKey(const QByteArray& keyPhrase);

    // The password's UTF-8 bytes are enciphered (those of an earlier version, in Latin-1, are still
    // read). The stored text back to the password; empty text gives an empty result.
    static Result decipher(const QString& stored, const QString& keyPhrase);
    static QString encipher(const QString& password, const QString& keyPhrase);
};

}  // namespace util
