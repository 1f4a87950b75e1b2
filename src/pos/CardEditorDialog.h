#pragma once

#include <QDialog>
#include <QHash>

#include "store/RiskCardLibrary.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTextEdit;

namespace pos {

// The content of a risk card, edited by a safety officer: the title and the entries of its five
// sections, one bulleted entry per paragraph, and its supplementary measures. Two uses:
// "Aggiungi Nuova Scheda" (a new card of the library, with its number and a title to type) and
// "Modifica Scheda" (the card's content for this POS and the following ones; the title stays).
// The dialog only edits; its caller stores content() when it is accepted. Closing it ("Chiudi",
// Esc or the window's close button) with changes asks whether to save them.
class CardEditorDialog : public QDialog {
    Q_OBJECT
public:
    // A new card with that number.
    CardEditorDialog(int number, QWidget* parent = nullptr);
    // The content of a card version, to edit.
    CardEditorDialog(int number, const store::CardContent& content, QWidget* parent = nullptr);

    bool isNewCard() const { return newCard_; }
    store::CardContent content() const;

    QLineEdit* titleBox() const { return title_; }
    // The editor of a section (by `SCHEDE_VOCI.SEZIONE` key) or, for "integrative", of the
    // supplementary text.
    QTextEdit* sectionBox(const QString& section) const { return sections_.value(section); }
    QTabWidget* sectionTabs() const { return tabs_; }

    // "OK": accepts when the card has a title and some content.
    bool confirm();
    // True when the title or an entry differs from what the dialog opened with.
    bool isChanged() const;
    // Closing without "OK": with changes, asks whether to save them (Yes saves as "OK" does and
    // stays open when that is refused, No discards them).
    void reject() override;

    static const QString kUnsavedQuestion;

    // The entries of a section editor, one per non-empty paragraph, and the way to set them.
    static QStringList entries(const QTextEdit* editor);
    static void setEntries(QTextEdit* editor, const QStringList& entries);

private:
    void build(int number, const store::CardContent& content);

    bool newCard_;
    store::CardContent opened_;
    QLineEdit* title_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    QHash<QString, QTextEdit*> sections_;
    QPushButton* ok_ = nullptr;
    QPushButton* close_ = nullptr;
};

}  // namespace pos
