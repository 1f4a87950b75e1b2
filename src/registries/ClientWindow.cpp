/*
 * Builds the client registry window on top of RegistryWindow: clientSetup hands the base class its
 * toolbar, keys, shared program state and the clients table keyed by COD_CLI, and the constructor
 * adds two tab pages before calling open(). The general page lays out identity, seat and contact
 * fields; the bank page holds two slots, each run by its own BankLookup. Every field is registered
 * with the RecordBinding under its column, and the base class reads and writes records through
 * those bindings. loadLists fills the typology, province and ABI lists, and the current tab sets
 * the help text and the shared clientTab.
 */
#include "registries/ClientWindow.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

#include "registries/AddressLookup.h"
#include "registries/BankLookup.h"
#include "registries/ClientPrint.h"
#include "registries/ContactFields.h"
#include "registries/LearntListBox.h"
#include "registries/ListReloadRequests.h"
#include "registries/PrefixField.h"
#include "store/Clients.h"
#include "util/LoadingProgress.h"
#include "util/Seams.h"

namespace registries {

namespace {

using util::BandSet;

// Help stems by page: tabChanged shows the first for page 0 and the second for any other page.
const QString kGeneralHelp = QStringLiteral("COMMITTENTI1");
const QString kBankHelp = QStringLiteral("COMMITTENTI2");

RegistryWindow::Setup clientSetup() {
    RegistryWindow::Setup setup;
    setup.objectName = ListReloadRequests::kClients;
    setup.caption = QStringLiteral("Committenti");
    setup.helpStem = kGeneralHelp;
    setup.questionTitle = QStringLiteral("Committenti");
    // One toolbar band; its six tool keys follow the band's own key in setup.keys.
    setup.bands = {{QStringLiteral("Clienti"),
                    QStringLiteral("Committenti Barra Principale"),
                    BandSet::Kind::ToolBar,
                    {BandSet::Tool::command(QStringLiteral("cnuovo"), QStringLiteral("Nuovo")),
                     BandSet::Tool::command(QStringLiteral("csalva"), QStringLiteral("Salva Nuovo")),
                     BandSet::Tool::command(QStringLiteral("csalvab"), QStringLiteral("Salva Modifiche")),
                     BandSet::Tool::command(QStringLiteral("cstampa"), QStringLiteral("Stampa")),
                     BandSet::Tool::command(QStringLiteral("celimina"), QStringLiteral("Elimina")),
                     BandSet::Tool::command(QStringLiteral("cuscita"), QStringLiteral("Esci"))}}};
    setup.keys = {QStringLiteral("Clienti"), QStringLiteral("cnuovo"),  QStringLiteral("csalva"),
                  QStringLiteral("csalvab"), QStringLiteral("cstampa"), QStringLiteral("celimina"),
                  QStringLiteral("cuscita")};
    // Member pointers, not values, so the base class reaches these fields of the shared
    // util::ProgramState instance itself.
    setup.shared = {&util::ProgramState::clientWindowOpen, &util::ProgramState::clientToOpen,
                    &util::ProgramState::clientListOpen, QStringLiteral("Form14")};
    setup.table = &store::Clients::table();
    setup.keyColumn = QStringLiteral("COD_CLI");
    return setup;
}

}  // namespace

ClientWindow::ClientWindow(QWidget* parent) : RegistryWindow(clientSetup(), parent), tabs_(new QTabWidget(this)) {
    tabs_->setObjectName(QStringLiteral("SSTab1"));
    // The order of addTab fixes the indexes tabChanged and modeChanged use: 0 is "Generale", any
    // other index the bank page.
    tabs_->addTab(buildGeneralPage(), QStringLiteral("Generale"));
    tabs_->addTab(buildBankPage(), QStringLiteral("Dati Bancari"));
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(tabs_);
    setCentralWidget(central);
    addKeyField(QStringLiteral("Cod_cli"));
    // Connected only after the pages are added, so the first addTab, which makes page 0 current,
    // never reaches tabChanged.
    connect(tabs_, &QTabWidget::currentChanged, this, &ClientWindow::tabChanged);
    // From the name box the keyboard goes on through the fields, not to the tabs.
    setTabOrder(nameBox(), typologyBox()->box());
    // Set by hand because the connection above reports only later changes; open() comes last, once
    // pages, bank lookups and bindings all exist.
    util::ProgramState::instance().clientTab = 0;
    open();
}

QWidget* ClientWindow::buildGeneralPage() {
    RegistryForm& f = form();
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    grid->setVerticalSpacing(2);
    grid->setHorizontalSpacing(10);

    auto* nameCaption = new QLabel(QStringLiteral("Ragione Sociale / Cognome Nome"), page);
    nameCaption->setBuddy(nameBox());
    RegistryForm::addField(grid, nameCaption, nameBox(), 0, 0, 2);
    QComboBox* typology = f.dropDown(QStringLiteral("Tipologia"));
    RegistryForm::addField(grid, f.label(QStringLiteral("Tipologia"), typology), typology, 1, 0, 2);
    QLineEdit* taxCode = f.text(QStringLiteral("cf"));
    QLineEdit* vatNumber = f.text(QStringLiteral("piva"));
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
    // Row 7 takes the spare height, keeping the fields at the top of the page.
    grid->setRowStretch(7, 1);

    // Registers the typology helper with the base class; the constructor's setTabOrder and
    // loadLists both reach it through typologyBox().
    setTypologyBox(new LearntListBox(typology, LearntListBox::List::Typologies, this));
    // The lookup gets the seat's province, comune, street and postal code boxes plus the four
    // telephone and fax fields whose prefixes follow the chosen comune.
    address_ = new AddressLookup(
        {province, comune, street, postalCode, contacts.prefixFields(), AddressPlaceholders::clientSeat()}, this);

    // Seat columns; the contact fields add theirs through contacts.bind.
    RecordBinding& b = binding();
    b.add(typology, QStringLiteral("COD_TIPOLOGIA"));
    b.add(taxCode, QStringLiteral("COD_FISCALE"));
    b.add(vatNumber, QStringLiteral("PART_IVA"));
    b.add(province, QStringLiteral("COD_PROVINCIA"));
    b.add(comune, QStringLiteral("COD_COMUNE"));
    b.add(street, QStringLiteral("VIA"));
    b.add(postalCode, QStringLiteral("CAP"));
    contacts.bind(b);
    return page;
}

QWidget* ClientWindow::buildBankPage() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    // Slots must be built in index order: each appends its BankLookup to banks_, and bindBankSlot
    // finds it with banks_.at(index).
    layout->addWidget(buildBankSlot(0));
    layout->addWidget(buildBankSlot(1));
    layout->addStretch(1);
    return page;
}

QGroupBox* ClientWindow::buildBankSlot(int index) {
    RegistryForm& f = form();
    // Slot 0 keeps the names of the first control of each array, slot 1 has the suffix 1.
    const auto name = [index](const char* stem) {
        return QLatin1String(stem) + (index == 0 ? QStringLiteral("(0)") : QStringLiteral("1"));
    };
    // The frame's name carries the bare index: "FrameBanca0" or "FrameBanca1".
    QGroupBox* frame =
        f.frame(index == 0 ? QStringLiteral("Primo Conto Corrente") : QStringLiteral("Secondo Conto Corrente"),
                QStringLiteral("FrameBanca%1").arg(index));
    auto* grid = new QGridLayout(frame);
    grid->setVerticalSpacing(2);
    grid->setHorizontalSpacing(10);
    // BankLookup keeps its own copy of this struct, so every pointer must be set before the lookup
    // is made.
    BankSlot slot;
    slot.index = index;
    slot.countryCode = f.text(name("Inter"));
    slot.cin = f.text(name("Cin"));
    slot.abi = f.dropDown(name("ComboAbi"));
    slot.cab = f.dropDown(name("ComboCab"));
    slot.account = f.text(name("ContoBanca"));
    slot.bankName = f.text(name("Banca"));
    slot.branch = f.text(name("SportelloBanca"));
    slot.comune = f.text(name("ComuneBanca"));
    slot.postalCode = f.text(name("CapBanca"));
    slot.province = f.text(name("ProvinciaBanca"));
    slot.countryCode->setMaximumWidth(70);
    slot.cin->setMaximumWidth(40);

    RegistryForm::addField(grid,
                           f.label(QStringLiteral("Sigla Internazionale + 2 Cifre di Controllo"), slot.countryCode),
                           slot.countryCode, 0, 0, 3);
    RegistryForm::addField(grid, f.label(QStringLiteral("CIN"), slot.cin), slot.cin, 0, 3);
    RegistryForm::addField(grid, f.label(QStringLiteral("ABI"), slot.abi), slot.abi, 1, 0, 2);
    RegistryForm::addField(grid, f.label(QStringLiteral("CAB"), slot.cab), slot.cab, 1, 2, 2);
    RegistryForm::addField(grid, f.label(QStringLiteral("Numero Conto"), slot.account), slot.account, 1, 4, 2);
    RegistryForm::addField(grid, f.label(QStringLiteral("Banca"), slot.bankName), slot.bankName, 2, 0, 4);
    RegistryForm::addField(grid, f.label(QStringLiteral("Sportello"), slot.branch), slot.branch, 2, 4, 2);
    RegistryForm::addField(grid, f.label(QStringLiteral("Comune"), slot.comune), slot.comune, 3, 0, 4);
    RegistryForm::addField(grid, f.label(QStringLiteral("C.A.P."), slot.postalCode), slot.postalCode, 3, 4);
    RegistryForm::addField(grid, f.label(QStringLiteral("Provincia"), slot.province), slot.province, 3, 5);
    // Six equal columns, matching the spans used above, which reach column 5.
    for (int column = 0; column < 6; ++column) {
        grid->setColumnStretch(column, 1);
    }
    // Owned by the window through its parent; the binding lambdas below keep its raw pointer for
    // as long as the window lives.
    auto* lookup = new BankLookup(BankVariant::Client, slot, this);
    banks_.append(lookup);
    // Runs after the append above, which is what makes banks_.at(index) valid here.
    bindBankSlot(index, slot);
    return frame;
}

void ClientWindow::bindBankSlot(int index, const BankSlot& slot) {
    BankLookup* lookup = banks_.at(index);
    // Column suffixes use the bare index, unlike the widget names: slot 1 binds "NUM_CONTO1",
    // "BANCA1", "CAP_B1".
    const QString suffix = QString::number(index);
    RecordBinding& b = binding();
    // ABI and CAB travel inside the coordinate text; the columns ABI0, CAB0, ... are not written.
    b.add(
        QStringLiteral("NUM_CONTO") + suffix, [lookup] { return lookup->coordinateText(); },
        [lookup](const QString& text) { lookup->setCoordinateText(text); });
    b.add(slot.bankName, QStringLiteral("BANCA") + suffix);
    b.add(slot.branch, QStringLiteral("SPORTELLO") + suffix);
    b.add(slot.comune, QStringLiteral("COMUNE_B") + suffix);
    b.add(slot.postalCode, QStringLiteral("CAP_B") + suffix);
    b.add(slot.province, QStringLiteral("PROV_B") + suffix);
}

void ClientWindow::loadLists() {
    typologyBox()->load();
    // The callback reports progress as provinces are added, with the count so far and the total.
    address_->setProvinces(AddressLookup::readProvinces(),
                           [](int added, int total) { util::loadingProgress::step(added, total); });
    // Read once and shared by both slots; when the lookup database cannot be read the list is
    // empty and both ABI boxes stay empty.
    const QStringList abiCodes = BankLookup::readAbiList(BankVariant::Client);
    for (BankLookup* bank : banks_) {
        bank->setAbiList(abiCodes);
    }
}

void ClientWindow::modeChanged(Mode mode) {
    // Only the idle mode goes back to the general page; other modes keep the page in view.
    if (mode == Mode::Idle) {
        tabs_->setCurrentIndex(0);
    }
}

// Records the page in the shared program state so it is known outside this window, then switches
// the help stem.
void ClientWindow::tabChanged(int index) {
    util::ProgramState::instance().clientTab = index;
    setHelpText(index == 0 ? kGeneralHelp : kBankHelp);
}

bool ClientWindow::unknownNameAccepted(const QString& name) {
    // True, and so a new client, only when the user answers yes to the question.
    return util::Seams::prompts().question(
        QStringLiteral("Committente inesistente"),
        QStringLiteral("Inserire il nuovo committente ") + name + QStringLiteral("?"),
        util::Prompts::Icon::Information);
}

QString ClientWindow::deleteQuestion() const {
    // The "\r\n \r\n" sets a blank line between the question and the note on recovery.
    return QStringLiteral("Eliminare il committente ") + nameBox()->currentText() +
           QStringLiteral("?\r\n \r\nSarà possibile recuperare il committente tramite l'utilità di recupero!");
}

void ClientWindow::print() {
    // Prints every client whose name matches the name box's current text, through
    // ClientPrint::printNamed with this window as parent.
    ClientPrint::printNamed(nameBox()->currentText(), this);
}

}  // namespace registries
