/*
 * Turns a stored password text into the password and back. decipher decodes the printable text
 * into bytes and runs them through rc4, keyed by deriveKey on the Latin-1 bytes of the key phrase.
 * It then reads the result as UTF-8, or else as Latin-1, and encipher runs the same steps the
 * other way. RC4 is symmetric, so the same rc4 call serves both directions.
 */
#include "util/PasswordCipher.h"

#include <QCryptographicHash>
#include <QStringDecoder>

namespace util {

namespace {

constexpr int kGrave = 96;

// The password's bytes are UTF-8, as the database key is made of them; a password file of an
// earlier version holds Latin-1 bytes, which are never valid UTF-8 when they hold an accented letter.
QString textOf(const QByteArray& plain) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(plain);
    // Example: the Latin-1 byte 0xE8 for «è> followed by an ASCII letter is not valid UTF-8, so
    // the whole text is read as Latin-1.
    return utf8.hasError() ? QString::fromLatin1(plain) : text;
}

int sixBits(int code) {
    // Gives the symbol's offset from 32, kept in 0..63 even for codes below 32; the grave accent
    // (96) maps to 0, matching encodePrintable, which writes 0 as a grave.
    return ((code - 32) % 64 + 64) % 64;
}

}  // namespace

PasswordCipher::Result PasswordCipher::decodePrintable(const QString& text, QByteArray* bytes) {
    bytes->clear();
    QByteArray codes;
    codes.reserve(text.size() + 4);
    for (const QChar c : text) {
        // Only codes 32 to 96 belong to the alphabet; anything else fails and leaves bytes empty.
        if (c.unicode() < 32 || c.unicode() > kGrave) {
            return {QString(), QStringLiteral("La password memorizzata contiene caratteri non validi.")};
        }
        codes.append(static_cast<char>(c.unicode()));
    }
    const int m = static_cast<int>(text.size() % 4);
    codes.append(QByteArray(m, static_cast<char>(kGrave)));
    while (codes.size() % 4 != 0) {
        codes.append('\0');
    }
    for (qsizetype i = 0; i < codes.size(); i += 4) {
        const int s1 = sixBits(static_cast<unsigned char>(codes[i]));
        const int s2 = sixBits(static_cast<unsigned char>(codes[i + 1]));
        const int s3 = sixBits(static_cast<unsigned char>(codes[i + 2]));
        const int s4 = sixBits(static_cast<unsigned char>(codes[i + 3]));
        // Each group of four six-bit values packs into three bytes, its 24 bits split as 8, 8 and
        // 8.
        bytes->append(static_cast<char>((s1 * 4 + s2 / 16) % 256));
        bytes->append(static_cast<char>((s2 * 16 + s3 / 4) % 256));
        bytes->append(static_cast<char>((s3 * 64 + s4) % 256));
    }
    static constexpr int kDropped[4] = {0, 1, 2, 4};
    // Example: 6 symbols give m = 2, so two graves make 8 codes. Two groups give 6 bytes and 2 are
    // dropped, leaving 4, which is the byte count that encodePrintable turns into 6 symbols.
    bytes->chop(qMin<qsizetype>(kDropped[m], bytes->size()));
    return {};
}

QString PasswordCipher::encodePrintable(const QByteArray& bytes) {
    auto symbol = [](int value) { return QChar(value == 0 ? kGrave : value + 32); };
    QString out;
    for (qsizetype i = 0; i < bytes.size(); i += 3) {
        const int b1 = static_cast<unsigned char>(bytes[i]);
        const int b2 = i + 1 < bytes.size() ? static_cast<unsigned char>(bytes[i + 1]) : 0;
        const int b3 = i + 2 < bytes.size() ? static_cast<unsigned char>(bytes[i + 2]) : 0;
        // A last group of one byte gives two symbols and one of two bytes gives three; no padding
        // is written.
        const qsizetype available = qMin<qsizetype>(3, bytes.size() - i);
        out += symbol(b1 >> 2);
        out += symbol(((b1 & 0x03) << 4) | (b2 >> 4));
        if (available >= 2) {
            out += symbol(((b2 & 0x0f) << 2) | (b3 >> 6));
        }
        if (available == 3) {
            out += symbol(b3 & 0x3f);
        }
    }
    return out;
}

QByteArray PasswordCipher::rc4(const QByteArray& key, const QByteArray& data) {
    unsigned char s[256];
    for (int i = 0; i < 256; ++i) {
        s[i] = static_cast<unsigned char>(i);
    }
    int j = 0;
    for (int i = 0; i < 256; ++i) {
        // The key repeats cyclically over the 256 steps, and key.size() is a divisor here, so the
        // key must not be empty; deriveKey always gives 16 bytes.
        j = (j + s[i] + static_cast<unsigned char>(key[i % key.size()])) & 0xff;
        std::swap(s[i], s[j]);
    }
    QByteArray out(data.size(), '\0');
    int a = 0;
    int b = 0;
    for (qsizetype n = 0; n < data.size(); ++n) {
        a = (a + 1) & 0xff;
        b = (b + s[a]) & 0xff;
        std::swap(s[a], s[b]);
        out[n] = static_cast<char>(static_cast<unsigned char>(data[n]) ^ s[(s[a] + s[b]) & 0xff]);
    }
    return out;
}

QByteArray PasswordCipher::deriveKey(const QByteArray& keyPhrase) {
    // Takes the first five bytes of the MD5 hash, then eleven zeros: always 16 bytes, of which
    // only 40 bits vary.
    QByteArray key = QCryptographicHash::hash(keyPhrase, QCryptographicHash::Md5).left(5);
    key.append(QByteArray(11, '\0'));
    return key;
}

PasswordCipher::Result PasswordCipher::decipher(const QString& stored, const QString& keyPhrase) {
    if (stored.isEmpty()) {
        // An empty stored text means an empty password, with no error.
        return {};
    }
    QByteArray bytes;
    Result decoded = decodePrintable(stored, &bytes);
    if (!decoded.ok()) {
        return decoded;
    }
    const QByteArray plain = rc4(deriveKey(keyPhrase.toLatin1()), bytes);
    return {textOf(plain), QString()};
}

QString PasswordCipher::encipher(const QString& password, const QString& keyPhrase) {
    if (password.isEmpty()) {
        return {};
    }
    return encodePrintable(rc4(deriveKey(keyPhrase.toLatin1()), password.toUtf8()));
}

}  // namespace util
