#pragma once

#include "output/OutputResult.h"

namespace output {

class ReportDocument;

// Writes a paginated document as an editable OpenDocument text (.odt) with the same content and
// page header and footer; the word processor numbers the pages.
class OdtExporter {
public:
    static OutputResult write(const ReportDocument& document, const QString& path);
};

}  // namespace output
