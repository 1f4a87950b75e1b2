#pragma once

#include <QDate>
#include <QGroupBox>
#include <QList>

#include "store/EquipmentChecks.h"
#include "store/EquipmentRegistry.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace store {
class Database;
}
namespace util {
class DatePicker;
}

namespace registries {

// The entry frame of the equipment window: the fields of one item, with the choice lists of
// names, makes and models already recorded, the course types and the kinds of check, and the
// next check's date worked out as the fields change.
class EquipmentEntryFrame : public QGroupBox {
    Q_OBJECT
public:
    static const QString kNewCaption;  // "Inserimento Nuova Attrezzatura"

    EquipmentEntryFrame(store::Database& db, QWidget* parent);

    // Fills the typologies, course types and kinds of check, and the names. Throws DatabaseError.
    void loadChoices();
    // Refills the names (after a save).
    void reloadNames();

    // The item the fields describe (id 0); a number that cannot be read gives a refusal instead.
    store::EquipmentItem item(QString* refusal) const;
    void showItem(const store::EquipmentItem& item);
    // Empties the fields, the typology choice and the lists of makes and models.
    void clearFields();

    QComboBox* nameBox() const { return name_; }
    QComboBox* makerBox() const { return maker_; }
    QComboBox* modelBox() const { return model_; }
    QComboBox* typologyBox() const { return typology_; }
    QComboBox* checkKindBox() const { return checkKind_; }
    util::DatePicker* lastCheckPicker() const { return lastCheck_; }
    QLabel* nextCheckLabel() const { return nextCheck_; }
    QPushButton* cancelButton() const { return cancel_; }

    // Errors of the store met while the user moves between the fields.
    std::function<void(const QString&)> failed;

private:
    void refillMakers();
    void refillModels();
    void showNextCheck();
    static void selectData(QComboBox* box, qint64 id);

    store::Database& db_;
    QComboBox* name_;
    QComboBox* maker_;
    QComboBox* model_;
    QComboBox* typology_;
    QLineEdit* serial_;
    QLineEdit* year_;
    QComboBox* ce_;
    QLineEdit* inail_;
    QComboBox* qualification_;
    QComboBox* checkKind_;
    util::DatePicker* lastCheck_;
    QLabel* nextCheck_;
    QLineEdit* noise_;
    QLineEdit* vibration_;
    QComboBox* vibrationKind_;
    QPushButton* cancel_;
    QList<store::CheckKind> kinds_;
};

}  // namespace registries
