#pragma once

#include <QString>

namespace output {

// Where a report goes. The print settings keep the mode as a text: "ANTE" is the preview,
// "STAMPA" the printer, "PDF" a PDF file, "ODT" an editable document; any other text, the
// empty one included, means e-mail (the report is written as a PDF that the mail routine sends).
enum class OutputMode { Preview, Printer, Pdf, Odt, Mail };

OutputMode outputModeFromText(const QString& text);
QString outputModeText(OutputMode mode);

}  // namespace output
