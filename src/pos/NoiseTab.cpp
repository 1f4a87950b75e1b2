#include "pos/NoiseTab.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pos {

namespace {

const char* const kNoise = "SELECT id, MANSIONE, FASCIA FROM POS_ACUSTICA WHERE ID_POS = ? ORDER BY id";

}  // namespace

NoiseTab::NoiseTab(store::Database& db, util::RowDeletionMenu& menu, QWidget* parent)
    : BandAssessmentTab(
          db, menu,
          {QStringLiteral("noise"),
           QStringLiteral("RUMORE"),
           allegatoLetter(QStringLiteral("f)")),
           QStringLiteral("Segue l'esitodel rapporto di valutazione del rischio dovuto all'esposizione al rumore. Si "
                          "identificano fasce di rischio di seguito elencate sulla base della suddivisione dei "
                          "lavoratori stessi in gruppi omogenei. Le fasce di rischio sono suddivise nel seguente "
                          "modo:"),
           {{QStringLiteral("SCALA DI PONDERAZIONE"), QStringLiteral("FASCIA 1"), QStringLiteral("FASCIA 2"),
             QStringLiteral("FASCIA 3")},
            {QStringLiteral("dB(A)"), QStringLiteral("LEX,8h<80"), QStringLiteral("80<=LEX8h<85"),
             QStringLiteral("85<=LEX,8h<87")},
            {QStringLiteral("dB(C)"), QStringLiteral("Pmax<135"), QStringLiteral("135<=Pmax<=137"),
             QStringLiteral("137<=Pmax<140")}},
           {{QStringLiteral("Mansione"), QStringLiteral("MANSIONE"), -1},
            {QStringLiteral("Fascia"), QStringLiteral("FASCIA"), 220}},
           kNoise,
           QStringLiteral("Le informazioni relative al RISCHIO RUMORE si trovano nel")},
          parent) {
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(frame());
}

}  // namespace pos
