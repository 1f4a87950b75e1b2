#pragma once

#include <QDialog>

class QListWidget;

namespace store {
class Database;
}

namespace pos {

// "Fasi di Lavoro della Sostanza": the POS's work phases, ticked where the substance is used.
// "OK" stores the ticks.
class SubstancePhasesDialog : public QDialog {
    Q_OBJECT
public:
    SubstancePhasesDialog(store::Database& db, qint64 idpos, qint64 substanceId, const QString& name,
                          QWidget* parent = nullptr);
    QListWidget* phases() const { return phases_; }
    bool save();

private:
    store::Database& db_;
    qint64 idpos_;
    qint64 substanceId_;
    QListWidget* phases_;
};

}  // namespace pos
