#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace util {

// What a file chosen as text (a CSV to import) holds, judged from its bytes before anything is
// parsed: text in UTF-8, text in Windows-1252 (what older spreadsheets save), or no text at all
// (an archive, a PDF, a picture, an Office document, binary data), which is refused at once.
class TextBytes {
public:
    enum class Encoding { Utf8, Windows1252 };

    // The encoding of the text, or nothing with the reason, in Italian, when the bytes are not a
    // text ("è un archivio ZIP (come i fogli .xlsx e .ods)").
    static std::optional<Encoding> encodingOf(const QByteArray& bytes, QString* notText);
    // The text of the bytes in that encoding, without a UTF-8 byte order mark.
    static QString decoded(const QByteArray& bytes, Encoding encoding);
    static QString name(Encoding encoding);  // "UTF-8", "Windows-1252"

    // The message for a file that is not text: "«prezzi.zip» non è un file CSV: è un archivio ZIP
    // (...)." The file as the user reads it; without a name, "Il file non è ...".
    static QString notCsvMessage(const QString& file, const QString& notText);
    // Why a file could not be opened for reading, in Italian: "il file non esiste", ...
    static QString whyUnreadable(const QString& path);
};

}  // namespace util
