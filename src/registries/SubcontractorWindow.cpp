/*
 * Builds the subcontractor registry on RegistryWindow: three tabbed pages whose fields are created
 * through form() and bound to table columns through binding(), in an order that must match the
 * table's insert and update statements. Lookups (typology, address, two bank slots) are filled
 * once in loadLists, and the trade list is refilled at each idle reset. The qualification date and
 * the historic option are not plain bound fields, so clearRecord, showRecord and setRecordEnabled
 * extend the pattern's versions to keep the date picker consistent with them. Deletion is refused
 * while a POS still names the subcontractor, and printing goes through SubcontractorPrint.
 */
#include "registries/SubcontractorWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "registries/AddressLookup.h"
#include "registries/BankLookup.h"
#include "registries/ContactFields.h"
#include "registries/LearntListBox.h"
#include "registries/LookupBoxEvents.h"
#include "registries/PrefixField.h"
#include "registries/SubcontractorPrint.h"
#include "store/DataStore.h"
#include "store/Subcontractors.h"
#include "util/LoadingProgress.h"
#include "util/Seams.h"
#include "util/widgets/DatePicker.h"
#include "util/widgets/MainEntry.h"

namespace registries {

namespace {

using util::BandSet;

// The help stem shown when the window opens or gains the focus.
const QString kHelp = QStringLiteral("AUTONOMI");

// The configuration handed to RegistryWindow. The band's command names are the same strings as the
// shortcut keys, since tools are dispatched by key.
RegistryWindow::Setup subcontractorSetup() {
    RegistryWindow::Setup setup;
    setup.objectName = QStringLiteral("Forniform");
    setup.caption = QStringLiteral("Autonomi");
    setup.helpStem = kHelp;
    setup.questionTitle = QStringLiteral("Autonomi");
    setup.bands = {{QStringLiteral("Fornitori"),
                    QStringLiteral("Fornitori Barra Principale"),
                    BandSet::Kind::ToolBar,
                    {BandSet::Tool::command(QStringLiteral("fnuovo"), QStringLiteral("Nuovo")),
                     BandSet::Tool::command(QStringLiteral("fsalva"), QStringLiteral("Salva Nuovo")),
                     BandSet::Tool::command(QStringLiteral("fsalvab"), QStringLiteral("Salva Modifiche")),
                     BandSet::Tool::command(QStringLiteral("felimina"), QStringLiteral("Elimina")),
                     BandSet::Tool::command(QStringLiteral("fstampa"), QStringLiteral("Stampa")),
                     BandSet::Tool::command(QStringLiteral("fuscita"), QStringLiteral("Esci"))}}};
    // Positional: each string fills the next member of ToolKeys, so reordering them reassigns
    // shortcuts. Here fstampa comes before felimina, unlike in the band.
    setup.keys = {QStringLiteral("Fornitori"), QStringLiteral("fnuovo"),  QStringLiteral("fsalva"),
                  QStringLiteral("fsalvab"),   QStringLiteral("fstampa"), QStringLiteral("felimina"),
                  QStringLiteral("fuscita")};
    // Pointers to the ProgramState members this window keeps up to date: its own open flag, the
    // record a list hands over, and the open flag of the list "Form11" that reloads when this
    // window closes.
    setup.shared = {&util::ProgramState::subcontractorWindowOpen, &util::ProgramState::subcontractorToOpen,
                    &util::ProgramState::subcontractorListOpen, QStringLiteral("Form11")};
    // Insert and update take the name first, then the bound fields in the order they were added,
    // so the order of binding calls across the page builders is part of this table's contract.
    setup.table = &store::Subcontractors::table();
    // Copied into the hidden key field "Cod_For" that the constructor adds.
    setup.keyColumn = QStringLiteral("cod_For");
    return setup;
}

// A missing, null or zero value is false; any other integer counts as true, so the -1 the tick
// boxes write and a stored 1 both read as ticked. Text that does not convert to a number gives 0,
// so it reads as false.
bool isTrue(const QVariant& value) {
    return value.isValid() && !value.isNull() && value.toLongLong() != 0;
}

// Both option buttons may be off: a record saved with neither chosen.
void uncheck(QRadioButton* button) {
    // A checked auto-exclusive radio button ignores setChecked(false), so exclusivity is switched
    // off around the uncheck and then restored.
    button->setAutoExclusive(false);
    button->setChecked(false);
    button->setAutoExclusive(true);
}

}  // namespace

// The pages are built first because they create the fields and their bindings. The tabs are added
// in this order, so the general page's columns come before the information page's, then the bank
// slots'. open() must stay last, once every field exists.
SubcontractorWindow::SubcontractorWindow(QWidget* parent)
    : RegistryWindow(subcontractorSetup(), parent), tabs_(new QTabWidget(this)) {
    tabs_->setObjectName(QStringLiteral("SSTab1"));
    tabs_->addTab(buildGeneralPage(), QStringLiteral("Generale"));
    tabs_->addTab(buildInformationPage(), QStringLiteral("Informazioni Aggiuntive"));
    tabs_->addTab(buildBankPage(), QStringLiteral("Dati Bancari"));
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(tabs_);
    setCentralWidget(central);
    addKeyField(QStringLiteral("Cod_For"));
    // typologyBox() is set by buildGeneralPage, so this line needs that page built first; before
    // then the box is the null default.
    setTabOrder(nameBox(), typologyBox()->box());
    open();
}

// Lays out the name, typology, trade and tax fields, then the seat frame with address and
// contacts, and binds them from typology to CAP and then the contact fields.
QWidget* SubcontractorWindow::buildGeneralPage() {
    RegistryForm& f = form();
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    grid->setVerticalSpacing(2);
    grid->setHorizontalSpacing(10);

    auto* nameCaption = new QLabel(QStringLiteral("Ragione Sociale / Cognome Nome"), page);
    nameCaption->setBuddy(nameBox());
    // The name box is owned by RegistryWindow and only placed here, spanning two columns of row 0.
    RegistryForm::addField(grid, nameCaption, nameBox(), 0, 0, 2);
    QComboBox* typology = f.dropDown(QStringLiteral("Tipologia"));
    RegistryForm::addField(grid, f.label(QStringLiteral("Tipologia"), typology), typology, 1, 0);
    trade_ = f.dropDown(QStringLiteral("Qualifica"), true);
    LookupBoxEvents::of(trade_);  // type-ahead on the trades already used
    RegistryForm::addField(grid, f.label(QStringLiteral("Qualifica"), trade_), trade_, 1, 1);
    QLineEdit* taxCode = f.text(QStringLiteral("cf"), true);
    QLineEdit* vatNumber = f.text(QStringLiteral("piva"), true);
    RegistryForm::addField(grid, f.label(QStringLiteral("Codice Fiscale"), taxCode), taxCode, 2, 0);
    RegistryForm::addField(grid, f.label(QStringLiteral("Partita IVA"), vatNumber), vatNumber, 2, 1);

    QGroupBox* seat = f.frame(QStringLiteral("Sede Legale/ Residenza Anagrafica"), QStringLiteral("Frame1"));
    auto* seatGrid = new QGridLayout(seat);
    seatGrid->setVerticalSpacing(2);
    seatGrid->setHorizontalSpacing(10);
    QComboBox* province = f.dropDown(QStringLiteral("provincia"));
    QComboBox* comune = f.dropDown(QStringLiteral("Comune"));
    QComboBox* street = f.dropDown(QStringLiteral("Indirizzo"));
    QLineEdit* postalCode = f.text(QStringLiteral("cap"));
    postalCode->setMaximumWidth(90);
    province->setMaximumWidth(90);
    RegistryForm::addField(seatGrid, f.label(QStringLiteral("Provincia"), province), province, 0, 0);
    RegistryForm::addField(seatGrid, f.label(QStringLiteral("Comune"), comune), comune, 0, 1, 2);
    RegistryForm::addField(seatGrid, f.label(QStringLiteral("Indirizzo"), street), street, 1, 0, 2);
    RegistryForm::addField(seatGrid, f.label(QStringLiteral("C.A.P."), postalCode), postalCode, 1, 2);
    const ContactFields contacts = ContactFields::make(f);
    RegistryForm::addField(seatGrid, f.label(QStringLiteral("Telefono"), contacts.phone1), contacts.phone1, 2, 0);
    RegistryForm::addField(seatGrid, f.label(QStringLiteral("Secondo Telefono"), contacts.phone2), contacts.phone2, 2,
                           1);
    RegistryForm::addField(seatGrid, f.label(QStringLiteral("FAX"), contacts.fax1), contacts.fax1, 3, 0);
    RegistryForm::addField(seatGrid, f.label(QStringLiteral("Secondo FAX"), contacts.fax2), contacts.fax2, 3, 1);
    RegistryForm::addField(seatGrid, f.label(QStringLiteral("Email"), contacts.mail1), contacts.mail1, 4, 0);
    RegistryForm::addField(seatGrid, f.label(QStringLiteral("Email secondaria"), contacts.mail2), contacts.mail2, 4, 1,
                           2);
    RegistryForm::addField(seatGrid, f.label(QStringLiteral("Sito WEB"), contacts.web), contacts.web, 5, 0, 3);
    seatGrid->setColumnStretch(0, 1);
    seatGrid->setColumnStretch(1, 1);
    grid->addWidget(seat, 6, 0, 1, 2);
    grid->setRowStretch(7, 1);

    // The typology dropdown is wrapped in a LearntListBox, which loadLists fills; the header notes
    // that save writes the typology typed for the record.
    setTypologyBox(new LearntListBox(typology, LearntListBox::List::Typologies, this));
    // AddressLookup drives province, comune, street and postal code together, and also gets the
    // contacts' prefix fields.
    address_ = new AddressLookup(
        {province, comune, street, postalCode, contacts.prefixFields(), AddressPlaceholders::subcontractorSeat()},
        this);

    // Binding order here fixes the first columns of insert and update after the name; adding a
    // field in the middle shifts every later value.
    RecordBinding& b = binding();
    b.add(typology, QStringLiteral("COD_TIPOLOGIA"));
    b.add(trade_, QStringLiteral("qualifica"));
    b.add(taxCode, QStringLiteral("COD_FISCALE"));
    b.add(vatNumber, QStringLiteral("PART_IVA"));
    b.add(province, QStringLiteral("COD_PROVINCIA"));
    b.add(comune, QStringLiteral("COD_COMUNE"));
    b.add(street, QStringLiteral("VIA"));
    b.add(postalCode, QStringLiteral("CAP"));
    contacts.bind(b);
    return page;
}

// Adds a check box to the form and to ticks_, so clearRecord can untick it, and binds it to a
// column: checked writes -1, unchecked 0, and any isTrue value ticks it when shown. Its calls bind
// A, B and C, in that order.
QCheckBox* SubcontractorWindow::tickBox(const QString& objectName, const QString& caption, const QString& column) {
    auto* box = new QCheckBox(caption, this);
    box->setObjectName(objectName);
    box->setAccessibleName(caption);
    form().add(box);
    ticks_.append(box);
    binding().addValue(
        column, [box] { return box->isChecked() ? -1 : 0; },
        [box](const QVariant& value) { box->setChecked(isTrue(value)); });
    return box;
}

// Builds the qualification options, date, merit class, index, notes and the three tick boxes, then
// binds storico and LaData last, after A, B and C.
QWidget* SubcontractorWindow::buildInformationPage() {
    RegistryForm& f = form();
    RecordBinding& b = binding();
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    grid->setVerticalSpacing(2);
    grid->setHorizontalSpacing(10);

    // Both buttons share the page as parent, so auto-exclusivity groups them. Both start
    // unchecked, and a record may be saved with neither chosen.
    dated_ = new QRadioButton(QStringLiteral("Data Qualifica"), page);
    dated_->setObjectName(QStringLiteral("Optionbutton1"));
    historic_ = new QRadioButton(QStringLiteral("Storico"), page);
    historic_->setObjectName(QStringLiteral("Optionbutton2"));
    date_ = new util::DatePicker(page);
    date_->setObjectName(QStringLiteral("DTPicker1"));
    date_->setAccessibleName(QStringLiteral("Data Qualifica"));
    f.add(dated_);
    f.add(historic_);
    f.add(date_);
    // clicked, not toggled: setChecked from showRecord does not emit clicked, so loading a record
    // keeps its stored date instead of resetting it to today.
    connect(dated_, &QRadioButton::clicked, this, &SubcontractorWindow::qualificationDateChosen);
    connect(historic_, &QRadioButton::clicked, this, &SubcontractorWindow::historicChosen);
    grid->addWidget(dated_, 0, 0);
    grid->addWidget(date_, 0, 1);
    grid->addWidget(historic_, 1, 0);

    // Bound in the order of the statements' columns: CLASSE, INDICE, NOTE, then A, B, C.
    QLineEdit* meritClass = f.text(QStringLiteral("classe"));
    QLineEdit* index = f.text(QStringLiteral("indice"));
    auto* notes = new QPlainTextEdit(page);
    notes->setObjectName(QStringLiteral("note"));
    notes->setTabChangesFocus(true);
    notes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    f.add(notes);
    b.add(meritClass, QStringLiteral("CLASSE"));
    b.add(index, QStringLiteral("INDICE"));
    b.add(
        QStringLiteral("NOTE"), [notes] { return notes->toPlainText(); },
        [notes](const QString& text) { notes->setPlainText(text); });
    RegistryForm::addField(grid, f.label(QStringLiteral("Classe di Merito"), meritClass), meritClass, 2, 0);
    RegistryForm::addField(grid, f.label(QStringLiteral("Indice IQF"), index), index, 2, 1);
    auto* marks = new QHBoxLayout();
    marks->addWidget(tickBox(QStringLiteral("Checkmb"), QStringLiteral("MP"), QStringLiteral("A")));
    marks->addWidget(tickBox(QStringLiteral("Checkse"), QStringLiteral("SE"), QStringLiteral("B")));
    marks->addWidget(tickBox(QStringLiteral("Checksb"), QStringLiteral("SB"), QStringLiteral("C")));
    marks->addStretch(1);
    grid->addLayout(marks, 6, 0, 1, 2);
    RegistryForm::addField(grid, f.label(QStringLiteral("Note:"), notes), notes, 4, 0, 2);
    grid->setRowStretch(9, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);

    // A, B, C were bound by the tick boxes above, in this order.
    b.addValue(
        QStringLiteral("storico"), [this] { return historic_->isChecked() ? -1 : 0; },
        [](const QVariant&) { /* shown with the date, in showRecord */ });
    // A historic record stores a null date; otherwise the picker's stored value. Example: historic
    // checked gives storico -1 and LaData null; dated with a date gives storico 0 and that date.
    b.addValue(
        QStringLiteral("LaData"), [this] { return historic_->isChecked() ? QVariant() : date_->storedValue(); },
        [this](const QVariant& value) { date_->showStored(value); });
    return page;
}

// Two bank slots, index 0 then 1, so all the columns with suffix 0 are bound before those with
// suffix 1.
QWidget* SubcontractorWindow::buildBankPage() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(buildBankSlot(0));
    layout->addWidget(buildBankSlot(1));
    layout->addStretch(1);
    return page;
}

// Builds one bank frame with its BankLookup and binds its eight columns with the index as suffix
// (ABI0 to PROV_B0, or ABI1 to PROV_B1).
QGroupBox* SubcontractorWindow::buildBankSlot(int index) {
    RegistryForm& f = form();
    // Object names differ by slot: index 0 gives stem plus "(0)", as in "ComboAbi(0)"; index 1
    // gives stem plus "1", as in "ComboAbi1".
    const auto name = [index](const char* stem) {
        return QLatin1String(stem) + (index == 0 ? QStringLiteral("(0)") : QStringLiteral("1"));
    };
    QGroupBox* frame =
        f.frame(index == 0 ? QStringLiteral("Primo Conto Corrente") : QStringLiteral("Secondo Conto Corrente"),
                QStringLiteral("FrameBanca%1").arg(index));
    auto* grid = new QGridLayout(frame);
    grid->setVerticalSpacing(2);
    grid->setHorizontalSpacing(10);
    BankSlot slot;
    slot.index = index;
    slot.abi = f.dropDown(name("ComboAbi"));
    slot.cab = f.dropDown(name("ComboCab"));
    slot.account = f.text(name("ContoBanca"));
    slot.bankName = f.text(name("Banca"));
    slot.branch = f.text(name("SportelloBanca"));
    slot.comune = f.text(name("ComuneBanca"));
    slot.postalCode = f.text(name("CapBanca"));
    slot.province = f.text(name("ProvinciaBanca"));
    const QString accountCaption = index == 0 ? QStringLiteral("Numero Conto ") : QStringLiteral("NumeroConto ");
    RegistryForm::addField(grid, f.label(QStringLiteral("ABI"), slot.abi), slot.abi, 0, 0, 2);
    RegistryForm::addField(grid, f.label(QStringLiteral("CAB"), slot.cab), slot.cab, 0, 2, 2);
    RegistryForm::addField(grid, f.label(accountCaption, slot.account), slot.account, 0, 4, 2);
    RegistryForm::addField(grid, f.label(QStringLiteral("Banca"), slot.bankName), slot.bankName, 1, 0, 4);
    RegistryForm::addField(grid, f.label(QStringLiteral("Sportello"), slot.branch), slot.branch, 1, 4, 2);
    RegistryForm::addField(grid, f.label(QStringLiteral("Comune"), slot.comune), slot.comune, 2, 0, 4);
    RegistryForm::addField(grid, f.label(QStringLiteral("C.A.P."), slot.postalCode), slot.postalCode, 2, 4);
    RegistryForm::addField(grid, f.label(QStringLiteral("Provincia"), slot.province), slot.province, 2, 5);
    // Six equal columns, so the spans above (two, four, one) line up.
    for (int column = 0; column < 6; ++column) {
        grid->setColumnStretch(column, 1);
    }
    // Kept in banks_ so loadLists can give every slot the same ABI list.
    banks_.append(new BankLookup(BankVariant::Subcontractor, slot, this));

    const QString n = QString::number(index);
    RecordBinding& b = binding();
    b.add(slot.abi, QStringLiteral("ABI") + n);
    b.add(slot.cab, QStringLiteral("CAB") + n);
    b.add(slot.account, QStringLiteral("NUM_CONTO") + n);
    b.add(slot.bankName, QStringLiteral("BANCA") + n);
    b.add(slot.branch, QStringLiteral("SPORTELLO") + n);
    b.add(slot.comune, QStringLiteral("COMUNE_B") + n);
    b.add(slot.postalCode, QStringLiteral("CAP_B") + n);
    b.add(slot.province, QStringLiteral("PROV_B") + n);
    return frame;
}

// Store failures here are not caught; they propagate as store::DatabaseError to whatever runs the
// loading. Provinces report progress step by step, and the ABI list is read once and shared by
// both slots.
void SubcontractorWindow::loadLists() {
    typologyBox()->load();
    address_->setProvinces(AddressLookup::readProvinces(),
                           [](int added, int total) { util::loadingProgress::step(added, total); });
    const QStringList abiCodes = BankLookup::readAbiList(BankVariant::Subcontractor);
    for (BankLookup* bank : banks_) {
        bank->setAbiList(abiCodes);
    }
}

// Called at each idle reset, so a trade typed in a record saved since then appears in the list. On
// a store failure the error is shown and the list is filled with no trades.
void SubcontractorWindow::loadTrades() {
    QStringList trades;
    try {
        trades = store::Subcontractors::trades(store::DataStore::work());
    } catch (const store::DatabaseError& error) {
        reportError(error);
    }
    fillLookupList(trade_, trades);
}

// Returns to the first tab and refreshes the trades before the pattern's reset.
void SubcontractorWindow::resetIdle() {
    tabs_->setCurrentIndex(0);
    loadTrades();
    RegistryWindow::resetIdle();
}

// The options are cleared with uncheck because exclusive buttons cannot be turned off directly;
// the tick boxes are cleared through ticks_.
void SubcontractorWindow::clearRecord() {
    RegistryWindow::clearRecord();
    uncheck(dated_);
    uncheck(historic_);
    for (QCheckBox* box : ticks_) {
        box->setChecked(false);
    }
    // Idle: today's date, disabled with the other fields; a new record starts without a date.
    if (mode() == Mode::Idle) {
        date_->setDateOrEmpty(QDate::currentDate());
    }
}

// The base shows the bound values first, including LaData through the picker. Then a true storico
// checks historic and empties the date, otherwise a non-blank LaData checks dated. Example:
// storico -1 gives historic; storico 0 with a date gives dated.
void SubcontractorWindow::showRecord(const store::DbRow& row) {
    RegistryWindow::showRecord(row);
    if (isTrue(row.value(QStringLiteral("storico")))) {
        historic_->setChecked(true);
        date_->setDateOrEmpty(QDate());
    } else if (!row.isNull(QStringLiteral("LaData")) && !row.text(QStringLiteral("LaData")).trimmed().isEmpty()) {
        dated_->setChecked(true);
    }
}

void SubcontractorWindow::setRecordEnabled(bool enabled) {
    RegistryWindow::setRecordEnabled(enabled);
    // The date stays disabled while historic is checked, so enabling the record does not reopen
    // it.
    date_->setEnabled(enabled && !historic_->isChecked());
}

// Choosing the date option by click enables the picker and resets it to today, replacing any date
// shown.
void SubcontractorWindow::qualificationDateChosen() {
    date_->setEnabled(true);
    date_->setDateOrEmpty(QDate::currentDate());
}

// Choosing historic empties and disables the date; the LaData binding also writes null while
// historic is checked.
void SubcontractorWindow::historicChosen() {
    date_->setDateOrEmpty(QDate());
    date_->setEnabled(false);
}

// Replaces the pattern's Esci, so no silent save runs before closing.
void SubcontractorWindow::exitWindow() {
    // Esci only closes: the closing question asks about unsaved data.
    closeWindow();
}

// Yes starts a new record with this name, as RegistryWindow does for accepted unknown names.
bool SubcontractorWindow::unknownNameAccepted(const QString& name) {
    return util::Seams::prompts().question(QStringLiteral("Autonomo Inesistente"),
                                           QStringLiteral("Inserire il nuovo autonomo ") + name + QStringLiteral("?"),
                                           util::Prompts::Icon::Information);
}

// Uses the name box text, which is the name of the record shown.
QString SubcontractorWindow::deleteQuestion() const {
    return QStringLiteral("Eliminare l'autonomo ") + nameBox()->currentText() + QStringLiteral("?");
}

// Returns a warning while any POS code lists this name, e.g. codes 12 and 15 give "...nei POS 12,
// 15 e non può...". A store failure returns its message, which also blocks the deletion.
QString SubcontractorWindow::deleteRefusal() const {
    // A POS names its self-employed by name: deleting one would take him out of the printed POS.
    QStringList codes;
    try {
        codes = store::Subcontractors::posCodesOf(store::DataStore::work(), nameBox()->currentText());
    } catch (const store::DatabaseError& error) {
        return error.message();
    }
    return codes.isEmpty() ? QString()
                           : QStringLiteral("L'Autonomo è inserito nei POS %1 e non può essere eliminato.")
                                 .arg(codes.join(QStringLiteral(", ")));
}

void SubcontractorWindow::print() {
    // Prints by the name box text as it stands.
    SubcontractorPrint::print(nameBox()->currentText(), this);
}

}  // namespace registries
