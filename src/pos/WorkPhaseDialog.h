#pragma once

#include <QDialog>
#include <QList>

#include "store/DbRow.h"

class QLabel;
class QPushButton;
class QRadioButton;

namespace store {
class Database;
}
namespace util {
class QueryGrid;
}

namespace pos {

// "Aggiungi Lavorazione" (`POS_schede`): which work phases of the POS a risk card concerns, none
// ("NESSUNA"), all ("TUTTE") or the activities chosen with a double click from the firm's and the
// self-employed's lists ("SELEZIONA ATTIVITÀ"). The selection stays sorted by number; the Delete key
// removes its current row. "OK" stores the choice in one transaction and closes.
class WorkPhaseDialog : public QDialog {
    Q_OBJECT
public:
    enum class Option { None, All, Selected };

    WorkPhaseDialog(store::Database& db, qint64 idpos, qint64 cardId, QWidget* parent = nullptr);

    Option option() const;
    void setOption(Option option);
    QRadioButton* optionButton(Option option) const;
    util::QueryGrid* firmActivities() const { return firm_; }
    util::QueryGrid* selfEmployedActivities() const { return selfEmployed_; }
    util::QueryGrid* selection() const { return selection_; }

    // Appends an activity (ID, NUM, ATTIVITA) to the selection, in its place by number.
    void append(const store::DbRow& activity);
    void removeCurrent();
    // "OK": true when the choice was stored.
    bool save();

Q_SIGNALS:
    void saved();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void load();
    void optionChanged();

    store::Database& db_;
    qint64 idpos_;
    qint64 cardId_;
    QLabel* title_;
    QRadioButton* none_;
    QRadioButton* all_;
    QRadioButton* selected_;
    util::QueryGrid* firm_;
    util::QueryGrid* selfEmployed_;
    QLabel* selectionLabel_;
    util::QueryGrid* selection_;
    QPushButton* ok_;
    QPushButton* close_;
    QList<store::DbRow> chosen_;
};

}  // namespace pos
