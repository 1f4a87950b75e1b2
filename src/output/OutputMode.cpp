/*
 * Turns output modes into the texts kept in the print settings and back. Matching is exact and
 * case-sensitive, so "pdf" or any unknown text reads as Mail.
 */
#include "output/OutputMode.h"

namespace output {

OutputMode outputModeFromText(const QString& text) {
    if (text == QLatin1String("ANTE")) {
        return OutputMode::Preview;
    }
    if (text == QLatin1String("STAMPA")) {
        return OutputMode::Printer;
    }
    if (text == QLatin1String("PDF")) {
        return OutputMode::Pdf;
    }
    if (text == QLatin1String("ODT")) {
        return OutputMode::Odt;
    }
    return OutputMode::Mail;
}

QString outputModeText(OutputMode mode) {
    switch (mode) {
        case OutputMode::Preview:
            return QStringLiteral("ANTE");
        case OutputMode::Printer:
            return QStringLiteral("STAMPA");
        case OutputMode::Pdf:
            return QStringLiteral("PDF");
        case OutputMode::Odt:
            return QStringLiteral("ODT");
        // Mail has no text of its own: it is written as the empty string, which outputModeFromText
        // reads back as Mail.
        case OutputMode::Mail:
            break;
    }
    return {};
}

}  // namespace output
