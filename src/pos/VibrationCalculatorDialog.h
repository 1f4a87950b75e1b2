#pragma once

#include <QDialog>

#include "store/PosExposureGroups.h"

class QComboBox;
class QLabel;

namespace store {
class Database;
}

namespace pos {

class ExposureTable;

// "Calcolo Esposizione a Vibrazioni" of a job role: the hand-arm tools (vibration total value and
// hours) and the whole-body machines (the three weighted axes and hours), each with its A(8) and
// band recomputed at every edit. "Salva" stores the rows, the figures and both bands with the POS.
class VibrationCalculatorDialog : public QDialog {
    Q_OBJECT
public:
    VibrationCalculatorDialog(store::Database& db, qint64 idpos, const QString& role, QWidget* parent = nullptr);

    ExposureTable* handArmTable() const { return handArm_; }
    ExposureTable* wholeBodyTable() const { return wholeBody_; }
    QLabel* handArmResult() const { return handArmResult_; }
    QLabel* wholeBodyResult() const { return wholeBodyResult_; }

    void recompute();
    bool save();

private:
    QList<store::PosExposureGroups::VibrationEntry> entries(const ExposureTable* table, bool handArm) const;

    store::Database& db_;
    qint64 idpos_;
    QString role_;
    ExposureTable* handArm_;
    ExposureTable* wholeBody_;
    QComboBox* machines_;
    QLabel* handArmResult_;
    QLabel* wholeBodyResult_;
};

}  // namespace pos
