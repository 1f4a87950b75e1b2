/*
 * Classifies a file's bytes in a fixed order: a known leading signature, then any zero byte, then
 * more than one stray control character per hundred bytes, then UTF-8 validity, and last a
 * Windows-1252 plausibility test. Each refusal writes an Italian reason to notText. decoded turns
 * accepted bytes into text in the encoding found, and the remaining functions build the Italian
 * messages shown to the user.
 */
#include "util/TextBytes.h"

#include <QByteArrayView>
#include <QFileInfo>
#include <QStringDecoder>
#include <array>

namespace util {

namespace {

// One known file start: the bytes it begins with and the reason shown when it matches.
struct Signature {
    QByteArrayView start;
    const char* what;
};

const char* const kZip = "è un archivio ZIP (lo sono anche i fogli .xlsx e .ods)";
const char* const kCompressed = "è un archivio compresso";
const char* const kPicture = "è un'immagine";
const char* const kBinary = "contiene dati binari, non testo";

// The first bytes of the files most often picked by mistake.
const std::array<Signature, 17> kSignatures{{
    {QByteArrayView("PK\x03\x04", 4), kZip},
    {QByteArrayView("PK\x05\x06", 4), kZip},
    {QByteArrayView("PK\x07\x08", 4), kZip},
    {QByteArrayView("%PDF-"), "è un documento PDF"},
    {QByteArrayView("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8), "è un documento di Office (.xls, .doc)"},
    {QByteArrayView("SQLite format 3\0", 16), "è un database"},
    {QByteArrayView("{\\rtf"), "è un documento RTF"},
    {QByteArrayView("\x1F\x8B", 2), kCompressed},
    {QByteArrayView("7z\xBC\xAF\x27\x1C", 6), kCompressed},
    {QByteArrayView("Rar!\x1A\x07", 6), kCompressed},
    {QByteArrayView("\x89PNG\r\n\x1A\n", 8), kPicture},
    {QByteArrayView("\xFF\xD8\xFF", 3), kPicture},
    {QByteArrayView("GIF8"), kPicture},
    {QByteArrayView("II*\0", 4), kPicture},
    {QByteArrayView("MM\0*", 4), kPicture},
    {QByteArrayView("\xFF\xFE", 2), "è un testo in codifica UTF-16, da salvare come «CSV UTF-8»"},
    {QByteArrayView("\xFE\xFF", 2), "è un testo in codifica UTF-16, da salvare come «CSV UTF-8»"},
}};

// Control characters a text may hold: tab, line ends, vertical tab, form feed, and the end-of-file
// mark of old DOS files.
bool isTextControl(unsigned char byte) {
    return byte == '\t' || byte == '\n' || byte == '\v' || byte == '\f' || byte == '\r' || byte == 0x1A;
}

// Bytes that Windows-1252 leaves without a character.
bool isUnassigned1252(unsigned char byte) {
    return byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
}

// Stateless decoding reports any malformed sequence, or one cut off at the end, as an error
// instead of keeping it for a later call.
bool isUtf8(const QByteArray& bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    return !decoder.hasError();
}

}  // namespace

// notText must point to a string. It is written on each refusal without a null check and left
// untouched when an encoding is returned.
std::optional<TextBytes::Encoding> TextBytes::encodingOf(const QByteArray& bytes, QString* notText) {
    for (const Signature& signature : kSignatures) {
        // The first matching signature wins. Empty bytes match none and, having no high bytes, end
        // as UTF-8.
        if (QByteArrayView(bytes).startsWith(signature.start)) {
            *notText = QString::fromUtf8(signature.what);
            return std::nullopt;
        }
    }
    // A single zero byte anywhere refuses the file before any control character is counted.
    if (bytes.contains('\0')) {
        *notText = QString::fromUtf8(kBinary);
        return std::nullopt;
    }
    // Stray controls include DEL. With 1000 bytes, 10 of them pass the one-per-hundred test below
    // and 11 are refused.
    qsizetype controls = 0;
    qsizetype high = 0;
    bool unassigned = false;
    for (const char byte : bytes) {
        const auto code = static_cast<unsigned char>(byte);
        if ((code < 0x20 && !isTextControl(code)) || code == 0x7F) {
            ++controls;
        } else if (code >= 0x80) {
            // Windows-1252 is accepted only when at most a quarter of the bytes are high: 100 in
            // 400 passes, 101 does not. A single unassigned byte refuses it outright.
            ++high;
            unassigned = unassigned || isUnassigned1252(code);
        }
    }
    // A stray control character is tolerated; binary data have them everywhere.
    if (controls * 100 > bytes.size()) {
        *notText = QString::fromUtf8(kBinary);
        return std::nullopt;
    }
    // Text with no byte of 0x80 or above reads the same in both encodings and is reported as
    // UTF-8.
    if (high == 0 || isUtf8(bytes)) {
        return Encoding::Utf8;
    }
    // Not UTF-8: Windows-1252 when every byte is a character there and the accented letters and
    // signs are the exception, as in any Italian text.
    if (unassigned || high * 4 > bytes.size()) {
        *notText = QString::fromUtf8(kBinary);
        return std::nullopt;
    }
    return Encoding::Windows1252;
}

// A leading U+FEFF is dropped after UTF-8 decoding. Nothing is checked here: the bytes are read in
// the encoding given.
QString TextBytes::decoded(const QByteArray& bytes, Encoding encoding) {
    if (encoding == Encoding::Utf8) {
        QString text = QString::fromUtf8(bytes);
        if (text.startsWith(QChar(0xFEFF))) {
            text.remove(0, 1);
        }
        return text;
    }
    // Windows-1252 is Latin-1 except for 0x80..0x9F.
    static const std::array<char16_t, 32> middle{0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
                                                 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        const auto code = static_cast<unsigned char>(byte);
        // Bytes 0x80..0x9F index the table from its start, so 0x85 takes entry 5. Every other byte
        // keeps its own code, as in Latin-1.
        text += code >= 0x80 && code < 0xA0 ? QChar(middle.at(code - 0x80)) : QChar(code);
    }
    return text;
}

QString TextBytes::name(Encoding encoding) {
    return encoding == Encoding::Utf8 ? QStringLiteral("UTF-8") : QStringLiteral("Windows-1252");
}

QString TextBytes::notCsvMessage(const QString& file, const QString& notText) {
    if (file.isEmpty()) {
        return QStringLiteral("Il file non è un file CSV: %1.").arg(notText);
    }
    return QStringLiteral("«%1» non è un file CSV: %2.").arg(file, notText);
}

// The checks run from the plainest cause down. A file that exists, is no folder and is readable is
// blamed on the disk or the network.
QString TextBytes::whyUnreadable(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) {
        return QStringLiteral("il file non esiste");
    }
    if (info.isDir()) {
        return QStringLiteral("è una cartella, non un file");
    }
    if (!info.isReadable()) {
        return QStringLiteral("non si ha il permesso di leggerlo");
    }
    return QStringLiteral("il disco o la rete non lo rendono leggibile");
}

}  // namespace util
