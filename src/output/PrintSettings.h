#pragma once

#include <QString>

namespace output {

// The process-wide print settings that the print commands set before a POS or its risk cards are
// printed. The output mode is a text as OutputMode reads it ("ANTE", "STAMPA", "PDF", "ODT", any
// other: e-mail); the POS print resets it to the empty text once it went past the completeness
// question.
struct PrintSettings {
    static const char* const kPosWithCards;  // "POSSCHEDE": the POS e-mail carries the cards PDF too

    QString outputMode;
    bool withCards = false;  // the POS window prints the risk cards before the POS
    QString mailWithCards;

    bool cardsTravelWithPos() const { return mailWithCards == QLatin1String(kPosWithCards); }

    static PrintSettings& instance();
};

}  // namespace output
