/*
 * Runs the external pdftotext program on a written PDF and returns its text, whole or split into
 * pages, and finds the page on which a line matching a pattern first appears.
 */
#include "PdfPages.h"

#include <QProcess>

namespace {

// Waits up to thirty seconds; a program that cannot start, runs longer or exits with a nonzero
// code gives an empty string. The "-" output argument sends the text to standard output, which is
// read here.
QString pdftotext(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"), arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace

QString pdfText(const QString& pdfPath) {
    return pdftotext({pdfPath, QStringLiteral("-")});
}

QStringList pdfPages(const QString& pdfPath) {
    // pdftotext ends each page with a form feed, so the piece after the last one is empty and is
    // dropped. An unreadable file gives one empty piece, which leaves an empty list.
    QStringList pages = pdftotext({QStringLiteral("-layout"), pdfPath, QStringLiteral("-")}).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) {
        pages.removeLast();
    }
    return pages;
}

int pageOfLine(const QStringList& pages, const QRegularExpression& line, int* captured) {
    for (int i = 0; i < pages.size(); ++i) {
        for (const QString& text : pages.at(i).split(QLatin1Char('\n'))) {
            const QRegularExpressionMatch match = line.match(text);
            if (match.hasMatch()) {
                if (captured) {
                    *captured = match.captured(1).toInt();
                }
                return i + 1;
            }
        }
    }
    return 0;
}
