/*
 * Prints the recovery sheet as a report header alone, with no data rows: a title, the recovery key
 * in large monospace, where and when it was made, and fixed guidance on its use. The constructor
 * names the report and sets its caption, document name and footer.
 */
#include "output/RecoverySheetReport.h"

#include <QDir>
#include <QSysInfo>

#include "output/ReportComposer.h"
#include "util/ProgramName.h"

namespace output {

RecoverySheetReport::RecoverySheetReport(const QString& recoveryKey, const QString& dataRoot, const QDateTime& made)
    : Report(QStringLiteral("FoglioRipristino")), recoveryKey_(recoveryKey), dataRoot_(dataRoot), made_(made) {
    setPreviewCaption(QStringLiteral("Foglio di ripristino"));
    setDocumentName(QStringLiteral("Foglio di ripristino"));
    // The right part of the footer is set to empty text, which replaces the default "Pagina {page}
    // di {pages}", so these pages carry no page numbers.
    setPageFooter({util::programTitle() + QStringLiteral(" - Foglio di ripristino"), {}, QString()});
}

void RecoverySheetReport::reportHeader(ReportComposer& c) {
    c.paragraph(QStringLiteral("Foglio di ripristino"), TextStyle::Title, Qt::AlignCenter);
    c.paragraph(util::programTitle() + QStringLiteral(" - chiave di ripristino dell'archivio"), TextStyle::Subtitle,
                Qt::AlignCenter);
    c.spacing(12);
    // The key is HTML-escaped before it goes into the markup, so characters such as < or & print
    // as written instead of being read as markup.
    c.html(QStringLiteral("<p style=\"font-family: 'DejaVu Sans Mono', monospace; "
                          "font-size: 20pt; font-weight: bold;\">%1</p>")
               .arg(recoveryKey_.toHtmlEscaped()));
    c.spacing(12);
    // The folder uses native separators (backslashes on Windows). The host name is read when the
    // sheet is composed, while the creation time is the one the caller passed.
    c.fields({{QStringLiteral("Cartella dei dati"), QDir::toNativeSeparators(dataRoot_)},
              {QStringLiteral("Computer"), QSysInfo::machineHostName()},
              {QStringLiteral("Creato il"), made_.toString(QStringLiteral("dd/MM/yyyy HH:mm"))}});
    c.spacing(8);
    c.heading(QStringLiteral("A che cosa serve"), 2);
    c.paragraph(QStringLiteral(
        "Gli archivi di Vellaro sono cifrati con una chiave propria di questa installazione, che il computer "
        "custodisce fuori dalla cartella dei dati. Una copia della cartella dei dati o un backup si aprono su un "
        "altro computer (o dopo una reinstallazione) solo con la password dei database, se ne è stata scelta una, "
        "oppure con questa chiave di ripristino."));
    c.paragraph(QStringLiteral(
        "Il programma la mostra questa volta sola e non la conserva in chiaro: senza la password e senza questo "
        "foglio, una copia dei dati non si può più aprire."));
    c.heading(QStringLiteral("Dove conservarlo"), 2);
    // Three printed tips on keeping the sheet and on how the key may be typed.
    c.bulletList({QStringLiteral("in un luogo chiuso, lontano dal computer e dai supporti dei backup;"),
                  QStringLiteral("non in un file sullo stesso computer né insieme ai backup;"),
                  QStringLiteral("le lettere O, I e L si possono scrivere anche come 0 e 1; maiuscole, minuscole "
                                 "e trattini sono indifferenti.")});
    c.heading(QStringLiteral("Come si usa"), 2);
    c.paragraph(QStringLiteral(
        "Quando Vellaro dice che la chiave dell'archivio non è su questo computer, oppure quando un ripristino "
        "chiede la password del backup, scrivere la password dei database oppure questa chiave di ripristino."));
}

}  // namespace output
