#pragma once

#include <QDialog>

#include "store/NoiseExposure.h"
#include "store/PosExposureGroups.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace store {
class Database;
}

namespace pos {

class ExposureTable;

// "Calcolo Esposizione al Rumore" of a job role: its activities (or machines of the registry with a
// declared level) with LAeq, hours a day and peak; LEX,8h, the highest peak and the band they give
// are recomputed at every edit. "Salva" stores the rows, the figures and the band with the POS.
class NoiseCalculatorDialog : public QDialog {
    Q_OBJECT
public:
    NoiseCalculatorDialog(store::Database& db, qint64 idpos, const QString& role, QWidget* parent = nullptr);

    ExposureTable* table() const { return table_; }
    QComboBox* machines() const { return machines_; }
    QLabel* resultLabel() const { return result_; }
    const store::NoiseExposure::Result& result() const { return computed_; }

    void recompute();
    QList<store::PosExposureGroups::NoiseEntry> entries() const;
    // "Salva": true when stored.
    bool save();

private:
    void addMachine();

    store::Database& db_;
    qint64 idpos_;
    QString role_;
    ExposureTable* table_;
    QComboBox* machines_;
    QLabel* result_;
    QLabel* consequences_;
    store::NoiseExposure::Result computed_;
};

}  // namespace pos
