#pragma once

#include "output/OutputMode.h"
#include "output/OutputResult.h"

class QWidget;

namespace output {

class Report;

// The one way a report leaves the program.
//   Preview: opens the preview window (not modal) and returns at once; path is not used.
//   Printer: prints on the default printer without a dialog; path is not used.
//   Pdf, Odt: writes the file at path, replacing one of that name.
//   Mail: writes the PDF at path, for the mail routine to attach.
// Returns the Italian text of what went wrong, if anything.
//
//     output::OutputResult result = output::ReportOutput::run(report, output::outputModeFromText(mode), path);
//     if (!result) prompts.error(title, result.error);
class ReportOutput {
public:
    static OutputResult run(Report& report, OutputMode mode, const QString& path = {}, QWidget* parent = nullptr);
};

}  // namespace output
