#pragma once

#include "pos/PosListTab.h"

class QButtonGroup;
class QRadioButton;

namespace pos {

// The procedures option of the POS (one of three sentences) and, for the two that ask for them,
// the list of the POS's procedures.
class ProceduresTab : public PosListTab {
    Q_OBJECT
public:
    ProceduresTab(store::Database& db, util::RowDeletionMenu& menu, QWidget* parent);
    int option() const;
    // Shows an option without the consequences of choosing it (a new or an opened POS).
    void showOption(int option);
    QRadioButton* optionButton(int option) const;
    void openDialog();

private:
    void choose(int option);
    void followOption(int option);

    QButtonGroup* options_;
    util::QueryGrid* procedures_;
    QPushButton* add_;
};

}  // namespace pos
