#pragma once

#include "output/OutputResult.h"

class QPrinter;

namespace output {

class ReportDocument;

// Prints a paginated document on the system's default printer, without a printer dialog.
class ReportPrinter {
public:
    static OutputResult print(const ReportDocument& document);
    // A4 portrait, the whole paper addressable, the document's name for the print queue.
    static void prepare(QPrinter& printer, const ReportDocument& document);
};

}  // namespace output
