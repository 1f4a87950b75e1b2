#pragma once

#include <QDialog>
#include <QList>

#include "store/DbRow.h"
#include "util/widgets/QueryGrid.h"

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace store {
class Database;
}

namespace pos {

// The frame the POS window's "Aggiungi" dialogs of people, procedures and attachments share: a
// heading with its hint, a list to choose from with a double click (or, from the keyboard, with
// Return, Enter or Space), what was chosen, the dialog's own fields, and "Aggiungi e Continua" /
// "Chiudi". The dialog stays open after an addition and says so with added(), so that the POS
// window reloads its list.
class PickDialog : public QDialog {
    Q_OBJECT
public:
    util::QueryGrid* list() const { return list_; }
    // The person chosen, as the label under the list shows it; no label in dialogs whose choice is
    // typed into their own fields.
    QLabel* choice() const { return choice_; }
    QPushButton* addButton() const { return add_; }

    // "Aggiungi e Continua": true when something was added to the POS.
    bool addChosen();

Q_SIGNALS:
    void added();

protected:
    struct Design {
        QString objectName;
        QString caption;
        QString hintTitle;
        QString hint;
        QList<util::QueryGrid::Column> columns;
        QString choiceCaption;  // the caption of the choice label; none without a label
    };

    PickDialog(store::Database& db, qint64 idpos, const Design& design, QWidget* parent);

    // Where a dialog puts its own fields, between the choice and the buttons.
    QVBoxLayout* fields() const { return fields_; }
    // Fills the list; a store error is shown and leaves it empty.
    void fill(const std::function<QList<store::DbRow>()>& rows);

    virtual void choose(const store::DbRow& row) = 0;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Checks and writes the addition; warnings and store errors are shown here.
    virtual bool add() = 0;

    void warn(const QString& text) const;
    void showError(const QString& context, const QString& message) const;

    store::Database& db_;
    qint64 idpos_;

private:
    util::QueryGrid* list_;
    QLabel* choice_ = nullptr;
    QVBoxLayout* fields_;
    QPushButton* add_;
};

}  // namespace pos
