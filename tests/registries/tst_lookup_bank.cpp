/*
 * Tests BankLookup, which ties the ABI and CAB combo boxes of one BankSlot to its account field
 * and its bank-detail fields. It covers three variants, Client, Subcontractor and Firm, which
 * differ in how codes are shown, what entering a box empties, how the account is padded and
 * whether the bank name is cut. initTestCase imports an ABI/CAB fixture and opens the store once.
 * Each test builds a BankForm, whose constructor lays out the slot, hands it to BankLookup and
 * loads the ABI list. The client slot also has country-code and CIN fields, checked key by key,
 * and takes a whole IBAN split into parts. BankCoordinates writes the five parts as fixed-width
 * text and reads them back.
 */
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QHash>
#include <QLineEdit>
#include <QTest>

#include "ScriptedSeams.h"
#include "TestDataRoot.h"
#include "WindowDriver.h"
#include "app/CommandLineJobs.h"
#include "registries/BankLookup.h"
#include "store/DataStore.h"
#include "util/BankCoordinates.h"

using registries::BankLookup;
using registries::BankSlot;
using registries::BankVariant;
using util::BankCoordinates;

// BankVariant must be registered as a metatype to serve as a QTest data column read back with
// QFETCH.
Q_DECLARE_METATYPE(registries::BankVariant)

namespace {

// Sixty characters, as the cut test asserts. That is longer than the 50 kept for the client and
// subcontractor; the firm shows it whole.
const QString kLongBank = QStringLiteral("BANCA DI CREDITO COOPERATIVO DELLE VALLI E DEL LAGO DI PROVA");

QString fixture(const QString& name) {
    return QStringLiteral(VELLARO_SOURCE_DIR "/tests/fixtures/lookup/") + name;
}

QStringList entries(const QComboBox* box) {
    QStringList list;
    for (int i = 0; i < box->count(); ++i) {
        list.append(box->itemText(i));
    }
    return list;
}

// A window with one bank slot as the registry windows lay it out, and a field after it.
class BankForm : public QWidget {
public:
    // Country code and CIN fields exist only for the client; for other variants those slot members
    // stay as BankSlot leaves them. Creation order sets the default Tab order: ABI, CAB, account,
    // bank name, then the place fields. index is the slot number, which the CIN warning for slot 1
    // names as Cin1.
    explicit BankForm(BankVariant variant, int index = 0) {
        auto* layout = new QFormLayout(this);
        auto box = [this, layout](const char* name) {
            auto* combo = new QComboBox(this);
            combo->setEditable(true);
            combo->setObjectName(QLatin1String(name));
            layout->addRow(QLatin1String(name), combo);
            return combo;
        };
        auto field = [this, layout](const char* name) {
            auto* edit = new QLineEdit(this);
            edit->setObjectName(QLatin1String(name));
            layout->addRow(QLatin1String(name), edit);
            return edit;
        };
        slot.index = index;
        if (variant == BankVariant::Client) {
            slot.countryCode = field("Inter");
            slot.cin = field("Cin");
        }
        slot.abi = box("ComboAbi");
        slot.cab = box("ComboCab");
        slot.account = field("ContoBanca");
        slot.bankName = field("Banca");
        slot.branch = field("SportelloBanca");
        slot.comune = field("ComuneBanca");
        slot.postalCode = field("CapBanca");
        slot.province = field("ProvinciaBanca");
        lookup = new BankLookup(variant, slot, this);
        lookup->loadAbiList();
    }

    // The slot's fields by their names, for tables of cases.
    QWidget* named(const QString& name) const { return findChild<QWidget*>(name); }
    // named looks a field up by object name. textOf treats any widget that is not a combo box as a
    // line edit, which holds for every slot field here.
    static QString textOf(QWidget* widget) {
        if (auto* box = qobject_cast<QComboBox*>(widget)) {
            return box->currentText();
        }
        return static_cast<QLineEdit*>(widget)->text();
    }

    BankSlot slot;
    BankLookup* lookup = nullptr;
};

}  // namespace

class LookupBankTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void abiCodesAreListedOnceAsTheVariantShowsThem();
    void choosingAnAbiListsItsBranches_data();
    void choosingAnAbiListsItsBranches();
    void leavingTheCabBoxFillsTheBank();
    void theFirmFillsTheBankOnEnterInTheCabBox();
    void aBankNameLongerThan50IsCut_data();
    void aBankNameLongerThan50IsCut();
    void enteringABoxEmptiesTheFieldsThatDependOnIt_data();
    void enteringABoxEmptiesTheFieldsThatDependOnIt();
    void leavingTheAccountPadsItWithZeros_data();
    void leavingTheAccountPadsItWithZeros();
    void cinAndCountryCodeAreCheckedAsTyped_data();
    void cinAndCountryCodeAreCheckedAsTyped();
    void abiAndCabTakeAtMostFiveDigits_data();
    void abiAndCabTakeAtMostFiveDigits();
    void anIbanInTheCountryCodeBoxIsSplit_data();
    void anIbanInTheCountryCodeBoxIsSplit();
    void coordinateTextReadsBackAsWritten_data();
    void coordinateTextReadsBackAsWritten();

private:
    std::unique_ptr<TestDataRoot> root_;
    std::unique_ptr<ScriptedPrompts> prompts_;
};

void LookupBankTest::initTestCase() {
    // The application name is set first because prompt titles are compared with it.
    QCoreApplication::setApplicationName(QStringLiteral("Vellaro V2"));
    root_ = std::make_unique<TestDataRoot>();
    root_->installData();
    // The ABI/CAB fixture is imported before the store opens, and the store then stays open for
    // every test.
    QCOMPARE(app::CommandLineJobs::run(QStringLiteral("import-abicab"), {fixture(QStringLiteral("abicab.csv"))}), 0);
    store::DataStore::open(root_->dataRoot(), TestDataRoot::defaultPassword());
}

void LookupBankTest::cleanupTestCase() {
    root_.reset();
}

void LookupBankTest::init() {
    prompts_ = std::make_unique<ScriptedPrompts>();
}

void LookupBankTest::cleanup() {
    prompts_->verifyAllAsked();
    prompts_.reset();
}

void LookupBankTest::abiCodesAreListedOnceAsTheVariantShowsThem() {
    // Client and subcontractor show each ABI padded to five digits; the firm shows it without
    // leading zeros.
    const QStringList padded{QStringLiteral("01005"), QStringLiteral("03069"), QStringLiteral("05034")};
    QCOMPARE(entries(BankForm(BankVariant::Client).slot.abi), padded);
    QCOMPARE(entries(BankForm(BankVariant::Subcontractor).slot.abi), padded);
    QCOMPARE(entries(BankForm(BankVariant::Firm).slot.abi),
             QStringList({QStringLiteral("1005"), QStringLiteral("3069"), QStringLiteral("5034")}));
    // readAbiList gives the same padded list without building a form.
    QCOMPARE(BankLookup::readAbiList(BankVariant::Client), padded);
}

void LookupBankTest::choosingAnAbiListsItsBranches_data() {
    QTest::addColumn<BankVariant>("variant");
    QTest::addColumn<QString>("abi");
    QTest::addColumn<QStringList>("cabs");
    QTest::newRow("client") << BankVariant::Client << "03069"
                            << QStringList{QStringLiteral("01600"), QStringLiteral("01601")};
    QTest::newRow("subcontractor") << BankVariant::Subcontractor << "03069"
                                   << QStringList{QStringLiteral("01600"), QStringLiteral("01601")};
    // For the firm, both ABI and CAB are typed and listed as stored, without leading zeros.
    QTest::newRow("firm, codes as stored")
        << BankVariant::Firm << "3069" << QStringList{QStringLiteral("1600"), QStringLiteral("1601")};
    // ABI 05034 has a single five-digit branch, which padding leaves unchanged.
    QTest::newRow("five-digit branch") << BankVariant::Client << "05034" << QStringList{QStringLiteral("11701")};
}

void LookupBankTest::choosingAnAbiListsItsBranches() {
    QFETCH(BankVariant, variant);
    QFETCH(QString, abi);
    QFETCH(QStringList, cabs);
    BankForm form(variant);
    showActive(&form);
    focusOn(form.slot.abi);
    // Each entry the type-ahead chooses counts as a click; Enter chooses again.
    QTest::keyClicks(form.slot.abi, abi);
    QCOMPARE(form.slot.abi->currentText(), abi);
    QCOMPARE(entries(form.slot.cab), cabs);
    pressKey(Qt::Key_Return);
    QCOMPARE(entries(form.slot.cab), cabs);
    QCOMPARE(form.slot.cab->currentText(), QString());

    // A code that is not in the table lists nothing, without a message.
    form.slot.abi->setEditText(QStringLiteral("99999"));
    pressKey(Qt::Key_Tab);
    // Leaving the box with Tab refreshes the CAB list, which is now empty.
    QCOMPARE(form.slot.cab->count(), 0);
}

void LookupBankTest::leavingTheCabBoxFillsTheBank() {
    BankForm form(BankVariant::Client);
    showActive(&form);
    focusOn(form.slot.abi);
    QTest::keyClicks(form.slot.abi, QStringLiteral("03069"));
    pressKey(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form.slot.cab);
    QTest::keyClicks(form.slot.cab, QStringLiteral("01601"));
    // Enter goes to the account number; leaving the box fills the bank.
    pressKey(Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), form.slot.account);
    // The five fields come from the table row for ABI 03069 and CAB 01601.
    QCOMPARE(form.slot.bankName->text(), QStringLiteral("BANCA DI PROVA"));
    QCOMPARE(form.slot.branch->text(), QStringLiteral("AGENZIA 2"));
    QCOMPARE(form.slot.comune->text(), QStringLiteral("MILANO"));
    QCOMPARE(form.slot.postalCode->text(), QStringLiteral("20122"));
    QCOMPARE(form.slot.province->text(), QStringLiteral("MI"));

    // A branch whose optional columns are empty leaves its fields empty.
    focusOn(form.slot.abi);
    QTest::keyClicks(form.slot.abi, QStringLiteral("01005"));
    pressKey(Qt::Key_Tab);
    QTest::keyClicks(form.slot.cab, QStringLiteral("03200"));
    pressKey(Qt::Key_Tab);
    QCOMPARE(form.slot.bankName->text(), QStringLiteral("BANCA TERZA"));
    QCOMPARE(form.slot.branch->text(), QString());
    QCOMPARE(form.slot.province->text(), QString());
    QVERIFY(prompts_->seen().isEmpty());
}

void LookupBankTest::theFirmFillsTheBankOnEnterInTheCabBox() {
    BankForm form(BankVariant::Firm);
    showActive(&form);
    focusOn(form.slot.abi);
    QTest::keyClicks(form.slot.abi, QStringLiteral("5034"));
    pressKey(Qt::Key_Tab);
    QTest::keyClicks(form.slot.cab, QStringLiteral("11701"));
    // For the firm, Enter fills the bank while focus stays in the CAB box; for the client, Enter
    // moves on to the account.
    pressKey(Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), form.slot.cab);
    // No limit on the firm's bank name.
    QCOMPARE(form.slot.bankName->text(), kLongBank);
    // Postal code 00118 keeps its leading zeros.
    QCOMPARE(form.slot.postalCode->text(), QStringLiteral("00118"));
    // Entering the boxes empties nothing on the firm's window.
    focusOn(form.slot.abi);
    QCOMPARE(form.slot.bankName->text(), kLongBank);
    QCOMPARE(form.slot.cab->currentText(), QStringLiteral("11701"));
}

void LookupBankTest::aBankNameLongerThan50IsCut_data() {
    QTest::addColumn<BankVariant>("variant");
    QTest::newRow("client") << BankVariant::Client;
    QTest::newRow("subcontractor") << BankVariant::Subcontractor;
}

void LookupBankTest::aBankNameLongerThan50IsCut() {
    QFETCH(BankVariant, variant);
    // Worked cut: 60 characters minus the 50 kept leaves ten. The message therefore quotes
    // kLongBank.mid(50), O DI PROVA, and the field ends at DEL LAG.
    QCOMPARE(kLongBank.size(), 60);
    BankForm form(variant);
    showActive(&form);
    focusOn(form.slot.abi);
    QTest::keyClicks(form.slot.abi, QStringLiteral("05034"));
    pressKey(Qt::Key_Tab);
    QTest::keyClicks(form.slot.cab, QStringLiteral("11701"));
    // The information prompt is announced before the Tab that leaves the CAB box, since that is
    // when the bank is filled and cut.
    prompts_->expect(QStringLiteral("information"));
    pressKey(Qt::Key_Tab);
    QCOMPARE(prompts_->last().title, QStringLiteral("Vellaro V2"));
    QCOMPARE(prompts_->last().text, QStringLiteral("Attenzione il nome della banca è troppo lungo\n"
                                                   "Verrà tagliata la parte eccedente: 'O DI PROVA'"));
    QCOMPARE(form.slot.bankName->text(), kLongBank.left(50));
    // The branch is still filled after the prompt.
    QCOMPARE(form.slot.branch->text(), QStringLiteral("SEDE"));
}

void LookupBankTest::enteringABoxEmptiesTheFieldsThatDependOnIt_data() {
    QTest::addColumn<BankVariant>("variant");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QStringList>("emptied");
    // place holds the four fields a branch fills. Entering ABI empties CAB and place for the
    // client, and also account and bank name for the subcontractor. Entering CAB empties bank name
    // and place for the client, and also the account for the subcontractor. The firm empties
    // nothing, and no box ever empties itself.
    const QStringList place{QStringLiteral("SportelloBanca"), QStringLiteral("ComuneBanca"), QStringLiteral("CapBanca"),
                            QStringLiteral("ProvinciaBanca")};
    const QString cab = QStringLiteral("ComboCab");
    const QString account = QStringLiteral("ContoBanca");
    const QString bank = QStringLiteral("Banca");
    QTest::newRow("client ABI") << BankVariant::Client << "ComboAbi" << QStringList{cab} + place;
    QTest::newRow("client CAB") << BankVariant::Client << cab << QStringList{bank} + place;
    QTest::newRow("subcontractor ABI") << BankVariant::Subcontractor << "ComboAbi"
                                       << QStringList{cab, account, bank} + place;
    QTest::newRow("subcontractor CAB") << BankVariant::Subcontractor << cab << QStringList{account, bank} + place;
    QTest::newRow("firm ABI") << BankVariant::Firm << "ComboAbi" << QStringList();
    QTest::newRow("firm CAB") << BankVariant::Firm << cab << QStringList();
}

void LookupBankTest::enteringABoxEmptiesTheFieldsThatDependOnIt() {
    QFETCH(BankVariant, variant);
    QFETCH(QString, box);
    QFETCH(QStringList, emptied);
    BankForm form(variant);
    showActive(&form);
    // Start outside the boxes: the window gives its first box the focus when it shows.
    focusOn(form.slot.province);
    // The CAB gets two items so its list can be opened later. Every field is given text so that an
    // emptied field shows as a change.
    form.slot.cab->addItems({QStringLiteral("01600"), QStringLiteral("01601")});
    form.slot.abi->setEditText(QStringLiteral("03069"));
    form.slot.cab->setEditText(QStringLiteral("01600"));
    for (QLineEdit* field : {form.slot.account, form.slot.bankName, form.slot.branch, form.slot.comune,
                             form.slot.postalCode, form.slot.province}) {
        field->setText(QStringLiteral("da tenere"));
    }
    const QStringList fields{QStringLiteral("ComboAbi"),       QStringLiteral("ComboCab"),
                             QStringLiteral("ContoBanca"),     QStringLiteral("Banca"),
                             QStringLiteral("SportelloBanca"), QStringLiteral("ComuneBanca"),
                             QStringLiteral("CapBanca"),       QStringLiteral("ProvinciaBanca")};
    QHash<QString, QString> before;
    for (const QString& name : fields) {
        // Texts are recorded before the box is entered, so each field can be compared with either
        // empty or its own earlier value.
        before.insert(name, BankForm::textOf(form.named(name)));
    }

    focusOn(form.named(box));
    for (const QString& name : fields) {
        const QString expected = emptied.contains(name) ? QString() : before.value(name);
        // The message names the field and its text, so a failing row shows which field changed.
        QVERIFY2(BankForm::textOf(form.named(name)) == expected,
                 qPrintable(name + u'=' + BankForm::textOf(form.named(name))));
    }
    // Opening the box's list and closing it again is not entering the box anew.
    form.slot.account->setText(QStringLiteral("123"));
    form.slot.bankName->setText(QStringLiteral("BANCA"));
    auto* combo = static_cast<QComboBox*>(form.named(box));
    combo->showPopup();
    QTRY_VERIFY(combo->view()->isVisible());
    combo->hidePopup();
    // Account and bank name were given new text first, so any emptying would show. Focus must come
    // back to the box once its list closes.
    QTRY_COMPARE(QApplication::focusWidget(), combo);
    QCOMPARE(form.slot.account->text(), QStringLiteral("123"));
    QCOMPARE(form.slot.bankName->text(), QStringLiteral("BANCA"));
}

void LookupBankTest::leavingTheAccountPadsItWithZeros_data() {
    QTest::addColumn<BankVariant>("variant");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("padded");
    // Worked case: the client pads 1234 with eight zeros to twelve characters, letters included;
    // twelve or more characters, and an empty account, stay as typed. The subcontractor pads only
    // digits, leaving ABC1 alone, and the firm takes free text.
    auto row = [](const char* name, BankVariant variant, const char* typed, const char* padded) {
        QTest::newRow(name) << variant << QString::fromUtf8(typed) << QString::fromUtf8(padded);
    };
    row("client number", BankVariant::Client, "1234", "000000001234");
    row("client letters", BankVariant::Client, "ABC1", "00000000ABC1");
    row("client 12 characters", BankVariant::Client, "CC0012345678", "CC0012345678");
    row("client longer", BankVariant::Client, "1234567890123", "1234567890123");
    row("client empty", BankVariant::Client, "", "");
    row("subcontractor number", BankVariant::Subcontractor, "1234", "000000001234");
    row("subcontractor letters", BankVariant::Subcontractor, "ABC1", "ABC1");
    row("subcontractor longer number", BankVariant::Subcontractor, "1234567890123", "1234567890123");
    row("subcontractor empty", BankVariant::Subcontractor, "", "");
    row("firm, free text", BankVariant::Firm, "1234", "1234");
}

void LookupBankTest::leavingTheAccountPadsItWithZeros() {
    QFETCH(BankVariant, variant);
    QFETCH(QString, typed);
    QFETCH(QString, padded);
    BankForm form(variant);
    showActive(&form);
    focusOn(form.slot.account);
    QTest::keyClicks(form.slot.account, typed);
    // Typing alone changes nothing; the padding happens when Tab leaves the account.
    QCOMPARE(form.slot.account->text(), typed);
    pressKey(Qt::Key_Tab);
    // Tab moves on to the bank name field, the next in creation order.
    QCOMPARE(QApplication::focusWidget(), form.slot.bankName);
    QCOMPARE(form.slot.account->text(), padded);
}

void LookupBankTest::cinAndCountryCodeAreCheckedAsTyped_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("start");  // text already there, as a loaded record leaves it
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("key");  // a key pressed after typing, or 0
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("warning");

    // The country code takes two upper-case letters then two check digits, and the CIN one
    // upper-case letter. A wrong character is removed at once with a warning; an extra character
    // is dropped without one.
    const QString letters = QStringLiteral("Attenzione la Sigla Internazionale sono 2 lettere maiuscole!");
    const QString digits = QStringLiteral("Attenzione le cifre di controllo sono 2 numeri!");
    auto row = [](const char* name, const char* field, int slot, const char* start, const char* typed, int key,
                  const char* result, const QString& warning) {
        QTest::newRow(name) << QString::fromUtf8(field) << slot << QString::fromUtf8(start) << QString::fromUtf8(typed)
                            << key << QString::fromUtf8(result) << warning;
    };
    row("country code", "Inter", 0, "", "IT60", 0, "IT60", {});
    row("fifth character dropped", "Inter", 0, "", "IT601", 0, "IT60", {});
    row("lower-case first letter", "Inter", 0, "", "i", 0, "", letters);
    row("digit as second letter", "Inter", 1, "", "I7", 0, "I", letters);
    row("letter as check digit", "Inter", 0, "", "IT6A", 0, "IT6", digits);
    // Navigation keys such as Left or Home leave a wrong loaded text alone without a warning. A
    // function key checks it and removes the wrong character, and Backspace just deletes, with no
    // warning.
    row("arrow key on a wrong text", "Inter", 0, "IT6a", "", Qt::Key_Left, "IT6a", {});
    row("function key on a wrong text", "Inter", 0, "IT6a", "", Qt::Key_F5, "IT6", digits);
    row("CIN", "Cin", 0, "", "X", 0, "X", {});
    row("CIN keeps its first letter", "Cin", 0, "", "XY", 0, "X", {});
    row("lower-case CIN", "Cin", 0, "", "x", 0, "",
        QStringLiteral("Attenzione il CIN deve essere una lettera maiuscola!"));
    // The warning names the slot: the CIN field of slot 1 is called Cin1.
    row("digit as CIN, slot 1", "Cin", 1, "", "5", 0, "",
        QStringLiteral("Attenzione il Cin1 deve essere una lettera maiuscola!"));
    row("Home on a wrong CIN", "Cin", 0, "x", "", Qt::Key_Home, "x", {});
    row("Backspace on a wrong CIN", "Cin", 0, "x", "", Qt::Key_Backspace, "", {});
}

void LookupBankTest::cinAndCountryCodeAreCheckedAsTyped() {
    QFETCH(QString, field);
    QFETCH(int, slot);
    QFETCH(QString, start);
    QFETCH(QString, typed);
    QFETCH(int, key);
    QFETCH(QString, result);
    QFETCH(QString, warning);
    BankForm form(BankVariant::Client, slot);
    showActive(&form);
    auto* edit = static_cast<QLineEdit*>(form.named(field));
    edit->setText(start);
    focusOn(edit);
    // The cursor moves to the end of the loaded text without selecting it, so typing adds to that
    // text.
    edit->end(false);
    if (!warning.isEmpty()) {
        // A warning row announces the prompt before the keys that raise it.
        prompts_->expect(QStringLiteral("warning"));
    }
    QTest::keyClicks(edit, typed);
    if (key != 0) {
        pressKey(static_cast<Qt::Key>(key));
    }
    QCOMPARE(edit->text(), result);
    // A row shows at most one prompt, titled with the application name.
    QCOMPARE(prompts_->seen().size(), warning.isEmpty() ? 0 : 1);
    if (!warning.isEmpty()) {
        QCOMPARE(prompts_->last().text, warning);
        QCOMPARE(prompts_->last().title, QStringLiteral("Vellaro V2"));
    }
}

void LookupBankTest::abiAndCabTakeAtMostFiveDigits_data() {
    QTest::addColumn<BankVariant>("variant");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    // Every variant runs with both boxes. Seven digits keep the first five, and of 12a3-4 only the
    // digits 1234 are kept.
    for (const auto& [name, variant] :
         {std::pair{"client", BankVariant::Client}, std::pair{"subcontractor", BankVariant::Subcontractor},
          std::pair{"firm", BankVariant::Firm}}) {
        for (const char* box : {"ComboAbi", "ComboCab"}) {
            const QByteArray tag = QByteArray(name) + ' ' + box;
            QTest::newRow(tag + ", seven digits") << variant << box << "1234567"
                                                  << "12345";
            QTest::newRow(tag + ", letters") << variant << box << "12a3-4"
                                             << "1234";
        }
    }
}

void LookupBankTest::abiAndCabTakeAtMostFiveDigits() {
    QFETCH(BankVariant, variant);
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    BankForm form(variant);
    showActive(&form);
    auto* combo = static_cast<QComboBox*>(form.named(box));
    typeAtFocus(combo, typed);
    QCOMPARE(combo->currentText(), kept);
    // A paste of a longer code is refused whole.
    combo->lineEdit()->selectAll();
    combo->lineEdit()->insert(QStringLiteral("030691"));
    QCOMPARE(combo->currentText(), kept);
    // Even with these partial codes, the client's coordinate text has the full length and reads
    // back to the same coordinates.
    if (variant == BankVariant::Client) {
        QCOMPARE(form.lookup->coordinateText().size(), BankCoordinates::kFullLength);
        QCOMPARE(BankCoordinates::fromText(form.lookup->coordinateText()), form.lookup->coordinates());
    }
}

void LookupBankTest::anIbanInTheCountryCodeBoxIsSplit_data() {
    QTest::addColumn<QString>("how");  // "paste", "type", or "type, then Tab"
    QTest::addColumn<QString>("iban");
    QTest::addColumn<QStringList>("parts");
    QTest::addColumn<bool>("wrongCheckDigits");
    // The IBAN splits into 4, 1, 5, 5 and 12 characters, 27 in all: IT60, the CIN X, ABI 05428,
    // CAB 11101, then the account.
    const QStringList parts{"IT60", "X", "05428", "11101", "000000123456"};
    const QString iban = QStringLiteral("IT60X0542811101000000123456");
    QTest::newRow("pasted") << "paste" << iban << parts << false;
    // A paste with blanks and lower case gives the same parts as the bare IBAN.
    QTest::newRow("pasted from an e-mail, with blanks, lower case")
        << "paste"
        << " it60 x054 2811 1010 0000 0123 456 " << parts << false;
    QTest::newRow("typed") << "type" << iban << parts << false;
    QTest::newRow("typed with blanks") << "type"
                                       << "IT60 X 05428 11101 000000123456" << parts << false;
    // Typed only as far as IT60 X 0542, then left with Tab, the IBAN fills a partial ABI and
    // leaves the CAB empty. It does not reach the account, which keeps CC1.
    QTest::newRow("typed in part, then the box is left")
        << "type, then Tab"
        << "IT60 X 0542" << QStringList{"IT60", "X", "0542", "", "CC1"} << false;
    // Check digits that do not match still split the IBAN; only a warning follows.
    QTest::newRow("wrong check digits: split, with a warning")
        << "paste"
        << "IT61X0542811101000000123456" << QStringList{"IT61", "X", "05428", "11101", "000000123456"} << true;
}

void LookupBankTest::anIbanInTheCountryCodeBoxIsSplit() {
    QFETCH(QString, how);
    QFETCH(QString, iban);
    QFETCH(QStringList, parts);
    QFETCH(bool, wrongCheckDigits);
    BankForm form(BankVariant::Client);
    showActive(&form);
    form.slot.account->setText(QStringLiteral("CC1"));  // a part the IBAN does not reach stays
    QLineEdit* countryCode = form.slot.countryCode;
    focusOn(countryCode);
    if (wrongCheckDigits) {
        prompts_->expect(QStringLiteral("warning"));
    }
    if (how == QStringLiteral("paste")) {
        // insert puts the whole IBAN in at once, as a paste does, while keyClicks sends it one key
        // at a time.
        countryCode->insert(iban);
    } else {
        QTest::keyClicks(countryCode, iban);
        if (how.endsWith(QStringLiteral("Tab"))) {
            pressKey(Qt::Key_Tab);
        }
    }
    const BankCoordinates expected{parts.at(0), parts.at(1), parts.at(2), parts.at(3), parts.at(4)};
    // However the IBAN is entered, the country-code box ends with only the first part, and every
    // part is found in the slot and in its coordinate text.
    QCOMPARE(form.lookup->coordinates(), expected);
    QCOMPARE(countryCode->text(), parts.at(0));
    QCOMPARE(form.slot.abi->currentText(), parts.at(2));
    QCOMPARE(BankCoordinates::fromText(form.lookup->coordinateText()), expected);
    if (wrongCheckDigits) {
        QCOMPARE(prompts_->last().text,
                 QStringLiteral("Attenzione le cifre di controllo non corrispondono al resto dell'IBAN: controllare "
                                "le coordinate bancarie!"));
    }
}

void LookupBankTest::coordinateTextReadsBackAsWritten_data() {
    // Parts sit in fixed columns of 4, 1, 5, 5 and 12 characters with one blank between, 31 in
    // all. Short or empty parts are padded with blanks, so IT becomes IT and two blanks. When
    // every part is empty, the text is empty rather than 31 blanks.
    QTest::addColumn<QStringList>("parts");
    QTest::addColumn<QString>("text");
    QTest::newRow("every part full") << QStringList{"IT60", "X", "03069", "01600", "000000001234"}
                                     << "IT60 X 03069 01600 000000001234";
    QTest::newRow("no country code") << QStringList{"", "X", "03069", "01600", "000000001234"}
                                     << "     X 03069 01600 000000001234";
    QTest::newRow("no CIN, no CAB") << QStringList{"IT60", "", "03069", "", "000000001234"}
                                    << "IT60   03069       000000001234";
    QTest::newRow("short parts") << QStringList{"IT", "", "3069", "", "1234"} << "IT     3069        1234        ";
    QTest::newRow("account only") << QStringList{"", "", "", "", "CC12"} << "                   CC12        ";
    QTest::newRow("nothing") << QStringList{"", "", "", "", ""} << "";
}

void LookupBankTest::coordinateTextReadsBackAsWritten() {
    QFETCH(QStringList, parts);
    QFETCH(QString, text);
    const BankCoordinates written{parts.at(0), parts.at(1), parts.at(2), parts.at(3), parts.at(4)};
    QCOMPARE(written.toText(), text);
    QCOMPARE(BankCoordinates::fromText(text), written);
    if (!text.isEmpty()) {
        // Every non-empty text must be exactly kFullLength long.
        QCOMPARE(text.size(), BankCoordinates::kFullLength);
    }

    // Through the client's slot: the fields give the text, a stored text fills the fields.
    BankForm form(BankVariant::Client);
    // showCoordinates writes the parts into the fields, and coordinateText reads them back as the
    // same text.
    form.lookup->showCoordinates(written);
    QCOMPARE(form.lookup->coordinateText(), text);
    // A second form, for slot 1, fills its fields from the stored text, and its ABI box shows the
    // third part.
    BankForm other(BankVariant::Client, 1);
    other.lookup->setCoordinateText(text);
    QCOMPARE(other.lookup->coordinates(), written);
    QCOMPARE(other.slot.abi->currentText(), parts.at(2));
}

QTEST_MAIN(LookupBankTest)
#include "tst_lookup_bank.moc"
