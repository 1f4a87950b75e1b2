/*
 * Adds a switchable vibration assessment to the POS on top of BandAssessmentTab, which receives
 * the band thresholds, the grid columns and the vibration risk kind. A check box shows or hides
 * the frame. Ticking it shows the role groups; unticking it deletes the POS's vibration rows and
 * resets the bands and the assessment fields. followRows() sets the box from the stored rows
 * without running that reset, and openCalculator() hands each role to VibrationCalculatorDialog.
 */
#include "pos/VibrationTab.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "pos/PosWidgets.h"
#include "pos/VibrationCalculatorDialog.h"
#include "store/Database.h"
#include "store/DatabaseError.h"
#include "util/Seams.h"
#include "util/widgets/DatePicker.h"

namespace pos {

namespace {

// Formats a stored A(8) with the Italian locale and two decimals, so 3.456 shows as "3,46 m/s²"; a
// NULL value gives an empty cell rather than 0,00.
QString figure(const store::DbRow& row, const char* column) {
    const QString name = QString::fromLatin1(column);
    return row.isNull(name) ? QString()
                            : QLocale(QLocale::Italian).toString(row.number(name), 'f', 2) + QStringLiteral(" m/s²");
}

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
           {{QStringLiteral("ESPOSIZIONE"), QStringLiteral("FASCIA 1"), QStringLiteral("FASCIA 2"),
             QStringLiteral("FASCIA 3"), QStringLiteral("FASCIA 4 - OLTRE I LIMITI")},
            {QStringLiteral("Mano-Braccio (HAV) m/s²"), QStringLiteral("A8<2,5"), QStringLiteral("2,5<=A8<5"),
             QStringLiteral("non prevista"), QStringLiteral("5<=A8")},
            {QStringLiteral("Corpo Intero (WBV) m/s²"), QStringLiteral("A8<0,5"), QStringLiteral("0,5<=A8<1"),
             QStringLiteral("non prevista"), QStringLiteral("1<=A8")}},
           {{QStringLiteral("Mansione"), QStringLiteral("MANSIONE"), -1},
            {QStringLiteral("Fascia Mano Braccio (HAV)"), QStringLiteral("FASCIA_A"), 200},
            {QStringLiteral("Fascia Corpo Intero (WBV)"), QStringLiteral("FASCIA_B"), 200},
            {QStringLiteral("A(8) HAV"), QStringLiteral("A8_HAV"), 100,
             [](const store::DbRow& row) { return figure(row, "A8_HAV"); }},
            {QStringLiteral("A(8) WBV"), QStringLiteral("A8_WBV"), 100,
             [](const store::DbRow& row) { return figure(row, "A8_WBV"); }}},
           QStringLiteral("Le informazioni relative al RISCHIO VIBRAZIONI si trovano nel"),
           store::PosExposureGroups::Risk::Vibration,
           {QStringLiteral("Fascia Mano-Braccio (HAV)"), QStringLiteral("Fascia Corpo Intero (WBV)")}},
          parent) {
    switch_ = new QCheckBox(QStringLiteral("Inserisci valutazione del rischio dovuto alle VIBRAZIONI"), this);
    switch_->setObjectName(QStringLiteral("vibrationSwitch"));
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(switch_);
    outer->addWidget(frame(), 1);
    outer->addStretch(0);  // takes the room of the hidden frame
    // The frame starts hidden; the user's tick or followRows() decides when it appears.
    frame()->setVisible(false);
    connect(switch_, &QCheckBox::toggled, this, &VibrationTab::switched);
}

bool VibrationTab::mayBuildGroups() const {
    return switch_->isChecked();
}

// True only when the calculator closed through Salva after a successful save; Annulla or the
// window's close button gives false.
bool VibrationTab::openCalculator(const QString& role) {
    VibrationCalculatorDialog dialog(db_, posId(), role, this);
    return dialog.exec() == QDialog::Accepted;
}

void VibrationTab::switched(bool on) {
    frame()->setVisible(on);
    if (on) {
        showGroups();
        return;
    }
    // A POS without a positive id has nothing stored, so the delete is skipped; a failed delete is
    // reported, but the reset below still runs.
    if (posId() > 0) {
        try {
            store::PosExposureGroups::clearVibration(db_, posId());
        } catch (const store::DatabaseError& error) {
            util::Seams::prompts().error(posui::title(), error.message());
        }
    }
    cancelBands();
    // The assessment date goes back to today and the assessor is emptied, then the band list is
    // reloaded to show the cleared rows.
    assessment().date->setDate(QDate::currentDate());
    assessment().assessor->clear();
    reload(bandList());
}

void VibrationTab::followRows() {
    // The count is queried only for a POS with a positive id; otherwise the box ends up unticked.
    const bool assessed =
        posId() > 0 && store::PosExposureGroups::rowCount(db_, posId(), store::PosExposureGroups::Risk::Vibration) > 0;
    // The blocker keeps setChecked from firing toggled, which would run switched() and, on
    // unticking, delete rows; that is why the frame's visibility is set by hand.
    const QSignalBlocker quiet(switch_);
    switch_->setChecked(assessed);
    frame()->setVisible(assessed);
}

}  // namespace pos
