#pragma once

#include <QDialog>

#include "store/PosRevisions.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace store {
class Database;
}
namespace util {
class DatePicker;
class QueryGrid;
}  // namespace util

namespace pos {

// "Nuova Revisione": the revisions of the POS so far, and the next one to record with its date,
// what changes and who drew it up. "Registra Revisione" stores it; the POS printed from then on
// carries it on the cover and in the footer.
class RevisionDialog : public QDialog {
    Q_OBJECT
public:
    RevisionDialog(store::Database& db, qint64 idpos, const QString& author, QWidget* parent = nullptr);

    util::QueryGrid* revisions() const { return revisions_; }
    util::DatePicker* date() const { return date_; }
    QLineEdit* description() const { return description_; }
    QLineEdit* author() const { return author_; }
    QPushButton* recordButton() const { return record_; }
    // What was recorded once the dialog was accepted.
    const store::PosRevision& recorded() const { return recorded_; }

    // Records the revision; false, with the reason said to the user, when it cannot be.
    bool record();

private:
    void load();

    store::Database& db_;
    qint64 idpos_;
    store::PosRevision current_;
    store::PosRevision recorded_;
    util::QueryGrid* revisions_;
    QLabel* next_;
    util::DatePicker* date_;
    QLineEdit* description_;
    QLineEdit* author_;
    QPushButton* record_;
    QPushButton* cancel_;
};

}  // namespace pos
