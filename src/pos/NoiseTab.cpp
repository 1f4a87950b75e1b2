/*
 * Sets up the shared band-assessment tab for noise and opens the noise calculator for a job role.
 * The constructor hands BandAssessmentTab the frame's Allegato XV label and intro text, the table
 * of band thresholds in dB(A) and dB(C), the list columns and the noise risk kind. The LEX,8h and
 * peak columns are formatted by figure(). openCalculator() runs the calculator modally on the POS
 * the tab has loaded.
 */
#include "pos/NoiseTab.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include "pos/NoiseCalculatorDialog.h"
#include "store/NoiseExposure.h"

namespace pos {

namespace {

// Gives an empty string for a null column; otherwise it gives the number in Italian format with
// one decimal, then the unit, so 83.5 with "dB(C)" gives "83,5 dB(C)".
QString figure(const store::DbRow& row, const char* column, const char* unit) {
    const QString name = QString::fromLatin1(column);
    return row.isNull(name)
               ? QString()
               : QLocale(QLocale::Italian).toString(row.number(name), 'f', 1) + u' ' + QString::fromLatin1(unit);
}

}  // namespace

NoiseTab::NoiseTab(store::Database& db, util::RowDeletionMenu& menu, QWidget* parent)
    : BandAssessmentTab(
          db, menu,
          {QStringLiteral("noise"),
           QStringLiteral("RUMORE"),
           allegatoLetter(QStringLiteral("f)")),
           QStringLiteral("Segue l'esito del rapporto di valutazione del rischio dovuto all'esposizione al rumore. Si "
                          "identificano fasce di rischio di seguito elencate sulla base della suddivisione dei "
                          "lavoratori stessi in gruppi omogenei. Le fasce di rischio sono suddivise nel seguente "
                          "modo:"),
           {{QStringLiteral("SCALA DI PONDERAZIONE"), QStringLiteral("FASCIA 1"), QStringLiteral("FASCIA 2"),
             QStringLiteral("FASCIA 3"), QStringLiteral("FASCIA 4 - OLTRE I LIMITI")},
            {QStringLiteral("dB(A)"), QStringLiteral("LEX,8h<80"), QStringLiteral("80<=LEX,8h<85"),
             QStringLiteral("85<=LEX,8h<87"), QStringLiteral("87<=LEX,8h")},
            {QStringLiteral("dB(C)"), QStringLiteral("Pmax<135"), QStringLiteral("135<=Pmax<137"),
             QStringLiteral("137<=Pmax<140"), QStringLiteral("140<=Pmax")}},
           {{QStringLiteral("Mansione"), QStringLiteral("MANSIONE"), -1},
            {QStringLiteral("Fascia"), QStringLiteral("FASCIA"), 220},
            {QStringLiteral("LEX,8h"), QStringLiteral("LEX_8H"), 110,
             [](const store::DbRow& row) { return figure(row, "LEX_8H", "dB(A)"); }},
            {QStringLiteral("Picco"), QStringLiteral("PICCO"), 110,
             [](const store::DbRow& row) { return figure(row, "PICCO", "dB(C)"); }}},
           QStringLiteral("Le informazioni relative al RISCHIO RUMORE si trovano nel"),
           store::PosExposureGroups::Risk::Noise,
           {QStringLiteral("Fascia")}},
          parent) {
    auto* outer = new QVBoxLayout(this);
    // The tab's layout holds just the frame the base class builds.
    outer->addWidget(frame());
}

bool NoiseTab::openCalculator(const QString& role) {
    // True only when the dialog was accepted, which happens only after its save succeeded;
    // cancelling or closing the window gives false.
    NoiseCalculatorDialog dialog(db_, posId(), role, this);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace pos
