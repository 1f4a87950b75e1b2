#pragma once

#include "pos/ActivityDialog.h"
#include "store/PosActivities.h"

namespace pos {

// "Aggiungi Attività" of tab 2 (`Pos_Attivita_auto`): as the firm's dialog, for the activities of the
// self-employed, which are lettered "a" to "z"; the 27th is refused.
class SelfEmployedActivityDialog : public ActivityDialog {
    Q_OBJECT
public:
    SelfEmployedActivityDialog(store::Database& db, qint64 idpos, QWidget* parent = nullptr);

    static constexpr int kLimit = store::PosActivities::kSelfEmployedLimit;
};

}  // namespace pos
