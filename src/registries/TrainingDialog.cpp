/*
 * Builds a dialog that records one course for the worker whose key it is given. The subject list
 * is read from stored courses when the dialog is built. Activating a subject refills the kinds
 * with that subject's kinds. Activating a kind fills the qualification when one is stored for that
 * subject and kind. "Aggiungi" first checks the date picker and asks about dates far ahead, then
 * hands the course to WorkerCourses::add, which either stores it (the dialog closes) or returns a
 * refusal that is shown as a warning. A database error is shown under the dialog's title and
 * leaves the dialog open.
 */
#include "registries/TrainingDialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "store/DatabaseError.h"
#include "store/WorkerCourses.h"
#include "util/ProgramName.h"
#include "util/Seams.h"
#include "util/widgets/DatePicker.h"
#include "util/widgets/DialogParts.h"
#include "util/widgets/HintIcon.h"
#include "util/widgets/MainEntry.h"

namespace registries {

const QString TrainingDialog::kNoDate =
    QStringLiteral("Attenzione! È necessario inserire la data del Corso di Formazione!");
const QString TrainingDialog::kDuplicate = QStringLiteral("Attenzione! Questo corso è già stato aggiunto!");
const QString TrainingDialog::kFarAhead = QStringLiteral("La data del corso, %1, è oltre un anno da oggi. È giusta?");

namespace {

// One limit for the two pickers' edit fields and the qualification field, so a longer paste is cut
// at 255 characters.
constexpr int kTextLimit = 255;

const QStringList kHint = {
    QStringLiteral("Per ARGOMENTO si intende l'argomento del corso di informazione,"),
    QStringLiteral("formazione o addestramento seguito dal dipendente"),
    QStringLiteral(" "),
    QStringLiteral("Per CONTENUTI s'intende il tipo di corso (es. 'Formazione Conforme "),
    QStringLiteral("al D.lgs. n. del... ecc.)"),
    QStringLiteral(" "),
    QStringLiteral("Per ABILITAZIONE OTTENUTA, il tipo di Abilitazione rilasciata per"),
    QStringLiteral("aver seguito il corso."),
};

// Makes an editable box whose typed text is never added as an item (NoInsert): a new subject or
// kind can be typed and saved, but the list keeps only what was read.
QComboBox* picker(const QString& objectName, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(objectName);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->lineEdit()->setMaxLength(kTextLimit);
    return box;
}

}  // namespace

// The window flags keep only a title bar and a close button, with no minimise or maximise buttons.
TrainingDialog::TrainingDialog(store::Database& db, qint64 worker, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      db_(db),
      worker_(worker),
      subject_(picker(QStringLiteral("argomento"), this)),
      kind_(picker(QStringLiteral("contenuti"), this)),
      qualification_(new QLineEdit(this)),
      date_(new util::DatePicker(this)),
      add_(util::dialogButton(this, QStringLiteral("Aggiungi"), QStringLiteral("aggiungi"))) {
    setObjectName(QStringLiteral("Formazione"));
    setWindowTitle(QStringLiteral("Formazione"));
    qualification_->setObjectName(QStringLiteral("abilitazione"));
    qualification_->setMaxLength(kTextLimit);
    date_->setObjectName(QStringLiteral("data"));
    // An invalid QDate leaves the picker empty, so a date is never proposed and the user has to
    // enter one.
    date_->setDateOrEmpty(QDate());
    // Only the three text entries are marked as main entries; the date picker is not.
    for (QWidget* entry :
         {static_cast<QWidget*>(subject_), static_cast<QWidget*>(kind_), static_cast<QWidget*>(qualification_)}) {
        util::MainEntry::mark(entry);
    }
    auto* cancel = util::dialogButton(this, QStringLiteral("Annulla"), QStringLiteral("annulla"));

    auto* fields = new QGridLayout();
    // Each call puts the caption in column 0 and the field in column 1; column 1 is stretched
    // below so the fields take the extra width.
    const auto row = [this, fields](int at, const QString& caption, QWidget* field) {
        fields->addWidget(util::fieldCaption(caption, field, this), at, 0);
        fields->addWidget(field, at, 1);
    };
    row(0, QStringLiteral("Argomento"), subject_);
    row(1, QStringLiteral("Contenuti"), kind_);
    row(2, QStringLiteral("Abilitazione Ottenuta"), qualification_);
    row(3, QStringLiteral("Data Corso"), date_);
    fields->setColumnStretch(1, 1);

    QHBoxLayout* buttons = util::buttonRow({add_, cancel});
    // The information icon goes in front of the two buttons, at the left end of the row.
    buttons->insertWidget(0, util::hintIcon(QStringLiteral("info"), QStringLiteral("FORMAZIONE"), kHint, this));
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    // A width of 560 pixels, and the height the layout asks for.
    resize(560, sizeHint().height());

    connect(subject_, &QComboBox::textActivated, this, &TrainingDialog::subjectChosen);
    connect(kind_, &QComboBox::textActivated, this, &TrainingDialog::kindChosen);
    connect(add_, &QPushButton::clicked, this, &TrainingDialog::addCourse);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // If the subjects cannot be read, the error is shown and the dialog still opens with an empty
    // list, where a subject can be typed.
    try {
        subject_->addItems(store::WorkerCourses::subjects(db_));
    } catch (const store::DatabaseError& error) {
        util::Seams::prompts().error(windowTitle(), error.message());
    }
    // Adding items to an empty combo box makes the first one current and shows it in the edit
    // field; clearing the text leaves the subject blank until the user picks or types one.
    subject_->setEditText(QString());
}

// Kind and qualification are emptied first, so a pair left over from the previous subject never
// stays next to the new one.
void TrainingDialog::subjectChosen(const QString& subject) {
    kind_->clear();
    qualification_->clear();
    try {
        kind_->addItems(store::WorkerCourses::kinds(db_, subject));
    } catch (const store::DatabaseError& error) {
        util::Seams::prompts().error(windowTitle(), error.message());
    }
    // Cleared for the same reason as the subject: addItems would otherwise show the first kind as
    // if it had been chosen.
    kind_->setEditText(QString());
}

// The lookup uses the subject's current text, which may be typed rather than picked. When nothing
// is found, the qualification already in the field stays as it is.
void TrainingDialog::kindChosen(const QString& kind) {
    try {
        if (const auto found = store::WorkerCourses::qualification(db_, subject_->currentText(), kind)) {
            qualification_->setText(*found);
        }
    } catch (const store::DatabaseError& error) {
        util::Seams::prompts().error(windowTitle(), error.message());
    }
}

// Returns true without asking when the date is empty or at most one year after today. For example,
// a date exactly one year ahead passes, and the day after it brings the question.
bool TrainingDialog::courseDateConfirmed() {
    const QDate date = date_->dateOrEmpty();
    // An empty date is let through here; only the picker check and WorkerCourses::add decide on
    // it.
    if (!date.isValid() || date <= QDate::currentDate().addYears(1)) {
        return true;
    }
    if (util::Seams::prompts().question(windowTitle(), kFarAhead.arg(util::TypedDate::shown(date)))) {
        return true;
    }
    // When the user says no, the date gets the focus with its text selected, so the next
    // keystrokes retype it.
    date_->setFocus(Qt::OtherFocusReason);
    date_->selectAll();
    return false;
}

void TrainingDialog::addCourse() {
    // The picker check runs first and the far-date question second. If either one stops, nothing
    // is written and the dialog stays open.
    if (!util::DatePicker::acceptAll(this, windowTitle()) || !courseDateConfirmed()) {
        return;
    }
    // The current texts are used, so typed subjects and kinds that are not in the lists are stored
    // as they are.
    const store::WorkerCourses::Course course{subject_->currentText(), kind_->currentText(), qualification_->text(),
                                              date_->dateOrEmpty()};
    try {
        // Only Refusal::None closes the dialog. Both warnings are shown under the program title,
        // and they leave the fields as they are so the user can correct them.
        switch (store::WorkerCourses::add(db_, worker_, course)) {
            case store::WorkerCourses::Refusal::None:
                accept();
                return;
            case store::WorkerCourses::Refusal::NoDate:
                util::Seams::prompts().warning(util::programTitle(), kNoDate);
                return;
            case store::WorkerCourses::Refusal::Duplicate:
                util::Seams::prompts().warning(util::programTitle(), kDuplicate);
                return;
        }
    } catch (const store::DatabaseError& error) {
        util::Seams::prompts().error(windowTitle(), error.message());
    }
}

}  // namespace registries
