#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace store {
class Database;
}
namespace util {
class QueryGrid;
}

namespace pos {

// "Aggiungi Attività" of tab 1 (`Pos_Attivita`): the catalogue of the firm's activities, from which
// a double click copies one into the text box, or the text box to type a new one; "Aggiungi e
// Continua" adds it to the POS (and, when new, to the catalogue) and keeps the dialog open.
class ActivityDialog : public QDialog {
    Q_OBJECT
public:
    ActivityDialog(store::Database& db, qint64 idpos, QWidget* parent = nullptr);

    util::QueryGrid* catalogue() const { return catalogue_; }
    QPlainTextEdit* textBox() const { return text_; }

    // "Aggiungi e Continua": true when the activity was added to the POS.
    bool addActivity();

Q_SIGNALS:
    void activityAdded();

protected:
    ActivityDialog(store::Database& db, qint64 idpos, int kind, const QString& objectName, const QString& hintTitle,
                   QWidget* parent);

private:
    void reloadCatalogue();
    bool tryAdd(const QString& text);

    store::Database& db_;
    qint64 idpos_;
    int kind_;
    util::QueryGrid* catalogue_;
    QPlainTextEdit* text_;
    QPushButton* add_;
    QPushButton* close_;
};

}  // namespace pos
