#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace store {
class Database;
}

namespace registries {

// "Selezione Frasi R e S" (`Sostanzeper_Frasi`): the phrase catalogue grouped by family; a double
// click chooses a phrase, whose text can then be completed in the box below and linked to the
// substance with "Aggiungi e Continua". A text with a gap to fill ("..." or an instruction in
// angle brackets) is not linked; a completed text joins the catalogue under the same code, the
// phrase chosen staying as it is. The dialog stays open for further phrases.
class SubstancePhraseDialog : public QDialog {
    Q_OBJECT
public:
    static const QString kTitle;          // "Selezione Frasi R e S"
    static const QString kNothingChosen;  // "Attenzione è necessario selezionare una Frase R o S prima di continuare!"
    static const QString kFillDots;       // "Al posto di ... è necessario inserire, ..."
    static const QString kFillInstruction;
    static const QString kDuplicate;    // "Questa Frase è già stata aggiunta!"
    static const QString kChooseFirst;  // "È necessario scegliere una frase prima di modificarla!"

    SubstancePhraseDialog(store::Database& db, qint64 substanceId, QWidget* parent = nullptr);

    QTreeWidget* catalogue() const { return catalogue_; }
    QPlainTextEdit* textBox() const { return text_; }
    QLabel* codeLabel() const { return code_; }
    QLabel* familyLabel() const { return family_; }
    QPushButton* addButton() const { return add_; }

    // Chooses the catalogue row of the item (a double click on it).
    void choose(QTreeWidgetItem* item);
    // "Aggiungi e Continua": true when a phrase was linked.
    bool addChosen();

Q_SIGNALS:
    void phrasesChanged();

private:
    void fillCatalogue();
    void guardEditing();

    store::Database& db_;
    qint64 substanceId_;
    QTreeWidget* catalogue_;
    QLabel* code_;
    QLabel* family_;
    QPlainTextEdit* text_;
    QPushButton* add_;
    QPushButton* close_;
};

}  // namespace registries
