/*
 * Builds the visit form, keeps the next-visit date tied to the visit date until the user edits it,
 * and on "Aggiungi" gathers the fields into a store::HealthVisit, asks store::HealthSurveillance
 * for a refusal and then stores it. The flag nextDueSetByUser_ links the two dates: the
 * constructor's connection on nextDue_ sets it, and visitDateChanged blocks that signal while it
 * writes its own date. A refusal or a database error leaves the dialog open with everything typed.
 */
#include "registries/HealthVisitDialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "store/DatabaseError.h"
#include "store/HealthSurveillance.h"
#include "util/Seams.h"
#include "util/widgets/DatePicker.h"
#include "util/widgets/DialogParts.h"

namespace registries {

namespace {

// The doctor limit is enforced while typing through the line edit's max length; the prescriptions
// limit is applied only when saving, since QPlainTextEdit has no such property.
constexpr int kDoctorLimit = 100;
constexpr int kPrescriptionsLimit = 2000;

}  // namespace

HealthVisitDialog::HealthVisitDialog(store::Database& db, qint64 worker, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      db_(db),
      worker_(worker),
      visitDate_(new util::DatePicker(this)),
      visitType_(new QComboBox(this)),
      judgement_(new QComboBox(this)),
      prescriptions_(util::fourLineEntry(this, QStringLiteral("prescrizioni"))),
      nextDue_(new util::DatePicker(this)),
      doctor_(new QLineEdit(this)),
      add_(util::dialogButton(this, QStringLiteral("Aggiungi"), QStringLiteral("aggiungi"))) {
    setObjectName(QStringLiteral("Sorveglianza"));
    setWindowTitle(QStringLiteral("Visita Medica"));
    visitDate_->setObjectName(QStringLiteral("data_visita"));
    visitDate_->setDateOrEmpty(QDate::currentDate());
    visitType_->setObjectName(QStringLiteral("tipo_visita"));
    visitType_->setEditable(true);
    visitType_->setInsertPolicy(QComboBox::NoInsert);
    visitType_->addItems(store::HealthSurveillance::visitTypes());
    // The box is editable but with NoInsert, so a typed visit type that is not in the list is
    // saved as typed without being added to the items.
    visitType_->setCurrentIndex(0);
    judgement_->setObjectName(QStringLiteral("giudizio"));
    judgement_->addItems(store::HealthSurveillance::judgements());
    judgement_->setCurrentIndex(0);
    nextDue_->setObjectName(QStringLiteral("scadenza"));
    // The first next-visit date is derived before any connect call below, so filling it here does
    // not mark it as set by the user.
    nextDue_->setDateOrEmpty(store::HealthSurveillance::defaultNextDue(visitDate_->dateOrEmpty()));
    doctor_->setObjectName(QStringLiteral("medico"));
    doctor_->setMaxLength(kDoctorLimit);

    auto* form = new QFormLayout();
    const auto row = [this, form](const QString& caption, QWidget* field) {
        form->addRow(util::fieldCaption(caption, field, this), field);
    };
    row(QStringLiteral("Data della visita"), visitDate_);
    row(QStringLiteral("Tipo di visita"), visitType_);
    row(QStringLiteral("Giudizio di idoneità"), judgement_);
    row(QStringLiteral("Prescrizioni / limitazioni"), prescriptions_);
    row(QStringLiteral("Medico competente"), doctor_);
    row(QStringLiteral("Prossima visita entro il"), nextDue_);
    auto* cancel = util::dialogButton(this, QStringLiteral("Annulla"), QStringLiteral("annulla"));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(util::buttonRow({add_, cancel}));
    // The width is fixed at 520, and the height is whatever the layout asks for.
    resize(520, sizeHint().height());

    connect(visitDate_, &util::DatePicker::dateChanged, this, &HealthVisitDialog::visitDateChanged);
    // Any dateChanged from nextDue_ pins it, even if the user later types the derived date back
    // in; from then on, changing the visit date no longer moves it.
    connect(nextDue_, &util::DatePicker::dateChanged, this, [this] { nextDueSetByUser_ = true; });
    connect(add_, &QPushButton::clicked, this, &HealthVisitDialog::addVisit);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void HealthVisitDialog::visitDateChanged() {
    if (nextDueSetByUser_) {
        return;
    }
    // Without the blocker, this write would fire the lambda connected above and freeze the link
    // after the first change of the visit date.
    const QSignalBlocker quiet(nextDue_);
    nextDue_->setDateOrEmpty(store::HealthSurveillance::defaultNextDue(visitDate_->dateOrEmpty()));
}

void HealthVisitDialog::addVisit() {
    // When util::DatePicker::acceptAll answers false, the save stops before any field is read.
    if (!util::DatePicker::acceptAll(this, windowTitle())) {
        return;
    }
    store::HealthVisit visit;
    visit.worker = worker_;
    visit.visitDate = visitDate_->dateOrEmpty();
    visit.visitType = visitType_->currentText();
    visit.judgement = judgement_->currentText();
    // The text is cut to 2000 characters first and trimmed afterwards, so anything beyond the
    // limit is dropped without a message.
    visit.prescriptions = prescriptions_->toPlainText().left(kPrescriptionsLimit).trimmed();
    visit.nextDue = nextDue_->dateOrEmpty();
    visit.doctor = doctor_->text();
    // An empty refusal means the visit may be stored.
    const QString refusal = store::HealthSurveillance::refusal(visit);
    if (!refusal.isEmpty()) {
        util::Seams::prompts().warning(windowTitle(), refusal);
        return;
    }
    try {
        store::HealthSurveillance::add(db_, visit);
        // The dialog is accepted only after add returns; if it throws, the error is shown and the
        // dialog stays open.
        accept();
    } catch (const store::DatabaseError& error) {
        util::Seams::prompts().error(windowTitle(), error.message());
    }
}

}  // namespace registries
