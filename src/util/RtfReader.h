#pragma once

#include <QByteArray>
#include <QString>

class QTextDocument;

namespace util {

// A small reader of the RTF our help texts are written in. It fills a QTextDocument with
// paragraphs (alignment, indents, spacing), bold, italic, underline and strike-through runs,
// font families and sizes, text and highlight colours, tabs, line breaks and bulleted lists
// (\bullet, the Windows-1252 bullet, the {\pntext} / {\listtext} / {\*\pn} list forms).
// Text outside \u escapes is read as Windows-1252. Tables of fonts, colours and styles, document
// information, pictures, fields' instructions and every {\* ...} group it does not know are
// skipped. Malformed input never fails hard: unknown control words are ignored, unbalanced
// braces and truncated escapes are tolerated and the text read so far is kept.
class RtfReader {
public:
    // Replaces the document's content with the RTF's. Returns false, leaving the document empty,
    // when the bytes do not begin with "{\rtf".
    static bool read(const QByteArray& rtf, QTextDocument* document);
    // Reads a file; false (document empty) when it is missing, unreadable or not RTF.
    static bool readFile(const QString& path, QTextDocument* document);
};

}  // namespace util
