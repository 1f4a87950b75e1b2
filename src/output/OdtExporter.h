#pragma once

#include "output/OutputResult.h"

namespace output {

class ReportDocument;

// Writes a paginated document as an editable OpenDocument text (.odt) with the same content;
// the page header and footer are left to the word processor.
class OdtExporter {
public:
    static OutputResult write(const ReportDocument& document, const QString& path);
};

}  // namespace output
