/*
 * Wires the province, comune and street boxes of one address block to the lookup database, so that
 * choosing an entry in one box fills the next box's list and the block's postal code and prefix
 * fields. The constructor sends each box's chosen, Enter and Tab events to chooseProvince,
 * chooseComune and chooseStreet. Each step reads the lookup database through DataStore and, on a
 * DatabaseError, leaves the fields as earlier steps set them. chooseComune stores each street's
 * postal code as that street entry's item data, and chooseStreet reads it back by entry index, so
 * chooseStreet relies on chooseComune having listed the streets first. The block's placeholders
 * are written wherever the database row holds a null value.
 */
#include "registries/AddressLookup.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

#include "registries/LookupBoxEvents.h"
#include "store/Comuni.h"
#include "store/DataStore.h"
#include "store/Database.h"
#include "store/StreetTables.h"
#include "util/BlankRule.h"
#include "util/widgets/FieldMark.h"

namespace registries {

namespace {

// Width of a full postal code; comunePostalCode pads shorter codes up to it.
constexpr int kPostalCodeWidth = 5;

// A comune's postal code as the table holds it, with the zeros that short codes have lost.
QString comunePostalCode(const QVariant& cap) {
    QString code = cap.toString();
    // Only 3- and 4-character codes are padded: a stored 1100 becomes "01100". Codes of any other
    // length, an empty one included, pass unchanged.
    if (code.size() == 3 || code.size() == 4) {
        code = code.rightJustified(kPostalCodeWidth, u'0');
    }
    return code;
}

// The mark set on the comune box when its text is not a list entry, or not a comune of the chosen
// province.
const QString kUnknownComune = QStringLiteral("Comune Inesistente");

}  // namespace

// Each factory gives, in order, the postal code, the prefix and the street postal code
// placeholders.
AddressPlaceholders AddressPlaceholders::clientSeat() {
    return {QStringLiteral("?????"), QStringLiteral("???"), QStringLiteral("?????")};
}

AddressPlaceholders AddressPlaceholders::firmLegalSeat() {
    return {QStringLiteral("?????"), QStringLiteral("???"), QStringLiteral(" ")};
}

AddressPlaceholders AddressPlaceholders::firmOperatingSeat() {
    return {QString(), QStringLiteral(" "), QString()};
}

AddressPlaceholders AddressPlaceholders::subcontractorSeat() {
    return {QStringLiteral("?????"), QStringLiteral("???"), QString()};
}

AddressPlaceholders AddressPlaceholders::workerResidence() {
    return {QString(), QStringLiteral(" "), QString()};
}

// All three empty: the site writes empty text when the database has no value.
AddressPlaceholders AddressPlaceholders::posSite() {
    return {};
}

// One handler serves all three events of a box, so clicking an entry, Enter and Tab behave alike.
// A null box, or one without LookupBoxEvents, gets no handler.
AddressLookup::AddressLookup(const AddressBlock& block, QObject* parent) : QObject(parent), block_(block) {
    if (LookupBoxEvents* events = LookupBoxEvents::of(block_.province)) {
        events->chosen = events->enter = events->tab = [this] { chooseProvince(); };
    }
    if (LookupBoxEvents* events = LookupBoxEvents::of(block_.comune)) {
        events->chosen = events->enter = events->tab = [this] { chooseComune(); };
    }
    if (LookupBoxEvents* events = LookupBoxEvents::of(block_.street)) {
        events->chosen = events->enter = events->tab = [this] { chooseStreet(); };
    }
}

QStringList AddressLookup::readProvinces() {
    QStringList provinces;
    // A DatabaseError gives an empty list instead of reaching the caller.
    try {
        provinces = store::Comuni::provinces(store::DataStore::lookup());
    } catch (const store::DatabaseError&) {
        // The lookup database is a convenience: without it the boxes still take typed text.
    }
    return provinces;
}

void AddressLookup::setProvinces(const QStringList& provinces, const std::function<void(int, int)>& progress) {
    if (!block_.province) {
        return;
    }
    // Without progress, one fillLookupList call does the work. With progress, the items are added
    // one at a time so that the callback can run between them.
    if (!progress) {
        fillLookupList(block_.province, provinces, true);
        return;
    }
    // The box's text is saved before the list is cleared and put back afterwards, so that filling
    // the list does not lose a typed or loaded value.
    const QString text = block_.province->currentText();
    clearLookupList(block_.province);
    {
        // Signals are blocked while the items are added, so index changes during the loop reach no
        // slot. The index is then set to -1 so that no entry counts as chosen.
        const QSignalBlocker quiet(block_.province);
        const int total = static_cast<int>(provinces.size());
        for (int i = 0; i < total; ++i) {
            block_.province->addItem(provinces.at(i));
            progress(i + 1, total);
        }
        block_.province->setCurrentIndex(-1);
    }
    // An empty saved text is not restored, which leaves the box empty after setCurrentIndex(-1).
    if (!text.isEmpty()) {
        block_.province->setEditText(text);
    }
}

void AddressLookup::loadProvinces() {
    setProvinces(readProvinces());
}

void AddressLookup::chooseProvince() {
    // Both boxes are needed, because this step fills the comune list.
    if (!block_.province || !block_.comune) {
        return;
    }
    const QString province = block_.province->currentText();
    QStringList comuni;
    try {
        comuni = store::Comuni::ofProvince(store::DataStore::lookup(), province);
    } catch (const store::DatabaseError&) {
        // On a database error the comune list is left as it was, and no signal is emitted.
        return;
    }
    // The comune typed or loaded stays: a comune the province does not have is only marked.
    fillLookupList(block_.comune, comuni, true);
    const QString comune = block_.comune->currentText();
    // Marks only when both texts are non-blank and the comune, compared case-sensitively, is not
    // among the province's comuni. Otherwise an empty mark text is passed.
    const bool unknown = !util::BlankRule::isBlank(comune) && !util::BlankRule::isBlank(province) &&
                         !comuni.contains(comune, Qt::CaseSensitive);
    util::FieldMark::set(block_.comune, unknown ? kUnknownComune : QString());
    Q_EMIT provinceChosen(province);
}

bool AddressLookup::chooseComune() {
    if (!block_.comune) {
        return false;
    }
    // The street typed stays whatever the comune: only the list of a city's streets changes.
    if (block_.street) {
        // The street list is emptied first, so a blank or unknown comune, or one without a street
        // table, leaves no streets of the previous comune.
        fillLookupList(block_.street, {}, true);
    }
    const QString comune = block_.comune->currentText();
    // A blank comune clears the mark and returns false without filling anything.
    if (util::BlankRule::isBlank(comune)) {
        util::FieldMark::clear(block_.comune);
        return false;
    }
    // A negative entry means the text matches no entry of the list. The function returns before
    // postal code and prefix are touched.
    if (selectedLookupEntry(block_.comune) < 0) {
        // Marked, and told once for each text, beside the box: nothing modal stands in the way of Tab.
        util::FieldMark::set(block_.comune, kUnknownComune);
        // toldComune_ holds the last text told, so tabbing through the same unknown text again
        // tells nothing. A different text is told once more.
        if (comune != toldComune_) {
            toldComune_ = comune;
            util::FieldMark::tell(block_.comune);
        }
        return false;
    }
    util::FieldMark::clear(block_.comune);
    // Clearing it after a known comune means the same unknown text is told again if it is typed
    // later.
    toldComune_.clear();
    try {
        store::Database& lookup = store::DataStore::lookup();
        // forComune gives null for a comune without a street table, and then only the postal code
        // and prefix are set.
        const store::StreetTable* city = store::StreetTables::forComune(comune);
        if (city && block_.street) {
            QStringList streets;
            QVariantList postalCodes;
            for (const store::DbRow& row : store::StreetTables::streets(lookup, *city)) {
                streets.append(row.text(QStringLiteral("Via")));
                postalCodes.append(row.value(QStringLiteral("Cap")));
            }
            fillLookupList(block_.street, streets, true);
            // Each street keeps its postal code beside it; no view shows that role, so nobody
            // needs to hear of the thousands of changes.
            const QSignalBlocker quiet(block_.street->model());
            // Index i of postalCodes matches entry i of the street box, because fillLookupList
            // received the streets in the same order. The codes go into the default user role.
            for (int i = 0; i < postalCodes.size(); ++i) {
                block_.street->setItemData(i, postalCodes.at(i));
            }
        }
        // Without a province box, the comune is looked up with an empty province.
        const QString province = block_.province ? block_.province->currentText() : QString();
        // When find returns no row, the postal code and prefix fields keep their text.
        if (const auto row = store::Comuni::find(lookup, comune, province)) {
            if (block_.postalCode) {
                block_.postalCode->setText(row->isNull(QStringLiteral("CAP"))
                                               ? block_.placeholders.postalCode
                                               : comunePostalCode(row->value(QStringLiteral("CAP"))));
            }
            // A stored prefix gets a leading "0": a prefix of 6 is written as "06".
            const QString prefix = row->isNull(QStringLiteral("prefisso"))
                                       ? block_.placeholders.prefix
                                       : QStringLiteral("0") + row->text(QStringLiteral("prefisso"));
            // Every prefix field receives the same text, which replaces what it held.
            for (QLineEdit* field : std::as_const(block_.prefixFields)) {
                field->setText(prefix);
            }
        }
    } catch (const store::DatabaseError&) {
        // The fields keep what the steps before put there.
    }
    // Emitted even when a database error stopped the filling, as long as the comune was an entry
    // of the list.
    Q_EMIT comuneChosen(comune);
    return true;
}

void AddressLookup::chooseStreet() {
    // Runs only for comuni with a street table, since only their street entries carry postal codes
    // as item data.
    if (!block_.street || !block_.comune || !store::StreetTables::forComune(block_.comune->currentText())) {
        return;
    }
    // A typed street that is not an entry changes nothing and emits nothing.
    const int entry = selectedLookupEntry(block_.street);
    if (entry < 0) {
        return;
    }
    if (block_.postalCode) {
        const QVariant cap = block_.street->itemData(entry);
        // Null item data means the street row had no postal code, so the street placeholder is
        // written. Otherwise the code is written as stored, without padding.
        block_.postalCode->setText(cap.isNull() ? block_.placeholders.streetPostalCode : cap.toString());
    }
    Q_EMIT streetChosen(block_.street->itemText(entry));
}

}  // namespace registries
