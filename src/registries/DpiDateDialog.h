#pragma once

#include <QDate>
#include <QDialog>

class QPushButton;

namespace store {
class Database;
}
namespace util {
class DatePicker;
}

namespace registries {

// Changes the hand-over date of one DPI row (`Dipendenti_data_dpi`, "Modifica Data"): the picker
// opens on the row's date; "Modifica" writes it and closes the dialog.
class DpiDateDialog : public QDialog {
    Q_OBJECT
public:
    DpiDateDialog(store::Database& db, qint64 id, const QDate& date, QWidget* parent = nullptr);

    util::DatePicker* dateField() const { return date_; }
    QPushButton* changeButton() const { return change_; }

private:
    void change();

    store::Database& db_;
    qint64 id_;
    util::DatePicker* date_;
    QPushButton* change_;
};

}  // namespace registries
