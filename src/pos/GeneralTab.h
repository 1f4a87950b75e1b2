#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <optional>

#include "registries/RegistryForm.h"
#include "store/PosRecord.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace registries {
class AddressLookup;
}
namespace store {
class Database;
}
namespace util {
class DatePicker;
class QueryGrid;
class RowDeletionMenu;
}  // namespace util

namespace pos {

class StaffNotice;

// Tab "1 Dati Generali" of the POS window: firm, client, short description and year; the frame
// "Dati Lavoro" with the site's address, telephone, coordinators, the firm's safety fields, the
// dates and the shifts; the frame of the emergency and prevention staff with its list.
class GeneralTab : public QWidget {
    Q_OBJECT
public:
    GeneralTab(store::Database& db, util::RowDeletionMenu& menu, QWidget* parent);

    static const QString kStaffFrameTitle;  // "Addetti SPP - Antincendio - Pronto Soccorso"

    // Lists. The firm list holds one firm; none leaves it empty.
    void setFirm(const std::optional<store::PartyEntry>& firm);
    void selectFirstFirm();
    // Shows a firm that is not the list's (the firm of an opened POS), adding it when needed.
    void showFirm(const QString& name, const QString& prefix);
    // Selects the firm of this name when the list holds it; false otherwise.
    bool selectFirmNamed(const QString& name);
    void setClients(const QList<store::PartyEntry>& clients);
    void selectClient(qint64 clientCode);  // none: no client selected
    // The eleven years from five after to five before the given one, that one shown.
    void setYears(int year);
    // Shows a year without choosing it, adding it to the list when it is not there.
    void showYear(int year);
    void loadProvinces();

    bool hasFirm() const;
    QString firmName() const;
    QString firmPrefix() const;
    bool hasClient() const;
    QString clientName() const;
    QVariant clientCode() const;  // Null when no client is selected
    int shownYear() const;

    // Today's dates and the default shifts.
    void setDefaults();
    void setSafetyFields(const store::FirmSafetyFields& fields);
    // Shows the stored data of an opened POS (firm and client are shown by their own calls).
    void showData(const store::PosGeneralData& data);
    // Copies the tab's fields into the data (firm, client and the tab's own fields).
    void collect(store::PosGeneralData& data) const;

    void setFramesVisible(bool visible);
    // Loads the staff list of a POS.
    void load(qint64 posId);

    QComboBox* firmBox() const { return firm_; }
    QComboBox* clientBox() const { return client_; }
    QComboBox* yearBox() const { return year_; }
    QLineEdit* descriptionField() const { return description_; }
    QPlainTextEdit* objectField() const { return object_; }
    QGroupBox* workFrame() const { return workFrame_; }
    QGroupBox* staffFrame() const { return staffFrame_; }
    util::QueryGrid* staffList() const { return staff_; }

Q_SIGNALS:
    // The user chose a year in the year list.
    void yearChosen(int year);
    void refreshFirmFieldsRequested();

private:
    QWidget* buildTop();
    QGroupBox* buildWorkFrame();
    QGroupBox* buildStaffFrame(util::RowDeletionMenu& menu);
    void limitDescription();
    void limitObject();
    void reloadStaff();
    void openStaffDialog();
    void showTextsFromTheStart();

    store::Database& db_;
    qint64 posId_ = 0;
    int quiet_ = 0;
    registries::RegistryForm form_{this};  // makes the fields; declared before them

    QComboBox* firm_;
    QComboBox* client_;
    QLineEdit* description_;
    QComboBox* year_;
    QLabel* proceed_ = nullptr;  // shown only while the POS is not saved
    QGroupBox* workFrame_ = nullptr;
    QPlainTextEdit* object_ = nullptr;
    QComboBox* province_ = nullptr;
    QComboBox* comune_ = nullptr;
    QComboBox* street_ = nullptr;
    QLineEdit* postalCode_ = nullptr;
    QLineEdit* phone_ = nullptr;
    QLineEdit* designCoordinator_ = nullptr;
    QLineEdit* executionCoordinator_ = nullptr;
    QLineEdit* istat_ = nullptr;
    QLineEdit* rls_ = nullptr;
    QLineEdit* rspp_ = nullptr;
    QLineEdit* doctor_ = nullptr;
    QPushButton* refreshFirmFields_ = nullptr;
    util::DatePicker* startDate_ = nullptr;
    util::DatePicker* draftedDate_ = nullptr;
    QLineEdit* shift1_ = nullptr;
    QLineEdit* shift2_ = nullptr;
    QLineEdit* shift3_ = nullptr;
    QLineEdit* nightShift_ = nullptr;
    QGroupBox* staffFrame_ = nullptr;
    util::QueryGrid* staff_ = nullptr;
    StaffNotice* staffNotice_ = nullptr;
    registries::AddressLookup* address_ = nullptr;
};

}  // namespace pos
