#pragma once

#include <QDialog>

class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace store {
class Database;
}

namespace pos {

// "Aggiungi Attività di Cantiere" (`Pos_Attivita_Cantiere`): the catalogue of site activities grouped
// under their type, a "Tipo" box (free text, with the existing types) and the activity's text. A
// double click copies a catalogue entry into both; "Aggiungi e Continua" adds the activity to the POS
// (and, when new, to the catalogue) and keeps the dialog open.
class SiteActivityDialog : public QDialog {
    Q_OBJECT
public:
    SiteActivityDialog(store::Database& db, qint64 idpos, QWidget* parent = nullptr);

    QTreeWidget* catalogue() const { return catalogue_; }
    QComboBox* typeBox() const { return type_; }
    QPlainTextEdit* textBox() const { return text_; }

    // "Aggiungi e Continua": true when the activity was added to the POS.
    bool addActivity();

Q_SIGNALS:
    void activityAdded();

private:
    void reloadCatalogue();
    void reloadTypes();
    void choose(QTreeWidgetItem* item);

    store::Database& db_;
    qint64 idpos_;
    QTreeWidget* catalogue_;
    QComboBox* type_;
    QPlainTextEdit* text_;
    QPushButton* add_;
    QPushButton* close_;
};

}  // namespace pos
