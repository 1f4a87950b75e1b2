#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QComboBox;
class QLineEdit;

namespace registries {

// What an address block writes when the lookup database has no value.
struct AddressPlaceholders {
    QString postalCode;        // comune without postal code
    QString prefix;            // comune without telephone prefix
    QString streetPostalCode;  // street without postal code

    static AddressPlaceholders clientSeat();         // "?????", "???", "?????"
    static AddressPlaceholders firmLegalSeat();      // "?????", "???", a single blank
    static AddressPlaceholders firmOperatingSeat();  // empty, a single blank, empty
    static AddressPlaceholders subcontractorSeat();  // "?????", "???", empty
    static AddressPlaceholders workerResidence();    // empty, a single blank, empty
    static AddressPlaceholders posSite();            // empty (the site takes no prefix), empty
};

// The widgets of one address block. The three boxes are editable drop-down lists. A block
// without street box and postal code (place of birth, of the work booklet) only checks its comune.
struct AddressBlock {
    QComboBox* province = nullptr;
    QComboBox* comune = nullptr;
    QComboBox* street = nullptr;
    QLineEdit* postalCode = nullptr;
    QList<QLineEdit*> prefixFields;  // receive "0" + the comune's prefix, replacing their text
    AddressPlaceholders placeholders;
};

// Fills an address block from the lookup database's comuni and city streets. Choosing a province
// (click on an entry, type-ahead selection, Enter or Tab in its box) lists its comuni; choosing a
// comune sets the postal code (3 and 4 digits padded with zeros to 5) and the telephone prefix,
// and lists the streets when the comune is one of the cities with a street table; choosing one of
// those streets sets its postal code as the table holds it. A comune text that is not an entry of
// the list changes nothing: it stays, marked in red, and "Comune Inesistente" is said once for
// that text (leaving the box again goes on). The lists live in the boxes: a window that loads a
// record just sets the boxes' texts.
class AddressLookup : public QObject {
    Q_OBJECT
public:
    // Takes over the boxes' events; the component belongs to parent (the window).
    AddressLookup(const AddressBlock& block, QObject* parent);

    // Every province of the comuni, sorted; empty when the lookup database cannot be read.
    static QStringList readProvinces();
    // Puts the provinces into the province box; progress, when given, is called after each one
    // with the number added so far and the total (for the window's progress indicator).
    void setProvinces(const QStringList& provinces, const std::function<void(int added, int total)>& progress = {});
    // readProvinces() then setProvinces().
    void loadProvinces();

    // The operations the boxes' events run.
    void chooseProvince();
    // False when the comune text is not an entry of the list ("Comune Inesistente").
    bool chooseComune();
    void chooseStreet();

    const AddressBlock& block() const { return block_; }
    // Whether the comune's text is marked as not an entry of the list.
    bool comuneMarkedUnknown() const;

Q_SIGNALS:
    void provinceChosen(const QString& province);
    void comuneChosen(const QString& comune);
    void streetChosen(const QString& street);

private:
    void markUnknown(bool unknown);

    AddressBlock block_;
    QString reportedComune_;  // the unknown comune text last told
};

}  // namespace registries
