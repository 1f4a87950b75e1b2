#pragma once

#include <QString>

#include "output/OutputMode.h"

class QWidget;

namespace output {

class Report;

// A report sent where the user chooses in the print-choice dialog ("Come si vuole stampare?"):
// the preview, the default printer, a PDF or ODT file saved where the user says (in the folder of
// the settings) and then opened, or an e-mail whose PDF is written to the system's temporary
// folder and removed afterwards. Every failure is told with its message.
class ReportDelivery {
public:
    // Asks (the dialog opens on the last choice) and sends; false when the user cancelled.
    // title: the dialog's and the messages' title; stem: the start of the file names.
    static bool askAndDeliver(Report& report, const QString& title, const QString& stem, QWidget* parent = nullptr);
    static void deliver(Report& report, OutputMode mode, const QString& title, const QString& stem,
                        QWidget* parent = nullptr);

    // Asks where to save (proposing stem + the extension in the settings' folder), writes the file
    // and opens it; false when the user cancelled or writing failed (told).
    static bool saveAndOpen(Report& report, OutputMode mode, const QString& proposedPath, const QString& title,
                            QWidget* parent = nullptr);
    // The e-mail client's code for a message the user closed without sending: no error to tell.
    static constexpr int kMailCancelled = 32001;
};

}  // namespace output
