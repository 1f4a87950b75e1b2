#pragma once

#include "output/OutputResult.h"

namespace output {

class ReportDocument;

// Writes a paginated document as an A4 PDF file, fonts embedded, text selectable. An existing
// file of that name is replaced only once the new one is complete.
class PdfExporter {
public:
    static OutputResult write(const ReportDocument& document, const QString& path);
};

}  // namespace output
