#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace store {
class Database;
}
namespace util {
class DatePicker;
}

namespace registries {

// Records a visit of the company doctor for one worker (`Sorveglianza`, "Visita Medica"): the
// date, the kind of visit, the judgement of fitness, its prescriptions or limitations, the doctor
// and the date of the next visit, which follows the visit date (one year later) until the user
// sets another. Only the judgement is kept, never clinical data. "Aggiungi" stores the visit and
// closes the dialog; a refusal says why and keeps what was typed.
class HealthVisitDialog : public QDialog {
    Q_OBJECT
public:
    HealthVisitDialog(store::Database& db, qint64 worker, QWidget* parent = nullptr);

    util::DatePicker* visitDateField() const { return visitDate_; }
    QComboBox* visitTypeBox() const { return visitType_; }
    QComboBox* judgementBox() const { return judgement_; }
    QPlainTextEdit* prescriptionsField() const { return prescriptions_; }
    util::DatePicker* nextDueField() const { return nextDue_; }
    QLineEdit* doctorField() const { return doctor_; }
    QPushButton* addButton() const { return add_; }

private:
    void visitDateChanged();
    void addVisit();

    store::Database& db_;
    qint64 worker_;
    util::DatePicker* visitDate_;
    QComboBox* visitType_;
    QComboBox* judgement_;
    QPlainTextEdit* prescriptions_;
    util::DatePicker* nextDue_;
    QLineEdit* doctor_;
    QPushButton* add_;
    bool nextDueSetByUser_ = false;
};

}  // namespace registries
