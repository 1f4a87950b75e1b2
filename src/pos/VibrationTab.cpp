#include "pos/VibrationTab.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "store/Database.h"

namespace pos {

namespace {

const char* const kVibration =
    "SELECT id, MANSIONE, FASCIA_A, FASCIA_B FROM POS_vibrazioni WHERE ID_POS = ? ORDER BY id";
const char* const kVibrationCount = "SELECT count(*) FROM POS_vibrazioni WHERE ID_POS = ?";

}  // namespace

VibrationTab::VibrationTab(store::Database& db, util::RowDeletionMenu& menu, QWidget* parent)
    : BandAssessmentTab(
          db, menu,
          {QStringLiteral("vibration"),
           QStringLiteral("VIBRAZIONI"),
           QString(),
           QStringLiteral("Segue l'esito della valutazione del rischio dovuto all'esposizione a vibrazioni. Si "
                          "identificano le fasce di rischio di seguito elencate sulla base della suddivisione dei "
                          "lavoratori stessi in gruppi omogenei."),
           {{QStringLiteral("SIDROME"), QStringLiteral("FASCIA 1"), QStringLiteral("FASCIA 2"),
             QStringLiteral("FASCIA 3")},
            {QStringLiteral("Mano-Braccio (HAV) m/s²"), QStringLiteral("A8<2,5"), QStringLiteral("2,5<=A8<5"),
             QStringLiteral("5<=A8")},
            {QStringLiteral("Corpo Intero (WBV) m/s²"), QStringLiteral("A8<0,5"), QStringLiteral("0,5<=A8<1,15"),
             QStringLiteral("1,15<=A8")}},
           {{QStringLiteral("Mansione"), QStringLiteral("MANSIONE"), -1},
            {QStringLiteral("Fascia Mano Braccio (HAV)"), QStringLiteral("FASCIA_A"), 200},
            {QStringLiteral("Fascia Corpo Intero (WBV)"), QStringLiteral("FASCIA_B"), 200}},
           kVibration,
           QStringLiteral("Le informazioni relative al RISCHIO VIBRAZIONI si trovano nel")},
          parent) {
    switch_ = new QCheckBox(QStringLiteral("Inserisci valutazione del rischio dovuto alle VIBRAZIONI"), this);
    switch_->setObjectName(QStringLiteral("vibrationSwitch"));
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(switch_);
    outer->addWidget(frame(), 1);
    outer->addStretch(0);  // takes the room of the hidden frame
    frame()->setVisible(false);
    connect(switch_, &QCheckBox::toggled, frame(), &QWidget::setVisible);
}

void VibrationTab::followRows() {
    const bool assessed = posId() > 0 && db_.scalar(kVibrationCount, {posId()}).toLongLong() > 0;
    const QSignalBlocker quiet(switch_);
    switch_->setChecked(assessed);
    frame()->setVisible(assessed);
}

}  // namespace pos
