/*
 * Tests the address lookup, which ties the province, comune and street combo boxes of a block to
 * its postal-code field and phone-prefix fields. initTestCase adds two comuni to the lookup
 * database, imports a street fixture for Milano through a command-line job and opens the store
 * once for all tests. Each test builds an AddressForm, or a bare place-of-birth block, whose
 * constructor hands the widgets to AddressLookup and loads the provinces. The tests then drive
 * keyboard and mouse and check the filled texts, the list contents and the FieldMark reason on the
 * comune box. Each test ends by asserting that no prompt was shown.
 */
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QTest>

#include "ScriptedSeams.h"
#include "TestDataRoot.h"
#include "WindowDriver.h"
#include "app/CommandLineJobs.h"
#include "registries/AddressLookup.h"
#include "store/DataStore.h"
#include "store/Database.h"
#include "util/widgets/FieldMark.h"

using registries::AddressBlock;
using registries::AddressLookup;
using registries::AddressPlaceholders;

namespace {

// Comuni that the shipped list lacks: a postal code that has lost two zeros, and no values at all.
const char* const kAddComune = "INSERT INTO COMUNI (Provincia, Comune, CAP, prefisso) VALUES (?, ?, ?, ?)";

// Builds the fixture path from the source directory given at compile time, so the import finds the
// file wherever the test runs.
QString fixture(const QString& name) {
    return QStringLiteral(VELLARO_SOURCE_DIR "/tests/fixtures/lookup/") + name;
}

// Collects item texts in list order, so comparisons check order as well as content.
QStringList entries(const QComboBox* box) {
    QStringList list;
    for (int i = 0; i < box->count(); ++i) {
        list.append(box->itemText(i));
    }
    return list;
}

// A window with one address block as the registry windows lay it out, and a field after it.
class AddressForm : public QWidget {
public:
    // Widgets are created in block order: province, comune, street, postal code, phones, then
    // email1. Qt's default Tab order follows creation, so Tab out of the province reaches the
    // comune and Tab out of the comune reaches the street. prefixFields takes that many phone
    // fields in order: 1 for a residence, 4 otherwise.
    explicit AddressForm(const AddressPlaceholders& placeholders, int prefixFields = 4) {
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
        block.province = box("provincia");
        block.comune = box("Comune");
        block.street = box("Indirizzo");
        block.postalCode = field("cap");
        const char* const phones[] = {"tel1", "tel2", "fax1", "fax2"};
        for (int i = 0; i < prefixFields; ++i) {
            block.prefixFields.append(field(phones[i]));
        }
        after = field("email1");
        block.placeholders = placeholders;
        // The block is complete, placeholders included, before AddressLookup receives it.
        // loadProvinces fills the province box so typing works as soon as the form shows.
        lookup = new AddressLookup(block, this);
        lookup->loadProvinces();
    }

    AddressBlock block;
    AddressLookup* lookup = nullptr;
    QLineEdit* after = nullptr;
};

}  // namespace

class LookupAddressTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void choosingAComuneFillsPostalCodeAndPrefixes_data();
    void choosingAComuneFillsPostalCodeAndPrefixes();
    void aCityListsItsStreetsAndAStreetSetsItsPostalCode();
    void aLoadedComuneIsUnknownUntilItsProvinceIsChosen();
    void aPlaceOfBirthIsOnlyChecked();

private:
    std::unique_ptr<TestDataRoot> root_;
    std::unique_ptr<ScriptedPrompts> prompts_;
};

void LookupAddressTest::initTestCase() {
    QCoreApplication::setApplicationName(QStringLiteral("Vellaro V2"));
    root_ = std::make_unique<TestDataRoot>();
    root_->installData();
    {
        // The lookup database is opened read-write in its own scope, so this handle is destroyed
        // before the street import and DataStore::open use the data.
        auto lookup = store::Database::open(store::DataStore::lookupPath(root_->dataRoot()),
                                            TestDataRoot::defaultPassword(), store::Database::OpenMode::ReadWrite);
        // Postal code 118 goes in as a number and the prefix 999 has no leading zero; the data
        // rows expect them shown as 00118 and 0999. The second comune has neither value, so each
        // block's placeholders show.
        lookup->execute(kAddComune,
                        {QStringLiteral("ZZ"), QStringLiteral("BORGO DI PROVA"), 118, QStringLiteral("999")});
        lookup->execute(kAddComune,
                        {QStringLiteral("ZZ"), QStringLiteral("CASALE SENZA DATI"), QVariant(), QVariant()});
    }
    // The import job must return 0. Its fixture gives MILANO the four streets that the street test
    // lists.
    QCOMPARE(app::CommandLineJobs::run(QStringLiteral("import-streets"),
                                       {QStringLiteral("Milano"), fixture(QStringLiteral("milano_streets.csv"))}),
             0);
    store::DataStore::open(root_->dataRoot(), TestDataRoot::defaultPassword());
}

void LookupAddressTest::cleanupTestCase() {
    root_.reset();
}

void LookupAddressTest::init() {
    // A fresh prompt script per test function and data row keeps prompts from one case out of the
    // next case's seen() list.
    prompts_ = std::make_unique<ScriptedPrompts>();
}

void LookupAddressTest::cleanup() {
    prompts_->verifyAllAsked();
    prompts_.reset();
}

void LookupAddressTest::choosingAComuneFillsPostalCodeAndPrefixes_data() {
    QTest::addColumn<QString>("block");
    QTest::addColumn<QString>("province");
    QTest::addColumn<QString>("comune");
    QTest::addColumn<QString>("postalCode");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<int>("streets");

    auto row = [](const char* name, const char* block, const char* province, const char* comune, const char* postalCode,
                  const char* prefix, int streets) {
        QTest::newRow(name) << QString::fromUtf8(block) << QString::fromUtf8(province) << QString::fromUtf8(comune)
                            << QString::fromUtf8(postalCode) << QString::fromUtf8(prefix) << streets;
    };
    row("city with streets", "client", "MI", "MILANO", "20100", "02", 4);
    row("comune outside the cities", "client", "MI", "ABBIATEGRASSO", "20081", "02", 0);
    row("name ending in an apostrophe", "client", "FC", "FORLI'", "47100", "0543", 0);
    row("postal code of four digits", "client", "CA", "CAGLIARI", "09100", "070", 0);
    // The stored 118 is padded to five digits and the prefix gains its leading zero.
    row("postal code of three digits", "client", "ZZ", "BORGO DI PROVA", "00118", "0999", 0);
    // Lower-case input still finds the province and comune, which are then shown in upper case.
    row("typed in lower case", "client", "rm", "roma", "00100", "06", 0);
    row("client: no values", "client", "ZZ", "CASALE SENZA DATI", "?????", "???", 0);
    row("operating seat: no values", "operating seat", "ZZ", "CASALE SENZA DATI", "", " ", 0);
    row("worker residence: no values", "residence", "ZZ", "CASALE SENZA DATI", "", " ", 0);
}

void LookupAddressTest::choosingAComuneFillsPostalCodeAndPrefixes() {
    QFETCH(QString, block);
    QFETCH(QString, province);
    QFETCH(QString, comune);
    QFETCH(QString, postalCode);
    QFETCH(QString, prefix);
    QFETCH(int, streets);

    // The worker residence form has only one prefix field; the other blocks have four.
    const bool residence = block == QStringLiteral("residence");
    AddressForm form(block == QStringLiteral("client")           ? AddressPlaceholders::clientSeat()
                     : block == QStringLiteral("operating seat") ? AddressPlaceholders::firmOperatingSeat()
                                                                 : AddressPlaceholders::workerResidence(),
                     residence ? 1 : 4);
    showActive(&form);
    QVERIFY(entries(form.block.province).contains(QStringLiteral("MI")));

    // Numbers typed before the comune is chosen are replaced by the bare prefix.
    for (QLineEdit* phone : std::as_const(form.block.prefixFields)) {
        typeAtFocus(phone, QStringLiteral("0612345678"));
    }
    typeAtFocus(form.block.province, province);
    // The type-ahead's choice of the province already lists its comuni; Enter lists them again.
    QVERIFY(form.block.comune->count() > 0);
    pressKey(Qt::Key_Return);
    QCOMPARE(form.block.province->currentText(), province.toUpper());

    typeAtFocus(form.block.comune, comune);
    pressKey(Qt::Key_Return);
    QCOMPARE(form.block.comune->currentText(), comune.toUpper());
    // Choosing the comune sets the postal code and every prefix field, replacing the number typed
    // earlier. It fills the street list without choosing a street.
    QCOMPARE(form.block.postalCode->text(), postalCode);
    for (QLineEdit* phone : std::as_const(form.block.prefixFields)) {
        QCOMPARE(phone->text(), prefix);
    }
    QCOMPARE(form.block.street->count(), streets);
    QCOMPARE(form.block.street->currentText(), QString());
    // No row, not even one without values, may raise a prompt.
    QVERIFY(prompts_->seen().isEmpty());
}

void LookupAddressTest::aCityListsItsStreetsAndAStreetSetsItsPostalCode() {
    AddressForm form(AddressPlaceholders::clientSeat());
    showActive(&form);
    typeAtFocus(form.block.province, QStringLiteral("MI"));
    // Tab out of the province moves to the comune. Leaving the comune with Tab then gives the
    // generic postal code 20100 and the four imported streets in the order shown.
    pressKey(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form.block.comune);
    QTest::keyClicks(form.block.comune, QStringLiteral("MILANO"));
    pressKey(Qt::Key_Tab);
    QCOMPARE(form.block.postalCode->text(), QStringLiteral("20100"));
    QCOMPARE(entries(form.block.street),
             QStringList({QStringLiteral("CORSO BUENOS AIRES"), QStringLiteral("VIA ALESSANDRO MANZONI"),
                          QStringLiteral("VIA DELL'ORSO"), QStringLiteral("VIA SENZA CODICE")}));

    // The type-ahead's choice counts as a click: the street's own code replaces the generic one.
    QCOMPARE(QApplication::focusWidget(), form.block.street);
    // Typing via d completes to VIA DELL'ORSO, the first entry beginning that way, since VIA
    // ALESSANDRO MANZONI does not. Its own code 20121 then replaces 20100.
    QTest::keyClicks(form.block.street, QStringLiteral("via d"));
    QCOMPARE(form.block.street->currentText(), QStringLiteral("VIA DELL'ORSO"));
    QCOMPARE(form.block.postalCode->text(), QStringLiteral("20121"));
    // The arrow key moves to the next entry, a street without a code: the block's placeholder.
    pressKey(Qt::Key_Down);
    QCOMPARE(form.block.street->currentText(), QStringLiteral("VIA SENZA CODICE"));
    QCOMPARE(form.block.postalCode->text(), QStringLiteral("?????"));
    // A click on an entry of the open list.
    form.block.street->showPopup();
    QAbstractItemView* list = form.block.street->view();
    QTRY_VERIFY(list->isVisible());
    // Row 1 of the open list is VIA ALESSANDRO MANZONI. The click lands at the centre of its
    // rectangle in the viewport, and focus stays in the street box after the list closes.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(1, 0)).center());
    QTRY_VERIFY(!list->isVisible());
    QCOMPARE(form.block.street->currentText(), QStringLiteral("VIA ALESSANDRO MANZONI"));
    QCOMPARE(form.block.postalCode->text(), QStringLiteral("20121"));
    QCOMPARE(QApplication::focusWidget(), form.block.street);

    // Re-choosing the province keeps the comune, one of its own, and leaves street and postal code alone.
    typeAtFocus(form.block.province, QStringLiteral("MI"));
    pressKey(Qt::Key_Return);
    // MILANO belongs to MI, so it is kept without a mark, and street and postal code are not reset
    // to the generic 20100.
    QCOMPARE(form.block.comune->currentText(), QStringLiteral("MILANO"));
    QCOMPARE(util::FieldMark::reason(form.block.comune), QString());
    QCOMPARE(form.block.street->currentText(), QStringLiteral("VIA ALESSANDRO MANZONI"));
    QCOMPARE(form.block.postalCode->text(), QStringLiteral("20121"));

    // A comune outside the cities empties the street list; the street box takes free text.
    form.block.comune->clearEditText();
    typeAtFocus(form.block.comune, QStringLiteral("ABBIATEGRASSO"));
    pressKey(Qt::Key_Return);
    QCOMPARE(form.block.street->count(), 0);
    QCOMPARE(form.block.street->currentText(), QStringLiteral("VIA ALESSANDRO MANZONI"));  // kept, for correction
    // The comune's own code 20081 replaces the street's 20121 even though the street text is kept.
    QCOMPARE(form.block.postalCode->text(), QStringLiteral("20081"));
    form.block.street->clearEditText();
    typeAtFocus(form.block.street, QStringLiteral("VIA DEI MULINI 4"));
    // With no list to match, Enter and Tab keep the typed street, and the postal code stays that
    // of the comune.
    pressKey(Qt::Key_Return);
    pressKey(Qt::Key_Tab);
    QCOMPARE(form.block.street->currentText(), QStringLiteral("VIA DEI MULINI 4"));
    QCOMPARE(form.block.postalCode->text(), QStringLiteral("20081"));
    QVERIFY(prompts_->seen().isEmpty());
}

void LookupAddressTest::aLoadedComuneIsUnknownUntilItsProvinceIsChosen() {
    AddressForm form(AddressPlaceholders::clientSeat());
    showActive(&form);
    // A record loaded into the window sets the texts, not the lists.
    form.block.province->setEditText(QStringLiteral("MI"));
    form.block.comune->setEditText(QStringLiteral("MILANO"));
    form.block.street->setEditText(QStringLiteral("VIA DELL'ORSO"));
    form.block.postalCode->setText(QStringLiteral("20121"));
    form.block.prefixFields.at(0)->setText(QStringLiteral("02 5550123"));

    form.block.comune->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), form.block.comune);
    // With the comune list still empty, Enter cannot find MILANO. The box is marked Comune
    // Inesistente and every loaded value stays as it was.
    pressKey(Qt::Key_Return);
    QCOMPARE(util::FieldMark::reason(form.block.comune), QStringLiteral("Comune Inesistente"));
    QCOMPARE(form.block.comune->currentText(), QStringLiteral("MILANO"));
    QCOMPARE(form.block.street->currentText(), QStringLiteral("VIA DELL'ORSO"));
    QCOMPARE(form.block.postalCode->text(), QStringLiteral("20121"));
    QCOMPARE(form.block.prefixFields.at(0)->text(), QStringLiteral("02 5550123"));

    // Choosing the province fills the list; then the same comune is found.
    form.block.province->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), form.block.province);
    // Tab out of the province fills the comune list without clearing the loaded MILANO.
    pressKey(Qt::Key_Tab);
    QCOMPARE(form.block.comune->currentText(), QStringLiteral("MILANO"));  // kept
    // Now found, the comune puts the generic 20100 over the loaded 20121, clears the mark and cuts
    // the loaded phone number back to its prefix 02.
    pressKey(Qt::Key_Return);
    QCOMPARE(form.block.postalCode->text(), QStringLiteral("20100"));
    QCOMPARE(util::FieldMark::reason(form.block.comune), QString());
    QCOMPARE(form.block.prefixFields.at(0)->text(), QStringLiteral("02"));

    // A text that no comune of the province begins with: marked, kept, and Tab moves on.
    form.block.comune->clearEditText();
    typeAtFocus(form.block.comune, QStringLiteral("X"));
    pressKey(Qt::Key_Tab);
    QCOMPARE(util::FieldMark::reason(form.block.comune), QStringLiteral("Comune Inesistente"));
    QCOMPARE(form.block.comune->currentText(), QStringLiteral("X"));
    QCOMPARE(form.block.street->currentText(), QStringLiteral("VIA DELL'ORSO"));
    QCOMPARE(QApplication::focusWidget(), form.block.street);
    // The postal code keeps the value of the last comune that was found.
    QCOMPARE(form.block.postalCode->text(), QStringLiteral("20100"));

    // An empty comune is simply empty: no mark.
    form.block.comune->clearEditText();
    focusOn(form.block.comune);
    pressKey(Qt::Key_Tab);
    QCOMPARE(util::FieldMark::reason(form.block.comune), QString());
    QCOMPARE(form.block.street->currentText(), QStringLiteral("VIA DELL'ORSO"));
    QVERIFY(prompts_->seen().isEmpty());
}

void LookupAddressTest::aPlaceOfBirthIsOnlyChecked() {
    // The worker's place of birth: a province and a comune box, nothing to fill.
    QWidget form;
    auto* layout = new QFormLayout(&form);
    // Only province and comune are given to the lookup; this block sets no postal code, street or
    // prefix field.
    AddressBlock birth;
    birth.province = new QComboBox(&form);
    birth.comune = new QComboBox(&form);
    for (QComboBox* box : {birth.province, birth.comune}) {
        box->setEditable(true);
        layout->addRow(box);
    }
    AddressLookup lookup(birth, &form);
    lookup.loadProvinces();
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));

    typeAtFocus(birth.province, QStringLiteral("FC"));
    pressKey(Qt::Key_Tab);
    QTest::keyClicks(birth.comune, QStringLiteral("FORLI'"));
    // FORLI', with its apostrophe, is found in FC and kept.
    pressKey(Qt::Key_Return);
    QCOMPARE(birth.comune->currentText(), QStringLiteral("FORLI'"));

    // MILANO is not a comune of FC, so Enter marks it and leaves the text for correction.
    birth.comune->setEditText(QStringLiteral("MILANO"));
    pressKey(Qt::Key_Return);
    QCOMPARE(util::FieldMark::reason(birth.comune), QStringLiteral("Comune Inesistente"));
    QCOMPARE(birth.comune->currentText(), QStringLiteral("MILANO"));
}

QTEST_MAIN(LookupAddressTest)
#include "tst_lookup_address.moc"
