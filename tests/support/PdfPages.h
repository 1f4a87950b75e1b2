#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringList>

// Reading a written PDF back as a reader sees it (pdftotext, from poppler-utils).

// The whole text (layout mode off); empty when the file cannot be read.
QString pdfText(const QString& pdfPath);
// The text of each page laid out as printed: a table row stays on one line.
QStringList pdfPages(const QString& pdfPath);
// The page (from 1) of the first line that matches; 0 when none does. With `captured`, the
// line's first group as a number.
int pageOfLine(const QStringList& pages, const QRegularExpression& line, int* captured = nullptr);
