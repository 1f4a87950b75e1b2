#include "registries/BankLookup.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>

#include "registries/LookupBoxEvents.h"
#include "store/DataStore.h"
#include "store/Database.h"
#include "util/BankCodes.h"
#include "util/Seams.h"

namespace registries {

using util::BankCodes;

namespace {

const char* const kAbiCodes = "SELECT ABI FROM ABICAB ORDER BY ABICAB.ABI";
const char* const kCabCodes = "SELECT ABI, CAB FROM ABICAB WHERE ABI = ? ORDER BY ABICAB.ABI";
const char* const kBranch =
    "SELECT BANCA, ABI, CAB, INDIRIZZO, CAP, COMUNE, PR, SPORTELLO FROM ABICAB WHERE ABI = ? AND CAB = ? "
    "ORDER BY ABICAB.ABI";

constexpr int kCountryCodeWidth = util::BankCoordinates::kCountryCodeWidth;

QString applicationTitle() {
    return QCoreApplication::applicationName();
}

void clear(QLineEdit* field) {
    if (field) {
        field->clear();
    }
}

void setText(QLineEdit* field, const QString& text) {
    if (field) {
        field->setText(text);
    }
}

QString textOf(const QLineEdit* field) {
    return field ? field->text() : QString();
}

}  // namespace

BankLookup::BankLookup(BankVariant variant, const BankSlot& slot, QObject* parent)
    : QObject(parent), variant_(variant), slot_(slot) {
    if (LookupBoxEvents* abi = LookupBoxEvents::of(slot_.abi)) {
        abi->chosen = abi->enter = abi->tab = [this] { fillCabList(); };
        if (padded()) {
            abi->focusIn = [this] { clearForAbi(); };
        }
    }
    if (LookupBoxEvents* cab = LookupBoxEvents::of(slot_.cab)) {
        if (padded()) {
            cab->focusIn = [this] { clearForCab(); };
            cab->enter = [this] {
                if (slot_.account) {
                    slot_.account->setFocus(Qt::OtherFocusReason);
                }
            };
            cab->focusOut = [this] {
                fillBankDetails();
                limitBankName();
            };
        } else {
            cab->chosen = cab->enter = cab->tab = [this] { fillBankDetails(); };
        }
    }
    if (padded()) {
        if (LookupBoxEvents* account = LookupBoxEvents::of(slot_.account)) {
            account->focusOut = [this] { padAccount(); };
        }
    }
    if (variant_ == BankVariant::Client) {
        if (slot_.cin) {
            connect(slot_.cin, &QLineEdit::textChanged, this, &BankLookup::cinChanged);
            LookupBoxEvents::of(slot_.cin)->keyReleased = [this](int key) { cinReleased(key); };
        }
        if (slot_.countryCode) {
            connect(slot_.countryCode, &QLineEdit::textChanged, this, &BankLookup::countryCodeChanged);
            LookupBoxEvents::of(slot_.countryCode)->keyReleased = [this](int key) { countryCodeReleased(key); };
        }
    }
}

QStringList BankLookup::readAbiList(BankVariant variant) {
    QStringList codes;
    try {
        QString previous;
        for (const store::DbRow& row : store::DataStore::lookup().select(kAbiCodes)) {
            const QString abi = row.text(QStringLiteral("ABI"));
            if (abi != previous) {
                codes.append(variant == BankVariant::Firm ? abi : BankCodes::fiveDigits(abi));
            }
            previous = abi;
        }
    } catch (const store::DatabaseError&) {
        // The lookup database is a convenience: without it the boxes still take typed codes.
    }
    return codes;
}

void BankLookup::setAbiList(const QStringList& abiCodes) {
    if (slot_.abi) {
        fillLookupList(slot_.abi, abiCodes, true);
    }
}

void BankLookup::loadAbiList() {
    setAbiList(readAbiList(variant_));
}

QString BankLookup::code(const QComboBox* box) const {
    const QString text = box ? box->currentText() : QString();
    return padded() ? BankCodes::storedCode(text) : text;
}

void BankLookup::fillCabList() {
    if (!slot_.cab) {
        return;
    }
    clearLookupList(slot_.cab);
    QStringList codes;
    try {
        for (const store::DbRow& row : store::DataStore::lookup().select(kCabCodes, {code(slot_.abi)})) {
            const QString cab = row.text(QStringLiteral("CAB"));
            codes.append(padded() ? BankCodes::fiveDigits(cab) : cab);
        }
    } catch (const store::DatabaseError&) {
        return;
    }
    fillLookupList(slot_.cab, codes);
}

void BankLookup::fillBankDetails() {
    try {
        const auto row = store::DataStore::lookup().selectOne(kBranch, {code(slot_.abi), code(slot_.cab)});
        if (!row) {
            return;
        }
        setText(slot_.bankName, row->text(QStringLiteral("BANCA")));
        setText(slot_.branch, row->text(QStringLiteral("SPORTELLO")));
        setText(slot_.comune, row->text(QStringLiteral("COMUNE")));
        setText(slot_.postalCode, row->text(QStringLiteral("CAP")));
        setText(slot_.province, row->text(QStringLiteral("PR")));
    } catch (const store::DatabaseError&) {
        return;
    }
    Q_EMIT bankDetailsFilled();
}

void BankLookup::limitBankName() {
    if (!padded() || !slot_.bankName) {
        return;
    }
    const QString name = slot_.bankName->text();
    if (name.size() > BankCodes::kBankNameLimit) {
        util::Seams::prompts().information(applicationTitle(), BankCodes::bankNameCutMessage(name));
        slot_.bankName->setText(name.left(BankCodes::kBankNameLimit));
    }
}

void BankLookup::padAccount() {
    if (!slot_.account || !padded()) {
        return;
    }
    const QString account = slot_.account->text();
    const QString result = variant_ == BankVariant::Client ? BankCodes::padClientAccount(account)
                                                           : BankCodes::padSubcontractorAccount(account);
    if (result != account) {
        slot_.account->setText(result);
    }
}

void BankLookup::clearForAbi() {
    if (slot_.cab) {
        slot_.cab->clearEditText();
    }
    if (variant_ == BankVariant::Subcontractor) {
        clear(slot_.account);
        clear(slot_.bankName);
    }
    clear(slot_.branch);
    clear(slot_.comune);
    clear(slot_.province);
    clear(slot_.postalCode);
}

void BankLookup::clearForCab() {
    if (variant_ == BankVariant::Subcontractor) {
        clear(slot_.account);
    }
    clear(slot_.bankName);
    clear(slot_.branch);
    clear(slot_.comune);
    clear(slot_.province);
    clear(slot_.postalCode);
}

void BankLookup::cinChanged() {
    const QString cin = slot_.cin->text();
    if (cin.size() > 1) {
        slot_.cin->setText(cin.left(1));
        slot_.cin->setCursorPosition(1);
    }
}

void BankLookup::cinReleased(int qtKey) {
    const QString cin = slot_.cin->text();
    if (cin.isEmpty() || BankCodes::releaseIsIgnored(qtKey) || BankCodes::cinIsValid(cin)) {
        return;
    }
    util::Seams::prompts().warning(applicationTitle(), BankCodes::cinWarning(slot_.index));
    slot_.cin->clear();
}

void BankLookup::countryCodeChanged() {
    const QString countryCode = slot_.countryCode->text();
    if (countryCode.size() > kCountryCodeWidth) {
        slot_.countryCode->setText(countryCode.left(kCountryCodeWidth));
        slot_.countryCode->setCursorPosition(kCountryCodeWidth);
    }
}

void BankLookup::countryCodeReleased(int qtKey) {
    const QString countryCode = slot_.countryCode->text();
    if (countryCode.isEmpty() || BankCodes::releaseIsIgnored(qtKey)) {
        return;
    }
    const QString warning = BankCodes::countryCodeWarning(countryCode);
    if (warning.isEmpty()) {
        return;
    }
    util::Seams::prompts().warning(applicationTitle(), warning);
    slot_.countryCode->setText(countryCode.chopped(1));
    slot_.countryCode->setCursorPosition(kCountryCodeWidth);
}

util::BankCoordinates BankLookup::coordinates() const {
    return {textOf(slot_.countryCode), textOf(slot_.cin), slot_.abi ? slot_.abi->currentText() : QString(),
            slot_.cab ? slot_.cab->currentText() : QString(), textOf(slot_.account)};
}

void BankLookup::showCoordinates(const util::BankCoordinates& coordinates) {
    setText(slot_.countryCode, coordinates.countryCode);
    setText(slot_.cin, coordinates.cin);
    if (slot_.abi) {
        slot_.abi->setEditText(coordinates.abi);
    }
    if (slot_.cab) {
        slot_.cab->setEditText(coordinates.cab);
    }
    setText(slot_.account, coordinates.account);
}

}  // namespace registries
