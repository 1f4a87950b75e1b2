#pragma once

#include <QString>

#include "output/PosPrintAssembly.h"

class QWidget;

namespace output {

class Report;

// A print of a POS or of its risk cards as a window asks for it: the POS window for the POS it
// shows (the cards first when the print settings say so), the main window for the work chosen in
// the works tree. The print settings choose the output: preview, printer, a PDF or ODT file saved
// where the user says and then opened, or an e-mail whose PDF files are written to the system's
// temporary folder and removed afterwards.
struct PosPrintRequest {
    PosPrintSource source;
    bool fromPosWindow = false;  // the POS window honours the with-cards setting
    QString stem;                // the start of every file name: 8 characters of the caller's caption
    QWidget* parent = nullptr;
};

class PosPrinting {
public:
    // The POS document: completeness question, then the output. Resets the output mode once the
    // question was passed.
    static void printPos(const PosPrintRequest& request);
    // The risk cards alone.
    static void printCards(const PosPrintRequest& request);
    // The risk cards, then the POS; in e-mail mode the cards may wait for the POS's message.
    static void printCardsThenPos(const PosPrintRequest& request);

    // The first 8 characters of a caption, made fit for a file name.
    static QString stemOf(const QString& caption);
    // Where the e-mail PDFs are written.
    static QString mailFile(const QString& stem, bool cards);
    // The folder the save dialog proposes.
    static QString saveFolder();

private:
    enum class Kind { Pos, Cards };
    static void deliver(Report& report, Kind kind, const PosPrintRequest& request, bool posFollows);
    static void send(Kind kind, const PosPrintRequest& request);
    static void discardWaitingCards(const PosPrintRequest& request);
};

}  // namespace output
