#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace store {
class Database;
}
namespace util {
class DatePicker;
}

namespace registries {

// Records a course a worker attended (`Formazione`): subject and kind are offered from every
// worker's courses (the kinds of the chosen subject), the qualification follows the chosen kind;
// only the date is required. "Aggiungi" writes the course and closes the dialog.
class TrainingDialog : public QDialog {
    Q_OBJECT
public:
    static const QString kNoDate;     // "Attenzione! È necessario inserire la data del Corso di Formazione!"
    static const QString kDuplicate;  // "Attenzione! Questo corso è già stato aggiunto!"
    static const QString kFarAhead;   // the question for a date more than a year ahead (%1: the date)

    TrainingDialog(store::Database& db, qint64 worker, QWidget* parent = nullptr);

    QComboBox* subjectBox() const { return subject_; }
    QComboBox* kindBox() const { return kind_; }
    QLineEdit* qualificationField() const { return qualification_; }
    util::DatePicker* dateField() const { return date_; }
    QPushButton* addButton() const { return add_; }

private:
    void subjectChosen(const QString& subject);
    void kindChosen(const QString& kind);
    void addCourse();
    // A course dated more than a year ahead is most likely a slip of the year: the user confirms it.
    bool courseDateConfirmed();

    store::Database& db_;
    qint64 worker_;
    QComboBox* subject_;
    QComboBox* kind_;
    QLineEdit* qualification_;
    util::DatePicker* date_;
    QPushButton* add_;
};

}  // namespace registries
