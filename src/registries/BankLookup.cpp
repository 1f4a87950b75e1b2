/*
 * Connects one bank slot's ABI and CAB boxes, its account field and, for clients, its CIN and
 * country-code fields to the lookup database's bank branches and to the BankCodes rules. Choosing
 * an ABI fills the CAB list, and choosing a CAB fills the bank name, branch, comune, postal code
 * and province. In the padded variants, entering a box first clears the fields that depend on it,
 * and leaving the account field pads the account. For clients, country-code text longer than a
 * country code is read as a whole IBAN, which withIban splits into country code, CIN, ABI, CAB and
 * account. Key presses in the ABI and CAB boxes pass through eventFilter, which refuses any key
 * whose resulting text BankCodes::isCodeInput rejects.
 */
#include "registries/BankLookup.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include "registries/LookupBoxEvents.h"
#include "store/BankBranches.h"
#include "store/DataStore.h"
#include "store/Database.h"
#include "util/BankCodes.h"
#include "util/Seams.h"

namespace registries {

using util::BankCodes;

namespace {

constexpr int kCountryCodeWidth = util::BankCoordinates::kCountryCodeWidth;

QString applicationTitle() {
    return QCoreApplication::applicationName();
}

// These helpers accept null fields, because a slot may lack any of them.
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
    // Every variant fills the CAB list on choice, Enter and Tab. In the padded variants, entering
    // the ABI box also clears what depends on it.
    if (LookupBoxEvents* abi = LookupBoxEvents::of(slot_.abi)) {
        abi->chosen = abi->enter = abi->tab = [this] { fillCabList(); };
        if (padded()) {
            abi->focusIn = [this] { clearForAbi(); };
        }
    }
    if (LookupBoxEvents* cab = LookupBoxEvents::of(slot_.cab)) {
        if (padded()) {
            cab->focusIn = [this] { clearForCab(); };
            // In the padded variants, Enter in the CAB box only moves focus to the account. The
            // bank details are filled when focus leaves the box, and then the bank name is
            // limited.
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
            // In the other variants, the details are filled on choice, Enter or Tab.
            cab->chosen = cab->enter = cab->tab = [this] { fillBankDetails(); };
        }
    }
    if (padded()) {
        if (LookupBoxEvents* account = LookupBoxEvents::of(slot_.account)) {
            account->focusOut = [this] { padAccount(); };
        }
    }
    // Only the client variant handles the CIN and country-code fields.
    if (variant_ == BankVariant::Client) {
        if (slot_.cin) {
            connect(slot_.cin, &QLineEdit::textChanged, this, &BankLookup::cinChanged);
            LookupBoxEvents::of(slot_.cin)->keyReleased = [this](int key) { cinReleased(key); };
        }
        if (slot_.countryCode) {
            connect(slot_.countryCode, &QLineEdit::textChanged, this, &BankLookup::countryCodeChanged);
            LookupBoxEvents* countryCode = LookupBoxEvents::of(slot_.countryCode);
            countryCode->keyReleased = [this](int key) { countryCodeReleased(key); };
            countryCode->focusOut = [this] { splitTypedIban(); };
        }
    }
    // Last, so that the limit sees the keys before the type-ahead does.
    limitCode(slot_.abi);
    limitCode(slot_.cab);
}

void BankLookup::limitCode(QComboBox* box) {
    if (!box || !box->lineEdit()) {
        return;
    }
    // A paste goes through the validator; typing goes through the type-ahead, which sets the text
    // itself, so typed keys are looked at first (a filter installed later runs earlier).
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), box));
    box->installEventFilter(this);
    box->lineEdit()->installEventFilter(this);
}

bool BankLookup::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses are checked; all other events pass on.
    if (event->type() != QEvent::KeyPress) {
        return QObject::eventFilter(watched, event);
    }
    auto* box = qobject_cast<QComboBox*>(watched);
    QLineEdit* edit = box ? box->lineEdit() : qobject_cast<QLineEdit*>(watched);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Keys with Ctrl, Alt or Meta pass unchecked, and so do keys that give anything other than one
    // printable character, such as Backspace or the arrows.
    if (!edit || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) ||
        key->text().size() != 1 || !key->text().at(0).isPrint()) {
        return QObject::eventFilter(watched, event);
    }
    const QString text = edit->text();
    // Builds the text the key would produce, replacing the selection or inserting at the cursor:
    // "123" with the cursor at 1 and the key "9" gives "1923".
    const int start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    const int end = edit->hasSelectedText() ? edit->selectionEnd() : start;
    if (!BankCodes::isCodeInput(text.left(start) + key->text() + text.mid(end))) {
        return true;  // refused: the box keeps its text
    }
    return QObject::eventFilter(watched, event);
}

QStringList BankLookup::readAbiList(BankVariant variant) {
    QStringList codes;
    try {
        QString previous;
        for (const QString& abi : store::BankBranches::abiCodes(store::DataStore::lookup())) {
            // Only repeated codes that follow each other are dropped, so a sorted list loses its
            // duplicates. The firm variant keeps codes as read; the others pad them with
            // fiveDigits.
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
    // In the padded variants the typed text is converted to its stored form before it is used in a
    // query.
    return padded() ? BankCodes::storedCode(text) : text;
}

void BankLookup::fillCabList() {
    if (!slot_.cab) {
        return;
    }
    // The CAB list is cleared before the read, so a database error leaves it empty.
    clearLookupList(slot_.cab);
    QStringList codes;
    try {
        for (const QString& cab : store::BankBranches::cabCodes(store::DataStore::lookup(), code(slot_.abi))) {
            codes.append(padded() ? BankCodes::fiveDigits(cab) : cab);
        }
    } catch (const store::DatabaseError&) {
        return;
    }
    fillLookupList(slot_.cab, codes);
}

void BankLookup::fillBankDetails() {
    try {
        const auto row = store::BankBranches::find(store::DataStore::lookup(), code(slot_.abi), code(slot_.cab));
        // When no branch matches, the fields keep their text and no signal is emitted.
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
    // Emitted only after all five fields have been written.
    Q_EMIT bankDetailsFilled();
}

void BankLookup::limitBankName() {
    if (!padded() || !slot_.bankName) {
        return;
    }
    const QString name = slot_.bankName->text();
    // A longer name is first shown to the user and then cut to the limit.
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
    // The text is set only when padding changed it.
    if (result != account) {
        slot_.account->setText(result);
    }
}

void BankLookup::clearForAbi() {
    if (slot_.cab) {
        slot_.cab->clearEditText();
    }
    // The subcontractor variant also clears the account and the bank name. The CAB box loses its
    // text but keeps its list.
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
    // Unlike clearForAbi, this clears the bank name in every variant.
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
    // Keeps only the first character and puts the cursor after it.
    if (cin.size() > 1) {
        slot_.cin->setText(cin.left(1));
        slot_.cin->setCursorPosition(1);
    }
}

void BankLookup::cinReleased(int qtKey) {
    const QString cin = slot_.cin->text();
    // An empty field, an ignored key or a valid CIN leaves the text alone. Otherwise a warning
    // naming the slot's index is shown and the field is cleared.
    if (cin.isEmpty() || BankCodes::releaseIsIgnored(qtKey) || BankCodes::cinIsValid(cin)) {
        return;
    }
    util::Seams::prompts().warning(applicationTitle(), BankCodes::cinWarning(slot_.index));
    slot_.cin->clear();
}

void BankLookup::countryCodeChanged() {
    const QString countryCode = slot_.countryCode->text();
    // Text no longer than a country code is just a country code; longer text is read as an IBAN.
    if (countryCode.size() <= kCountryCodeWidth) {
        return;
    }
    const QString iban = BankCodes::ibanPrefix(countryCode);
    // A full-length IBAN is split into the slot's fields, and its check digits are tested only
    // after the split. An empty prefix cuts the text back to a country code. Any other length
    // stays as typed.
    if (iban.size() == BankCodes::kIbanLength) {
        showCoordinates(withIban(iban));
        slot_.countryCode->setCursorPosition(kCountryCodeWidth);
        if (!BankCodes::ibanCheckDigitsHold(iban)) {
            util::Seams::prompts().warning(applicationTitle(), BankCodes::ibanCheckDigitsWarning());
        }
    } else if (iban.isEmpty()) {
        slot_.countryCode->setText(countryCode.left(kCountryCodeWidth));
        slot_.countryCode->setCursorPosition(kCountryCodeWidth);
    }
}

void BankLookup::countryCodeReleased(int qtKey) {
    const QString countryCode = slot_.countryCode->text();
    // An IBAN being typed is checked as a whole, when it is split.
    if (countryCode.isEmpty() || countryCode.size() > kCountryCodeWidth || BankCodes::releaseIsIgnored(qtKey)) {
        return;
    }
    const QString warning = BankCodes::countryCodeWarning(countryCode);
    if (warning.isEmpty()) {
        return;
    }
    util::Seams::prompts().warning(applicationTitle(), warning);
    // Drops the last character, which leaves the text as it was before the rejected key.
    slot_.countryCode->setText(countryCode.chopped(1));
    slot_.countryCode->setCursorPosition(kCountryCodeWidth);
}

QString BankLookup::typedIban() const {
    const QString text = textOf(slot_.countryCode);
    // Empty unless the field holds more than a country code.
    return text.size() > kCountryCodeWidth ? BankCodes::ibanPrefix(text) : QString();
}

util::BankCoordinates BankLookup::withIban(const QString& iban) const {
    // Starts from the fields' current values, so parts that the IBAN is too short to reach keep
    // what their fields hold.
    util::BankCoordinates parts{textOf(slot_.countryCode), textOf(slot_.cin),
                                slot_.abi ? slot_.abi->currentText() : QString(),
                                slot_.cab ? slot_.cab->currentText() : QString(), textOf(slot_.account)};
    using C = util::BankCoordinates;
    QString* targets[] = {&parts.countryCode, &parts.cin, &parts.abi, &parts.cab, &parts.account};
    const int widths[] = {C::kCountryCodeWidth, C::kCinWidth, C::kAbiWidth, C::kCabWidth, C::kAccountWidth};
    int at = 0;
    for (int part = 0; part < 5; ++part) {
        // The country code always takes the IBAN's start. Each later part is overwritten only if
        // the IBAN reaches that part's start offset, and mid cuts the last part short where the
        // IBAN ends.
        if (part == 0 || at < iban.size()) {
            *targets[part] = iban.mid(at, widths[part]);
        }
        // at is the start offset of the next part, the sum of the widths before it.
        at += widths[part];
    }
    return parts;
}

void BankLookup::splitTypedIban() {
    const QString iban = typedIban();
    if (!iban.isEmpty()) {
        showCoordinates(withIban(iban));
    }
}

util::BankCoordinates BankLookup::coordinates() const {
    // A typed IBAN takes precedence over the separate fields, even before it has been split.
    if (const QString iban = typedIban(); !iban.isEmpty()) {
        return withIban(iban);
    }
    return {textOf(slot_.countryCode), textOf(slot_.cin), slot_.abi ? slot_.abi->currentText() : QString(),
            slot_.cab ? slot_.cab->currentText() : QString(), textOf(slot_.account)};
}

void BankLookup::showCoordinates(const util::BankCoordinates& coordinates) {
    setText(slot_.countryCode, coordinates.countryCode);
    setText(slot_.cin, coordinates.cin);
    // ABI and CAB are set through setEditText, so their lists do not change.
    if (slot_.abi) {
        slot_.abi->setEditText(coordinates.abi);
    }
    if (slot_.cab) {
        slot_.cab->setEditText(coordinates.cab);
    }
    setText(slot_.account, coordinates.account);
}

}  // namespace registries
