#pragma once

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace store {
class Database;
}
namespace util {
class DatePicker;
class QueryGrid;
}  // namespace util

namespace registries {

// Hands DPI to one worker (`DPI`, "Aggiungi DPI"): the devices already handed to anybody are
// offered in a grid (a double click copies one into the fields, where it may still be edited), or
// a device is typed by hand. "Aggiungi e Continua" writes it and keeps the fields for the next one.
class DpiDialog : public QDialog {
    Q_OBJECT
public:
    static const QString kPlaceholder;  // "Al posto di XX è necessario inserire, il numero di decibel"
    static const QString kEmpty;        // "Inserire un DPI per proseguire!"
    static const QString kDuplicate;    // "Attenzione! Questo DPI è già stato aggiunto!"

    DpiDialog(store::Database& db, qint64 worker, QWidget* parent = nullptr);

    util::QueryGrid* catalogue() const { return catalogue_; }
    QLineEdit* deviceField() const { return device_; }
    QLineEdit* protectionField() const { return protection_; }
    QPlainTextEdit* useField() const { return use_; }
    util::DatePicker* dateField() const { return date_; }
    QPushButton* addButton() const { return add_; }

Q_SIGNALS:
    // A device was handed to the worker: the worker's DPI list is out of date.
    void added();

private:
    void loadCatalogue();
    void addDevice();
    void refuse(const QString& text);

    store::Database& db_;
    qint64 worker_;
    util::QueryGrid* catalogue_;
    QLineEdit* device_;
    QLineEdit* protection_;
    QPlainTextEdit* use_;
    util::DatePicker* date_;
    QPushButton* add_;
};

}  // namespace registries
