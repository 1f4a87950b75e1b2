/*
 * The firm registry window, built on RegistryWindow. It shows the firm's fields on a general page
 * and its bank accounts on a FirmBankAccounts page, and the "Schede" tools switch between the two
 * pages. firmSetup gives RegistryWindow the bands, key tools, shared program state, table and key
 * column. Methods such as showRecord, mayInsert, mayUpdate and savedRecord call the RegistryWindow
 * versions and add firm rules to them. Through these methods the bank page always follows the firm
 * on screen: its firm key, its grid and any account still waiting to be saved. Only one firm may
 * be stored, so name lookups and inserts stop when Firms::count is above zero. The logo is stored
 * as a folder and a file name, and the image is read from disk each time a firm is loaded.
 */
#include "registries/FirmWindow.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QVBoxLayout>

#include "registries/AddressLookup.h"
#include "registries/CompanyCodeBox.h"
#include "registries/ContactFields.h"
#include "registries/FirmBankAccounts.h"
#include "registries/LearntListBox.h"
#include "registries/ListReloadRequests.h"
#include "registries/LogoBox.h"
#include "registries/PrefixField.h"
#include "registries/VatNumberDialog.h"
#include "store/DataStore.h"
#include "store/Firms.h"
#include "util/AppPaths.h"
#include "util/BlankRule.h"
#include "util/LoadingProgress.h"
#include "util/Seams.h"
#include "util/widgets/ToolShortcuts.h"

namespace registries {

namespace {

using util::BandSet;

const QString kMainBand = QStringLiteral("Azienda");
const QString kLogoBand = QStringLiteral("SubLogo");
// The two tools of this band work as page tabs, and exactly one of them is checked: the
// constructor checks the first, and showPage checks the other when it switches.
const QString kTabBand = QStringLiteral("Schede");
const QString kGeneralTool = QStringLiteral("anagrafica");
const QString kBankTool = QStringLiteral("associabanche");

// The single-firm and owner warnings use the application's name as their title, not the window
// caption.
QString applicationTitle() {
    return QCoreApplication::applicationName();
}

RegistryWindow::Setup firmSetup() {
    RegistryWindow::Setup setup;
    setup.objectName = ListReloadRequests::kFirm;
    setup.caption = QStringLiteral("Azienda");
    setup.helpStem = QStringLiteral("AZIENDA");
    setup.questionTitle = QStringLiteral("Azienda");
    // The logo band is a popup, opened by the main band's "logo" tool (Tool::opens) rather than
    // shown as a toolbar.
    setup.bands = {{kLogoBand,
                    QStringLiteral("Gestione Logo"),
                    BandSet::Kind::Popup,
                    {BandSet::Tool::command(QStringLiteral("inserisci"), QStringLiteral("Inserisci")),
                     BandSet::Tool::command(QStringLiteral("cambia"), QStringLiteral("Cambia")),
                     BandSet::Tool::command(QStringLiteral("elimina"), QStringLiteral("Elimina"))}},
                   {kMainBand,
                    QStringLiteral("Azienda Barra Principale"),
                    BandSet::Kind::ToolBar,
                    {BandSet::Tool::command(QStringLiteral("asalva"), QStringLiteral("Salva Nuovo")),
                     BandSet::Tool::command(QStringLiteral("asalvab"), QStringLiteral("Salva Modifiche")),
                     BandSet::Tool::command(QStringLiteral("aelimina"), QStringLiteral("Elimina")),
                     BandSet::Tool::opens(QStringLiteral("logo"), kLogoBand, QStringLiteral("Gestione Logo")),
                     BandSet::Tool::command(QStringLiteral("auscita"), QStringLiteral("Esci"))}},
                   {kTabBand,
                    QStringLiteral("Schede"),
                    BandSet::Kind::ToolBar,
                    {BandSet::Tool::command(kGeneralTool, QStringLiteral("Anagrafica")),
                     BandSet::Tool::command(kBankTool, QStringLiteral("Associa Banche"))}}};
    // Ties the window's standard keys to tools of the main band; the two {} entries name no tool.
    setup.keys = {kMainBand,
                  {},
                  QStringLiteral("asalva"),
                  QStringLiteral("asalvab"),
                  {},
                  QStringLiteral("aelimina"),
                  QStringLiteral("auscita")};
    // These ProgramState members are shared with the company list; refuseSecondFirm clears
    // companyToOpen.
    setup.shared = {&util::ProgramState::companyWindowOpen, &util::ProgramState::companyToOpen,
                    &util::ProgramState::companyListOpen, QStringLiteral("Form7")};
    setup.table = &store::Firms::table();
    setup.keyColumn = QStringLiteral("COD_AZIENDA");
    return setup;
}

// With a null owner the layout is later nested through addLayout; with a frame as owner it becomes
// that frame's layout.
QGridLayout* compactGrid(QWidget* owner) {
    auto* grid = new QGridLayout(owner);
    grid->setVerticalSpacing(2);
    grid->setHorizontalSpacing(10);
    return grid;
}

}  // namespace

// The bank page is created here, before open() runs at the end, so every mode change and record
// load finds it in place.
FirmWindow::FirmWindow(QWidget* parent)
    : RegistryWindow(firmSetup(), parent), pages_(new QStackedWidget(this)), bankPage_(new FirmBankAccounts(this)) {
    // askVatNumber is a callable member, so the VAT dialog can be replaced; startNewFirm asks
    // through it.
    askVatNumber = [](QWidget* owner) { return VatNumberDialog::ask(owner); };
    // The page tools sit on a line of their own, under the main band.
    insertToolBarBreak(bands()->toolBar(kTabBand));
    for (const QString& key : {kGeneralTool, kBankTool}) {
        bands()->setChecked(key, key == kGeneralTool);
    }
    util::ToolShortcuts* keys = util::ToolShortcuts::of(this);
    keys->assign(bands(), kGeneralTool, QKeySequence(Qt::CTRL | Qt::Key_1));
    keys->assign(bands(), kBankTool, QKeySequence(Qt::CTRL | Qt::Key_2));
    keys->assign(bands(), QStringLiteral("logo"), QKeySequence(Qt::CTRL | Qt::Key_L));

    // The index order matters: showPage and sizeHint expect the scrollable general page at 0 and
    // the bank page at 1.
    pages_->addWidget(RegistryForm::scrollable(buildGeneralPage(), QStringLiteral("PaginaAnagrafica")));
    pages_->addWidget(bankPage_);
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(6, 4, 6, 6);
    layout->addWidget(pages_);
    setCentralWidget(central);
    // The firm's key is registered under two column spellings.
    addKeyField(QStringLiteral("cod_Azienda"));
    addKeyField(QStringLiteral("Cod_azi"));
    // The bank page checks the owner typed on the general page, not the stored one, so an account
    // can be added right after the owner is typed.
    bankPage_->owner = [this] { return owner_->text(); };
    setTabOrder(nameBox(), codeField_);
    open();
}

// Adds room around the general page. Example: a page hint of 800×600 gives 840×710, raised to the
// minimum size when that is larger. The cast relies on page 0 being the scroll area made by
// RegistryForm::scrollable.
QSize FirmWindow::sizeHint() const {
    // Room for the whole general page when the frame has it.
    const QSize page = pages_->widget(0) ? static_cast<QScrollArea*>(pages_->widget(0))->widget()->sizeHint() : QSize();
    return QSize(page.width() + 40, page.height() + 110).expandedTo(minimumSize());
}

// Builds every field of the firm and binds each one to its column. The widget names and the column
// names differ, for example the field named codice holds COD_LAVORI, so the binding decides what
// is read and written.
QWidget* FirmWindow::buildGeneralPage() {
    RegistryForm& f = form();
    auto* page = new QWidget(this);
    auto* outer = new QVBoxLayout(page);
    outer->setSpacing(6);

    auto* top = new QHBoxLayout();
    auto* identity = compactGrid(nullptr);
    auto* nameCaption = new QLabel(QStringLiteral("Ragione Sociale / Cognome Nome"), page);
    nameCaption->setBuddy(nameBox());
    RegistryForm::addField(identity, nameCaption, nameBox(), 0, 0, 3);
    codeField_ = f.text(QStringLiteral("codice"), true);
    codeField_->setMaximumWidth(60);
    RegistryForm::addField(identity, f.label(QStringLiteral("Codice"), codeField_), codeField_, 0, 3);
    QComboBox* typology = f.dropDown(QStringLiteral("Tipologia"));
    QComboBox* sector = f.dropDown(QStringLiteral("Settore"));
    RegistryForm::addField(identity, f.label(QStringLiteral("Attività/ Tipologia"), typology), typology, 1, 0, 2);
    RegistryForm::addField(identity, f.label(QStringLiteral("Settore"), sector), sector, 1, 2, 2);
    QLineEdit* taxCode = f.text(QStringLiteral("cf"), true);
    vatField_ = f.text(QStringLiteral("piva"));
    // The VAT number comes only from askVatNumber when a new firm starts; setRecordEnabled also
    // keeps this field disabled.
    vatField_->setReadOnly(true);
    QLineEdit* year = f.text(QStringLiteral("Anno"));
    QLineEdit* istat = f.text(QStringLiteral("Istat"), true);
    RegistryForm::addField(identity, f.label(QStringLiteral("Codice Fiscale"), taxCode), taxCode, 2, 0);
    RegistryForm::addField(identity, f.label(QStringLiteral("Partita IVA"), vatField_), vatField_, 2, 1);
    RegistryForm::addField(identity, f.label(QStringLiteral("Anno Costituzione"), year), year, 2, 2);
    RegistryForm::addField(identity, f.label(QStringLiteral("Codice ISTAT - ATECO"), istat), istat, 2, 3);
    owner_ = f.text(QStringLiteral("Titolare"), true);
    QLineEdit* legalRepresentative = f.text(QStringLiteral("rapp_leg"), true);
    RegistryForm::addField(identity, f.label(QStringLiteral("Titolare"), owner_), owner_, 3, 0, 2);
    RegistryForm::addField(identity, f.label(QStringLiteral("Rapp. Legale"), legalRepresentative), legalRepresentative,
                           3, 2, 2);
    QLineEdit* rspp = f.text(QStringLiteral("RSPP"), true);
    QLineEdit* rls = f.text(QStringLiteral("Rls"), true);
    QLineEdit* doctor = f.text(QStringLiteral("Medico"), true);
    RegistryForm::addField(identity, f.label(QStringLiteral("R.S.P.P."), rspp), rspp, 4, 0);
    RegistryForm::addField(identity, f.label(QStringLiteral("R.L.S."), rls), rls, 4, 1);
    RegistryForm::addField(identity, f.label(QStringLiteral("Medico Competente"), doctor), doctor, 4, 2, 2);
    info_ = f.text(QStringLiteral("info"));
    RegistryForm::addField(
        identity, f.label(QStringLiteral("Informazioni Aggiuntive (es. di Bianchi Giovanni)"), info_), info_, 5, 0, 4);
    // The chamber-of-commerce registration that the printed POS gives with the firm's data.
    QLineEdit* registration = f.text(QStringLiteral("CCIAA"));
    registration->setPlaceholderText(QStringLiteral("es. CCIAA di Forlì-Cesena, REA FO-123456"));
    RegistryForm::addField(identity, f.label(QStringLiteral("Iscrizione CCIAA (Registro Imprese)"), registration),
                           registration, 6, 0, 4);
    for (int column = 0; column < 4; ++column) {
        identity->setColumnStretch(column, 1);
    }
    top->addLayout(identity, 1);
    logo_ = new LogoBox(page);
    top->addWidget(logo_, 0, Qt::AlignTop);
    outer->addLayout(top);

    // Builds one seat frame; the two seats differ only in the suffix of their dropdown names (""
    // and "2") and in the name of the postal field.
    const auto seat = [&f](const QString& title, const QString& suffix, const QString& postalName) {
        struct Seat {
            QGroupBox* frame;
            QComboBox* province;
            QComboBox* comune;
            QComboBox* street;
            QLineEdit* postalCode;
        };
        QGroupBox* frame = f.frame(title);
        auto* grid = compactGrid(frame);
        Seat made{frame, f.dropDown(QStringLiteral("Provincia") + suffix, true),
                  f.dropDown(QStringLiteral("Comune") + suffix, true),
                  f.dropDown(QStringLiteral("Indirizzo") + suffix, true), f.text(postalName, true)};
        made.province->setMaximumWidth(90);
        made.postalCode->setMaximumWidth(90);
        RegistryForm::addField(grid, f.label(QStringLiteral("Provincia"), made.province), made.province, 0, 0);
        RegistryForm::addField(grid, f.label(QStringLiteral("C.A.P."), made.postalCode), made.postalCode, 0, 1);
        RegistryForm::addField(grid, f.label(QStringLiteral("Comune"), made.comune), made.comune, 1, 0, 3);
        RegistryForm::addField(grid, f.label(QStringLiteral("Indirizzo"), made.street), made.street, 2, 0, 3);
        grid->setColumnStretch(2, 1);
        return made;
    };
    const auto legal = seat(QStringLiteral("Sede Legale/ Residenza Anagrafica"), QString(), QStringLiteral("cap"));
    const auto operating = seat(QStringLiteral("Sede Operativa"), QStringLiteral("2"), QStringLiteral("Cap2"));
    auto* seats = new QHBoxLayout();
    seats->addWidget(legal.frame);
    seats->addWidget(operating.frame);
    outer->addLayout(seats);

    auto* contactGrid = compactGrid(nullptr);
    const ContactFields contacts = ContactFields::make(f, true);
    RegistryForm::addField(contactGrid, f.label(QStringLiteral("Telefono Fisso"), contacts.phone1), contacts.phone1, 0,
                           0);
    RegistryForm::addField(contactGrid, f.label(QStringLiteral("Secondo Telefono"), contacts.phone2), contacts.phone2,
                           0, 1);
    RegistryForm::addField(contactGrid, f.label(QStringLiteral("FAX principale"), contacts.fax1), contacts.fax1, 0, 2);
    RegistryForm::addField(contactGrid, f.label(QStringLiteral("FAX secondario"), contacts.fax2), contacts.fax2, 0, 3);
    RegistryForm::addField(contactGrid, f.label(QStringLiteral("Email principale"), contacts.mail1), contacts.mail1, 1,
                           0);
    RegistryForm::addField(contactGrid, f.label(QStringLiteral("Email secondaria"), contacts.mail2), contacts.mail2, 1,
                           1);
    RegistryForm::addField(contactGrid, f.label(QStringLiteral("Sito WEB"), contacts.web), contacts.web, 1, 2, 2);
    for (int column = 0; column < 4; ++column) {
        contactGrid->setColumnStretch(column, 1);
    }
    outer->addLayout(contactGrid);

    QGroupBox* certifications = f.frame(QStringLiteral("Certificazioni"), QStringLiteral("FrameCertificazioni"));
    auto* certificationGrid = compactGrid(certifications);
    QLineEdit* quality = f.text(QStringLiteral("certiq"));
    QLineEdit* environment = f.text(QStringLiteral("certia"));
    QLineEdit* safety = f.text(QStringLiteral("certisgsl"));
    QLineEdit* soa = f.text(QStringLiteral("certisoa"));
    RegistryForm::addField(certificationGrid,
                           f.label(QStringLiteral("Certificazione Gestione Qualità (ISO9001)"), quality), quality, 0,
                           0);
    RegistryForm::addField(certificationGrid,
                           f.label(QStringLiteral("Certificazione Ambientale (ISO14001/Emas)"), environment),
                           environment, 0, 1);
    RegistryForm::addField(
        certificationGrid,
        f.label(QStringLiteral("Sistema di Gestione della Salute e Sicurezza sul Lavoro (ISO 45001/SGSL)"), safety),
        safety, 1, 0);
    RegistryForm::addField(certificationGrid, f.label(QStringLiteral("SOA"), soa), soa, 1, 1);
    outer->addWidget(certifications);
    outer->addStretch(1);

    setTypologyBox(new LearntListBox(typology, LearntListBox::List::Typologies, this));
    const QList<QLineEdit*> prefixFields = contacts.prefixFields();
    // Both seats share the contact prefix fields, so either address lookup can fill them.
    legalSeat_ = new AddressLookup({legal.province, legal.comune, legal.street, legal.postalCode, prefixFields,
                                    AddressPlaceholders::firmLegalSeat()},
                                   this);
    operatingSeat_ = new AddressLookup({operating.province, operating.comune, operating.street, operating.postalCode,
                                        prefixFields, AddressPlaceholders::firmOperatingSeat()},
                                       this);
    code_ = new CompanyCodeBox(codeField_, this);
    code_->shownKey = [this] { return shownKeyValue(); };
    // A refused code sets codeRefused_ and keepOpen_; mayInsert and mayUpdate reset both before
    // each check, so they only describe the latest save.
    connect(code_, &CompanyCodeBox::refused, this, [this] {
        codeRefused_ = true;
        keepOpen_ = true;
    });
    connect(code_, &CompanyCodeBox::storeFailed, this,
            [this](const QString& message) { util::Seams::prompts().error(setup().caption, message); });

    using Rule = RecordBinding::Rule;
    RecordBinding& b = binding();
    b.add(codeField_, QStringLiteral("COD_LAVORI"));
    b.add(typology, QStringLiteral("COD_TIPOLOGIA"));
    b.add(taxCode, QStringLiteral("COD_FISCALE"));
    b.add(vatField_, QStringLiteral("PART_IVA"));
    b.add(year, QStringLiteral("Anno"));
    b.add(sector, QStringLiteral("Settore"));
    b.add(owner_, QStringLiteral("Titolare"));
    b.add(legalRepresentative, QStringLiteral("rapp_leg"));
    b.add(info_, QStringLiteral("info"));
    b.add(istat, QStringLiteral("Istat"));
    b.add(rspp, QStringLiteral("RSPP"));
    b.add(rls, QStringLiteral("Rls"));
    b.add(doctor, QStringLiteral("Medico"));
    // The certification fields are stored with Rule::AsTyped; every other field uses the binding's
    // default rule.
    b.add(quality, QStringLiteral("certiq"), Rule::AsTyped);
    b.add(environment, QStringLiteral("certia"), Rule::AsTyped);
    b.add(safety, QStringLiteral("certisgsl"), Rule::AsTyped);
    b.add(soa, QStringLiteral("certisoa"), Rule::AsTyped);
    b.add(legal.province, QStringLiteral("COD_PROVINCIA"));
    b.add(legal.comune, QStringLiteral("COD_COMUNE"));
    b.add(legal.street, QStringLiteral("VIA"));
    b.add(legal.postalCode, QStringLiteral("CAP"));
    b.add(operating.province, QStringLiteral("COD_PROVINCIA2"));
    b.add(operating.comune, QStringLiteral("COD_COMUNE2"));
    b.add(operating.street, QStringLiteral("VIA2"));
    b.add(operating.postalCode, QStringLiteral("CAP2"));
    contacts.bind(b);
    b.add(registration, QStringLiteral("CCIAA"));
    return page;
}

// The provinces are read once and given to both seats; only the legal seat reports loading
// progress.
void FirmWindow::loadLists() {
    typologyBox()->load();
    const QStringList provinces = AddressLookup::readProvinces();
    legalSeat_->setProvinces(provinces, [](int added, int total) { util::loadingProgress::step(added, total); });
    operatingSeat_->setProvinces(provinces);
}

// States -----------------------------------------------------------------------------------------

void FirmWindow::modeChanged(Mode mode) {
    // The logo tools appear and the bank tab is enabled only for a loaded firm, so accounts are
    // entered only for a firm that already has a stored key.
    bands()->setToolVisible(QStringLiteral("logo"), mode == Mode::Loaded);
    bands()->tool(kTabBand, kGeneralTool)->setEnabled(true);
    bands()->tool(kTabBand, kBankTool)->setEnabled(mode == Mode::Loaded);
    // Going idle returns to the general page and leaves the bank page with no firm, its opening
    // empty grid and its idle state.
    if (mode == Mode::Idle) {
        keepOpen_ = false;
        showPage(false);
        bankPage_->setFirm(0);
        bankPage_->clearGrid();
        bankPage_->resetIdle();
    }
}

void FirmWindow::showPage(bool bankPage) {
    pages_->setCurrentIndex(bankPage ? 1 : 0);
    bands()->setChecked(kGeneralTool, !bankPage);
    bands()->setChecked(kBankTool, bankPage);
}

void FirmWindow::showRecord(const store::DbRow& row) {
    // The code box is kept quiet while RegistryWindow fills the fields, then set back.
    code_->setQuiet(true);
    RegistryWindow::showRecord(row);
    code_->setQuiet(false);
}

void FirmWindow::clearRecord() {
    code_->setQuiet(true);
    RegistryWindow::clearRecord();
    code_->setQuiet(false);
    // Clearing also takes the logo away, since the logo is not a bound field.
    logo_->hideLogo();
}

void FirmWindow::setRecordEnabled(bool enabled) {
    RegistryWindow::setRecordEnabled(enabled);
    // Runs after the base class so that the VAT field stays disabled even when the record is
    // enabled.
    vatField_->setEnabled(false);
}

void FirmWindow::dispatchOther(const QString& key) {
    // Handles the page tabs and the logo popup; both Inserisci and Cambia open the image chooser.
    if (key == kGeneralTool) {
        showPage(false);
    } else if (key == kBankTool) {
        showPage(true);
    } else if (key == QStringLiteral("inserisci") || key == QStringLiteral("cambia")) {
        chooseLogo();
    } else if (key == QStringLiteral("elimina")) {
        removeLogo();
    }
}

// Name lookup and new firm -----------------------------------------------------------------------

void FirmWindow::lookUpName() {
    // A blank name does nothing. If the name is found, the current firm is saved first and the
    // found firm is loaded. If it is not found, a second firm is refused; otherwise the user is
    // asked whether to create it.
    const QString name = nameBox()->currentText();
    if (util::BlankRule::isBlank(name)) {
        return;
    }
    std::optional<store::DbRow> row;
    qint64 firms = 0;
    try {
        row = readNamed(name);
        if (!row) {
            // Firms are counted only when the name is not found, because only then could a new
            // firm be created.
            firms = store::Firms::count(store::DataStore::work());
        }
    } catch (const store::DatabaseError& error) {
        reportError(error);
        return;
    }
    if (!row) {
        if (firms > 0) {
            refuseSecondFirm();
            return;
        }
        if (unknownNameAccepted(name)) {
            if (mode() == Mode::New && !flags().inserted) {
                // The firm being started takes the name; what was typed stays.
                editFlags().pendingName = name;
                return;
            }
            editFlags().pendingName = name;
            startNewFirm();
        }
        return;
    }
    if (!saveBeforeSwitch()) {
        return;
    }
    loadFirm(*row);
}

void FirmWindow::refuseSecondFirm() {
    // The name may be the firm to open (a works tree that still names the firm's old name): it is
    // looked up once, never again by the resets that follow.
    util::ProgramState::instance().companyToOpen.clear();
    util::Seams::prompts().warning(applicationTitle(),
                                   QStringLiteral("Attenzione! È possibile inserire una sola azienda!"));
    if (mode() == Mode::Loaded) {
        // The firm shown stays, with what was typed into it, under its stored name.
        setNameQuietly(shownName_);
        return;
    }
    resetIdle();
    // The stored firm, when there is one that is not deleted, is the one the user is after.
    if (nameBox()->count() > 0) {
        nameBox()->setEditText(nameBox()->itemText(0));
        lookUpName();
    }
}

bool FirmWindow::unknownNameAccepted(const QString& name) {
    // Returns the user's answer; Yes lets lookUpName start the new firm.
    return util::Seams::prompts().question(QStringLiteral("Azienda Inesistente"),
                                           QStringLiteral("Inserire la nuova azienda ") + name + QStringLiteral("?"),
                                           util::Prompts::Icon::Information);
}

void FirmWindow::startNewFirm() {
    // The VAT number is asked before anything changes, so cancelling leaves the window exactly as
    // it was.
    const std::optional<QString> vatNumber = askVatNumber(this);
    if (!vatNumber) {
        return;  // no firm is started; the name stays in the box
    }
    RegistryFlags& state = editFlags();
    // The reset would lose the typed name and whether it was edited, so both are kept and restored
    // after it.
    const QString pending = state.pendingName;
    const bool nameEdited = state.nameEdited;
    state = RegistryFlags();
    state.newRecord = true;
    state.pendingName = pending;
    state.nameEdited = nameEdited;  // the typed name is still to be saved
    // Mode::New runs modeChanged, which disables the bank tab until the firm is stored.
    setMode(Mode::New);
    setRecordEnabled(true);
    clearRecord();
    // Set after clearRecord, which would otherwise empty it.
    vatField_->setText(*vatNumber);
    codeField_->setFocus(Qt::OtherFocusReason);
    // The default code is set while the code field has focus; focus then moves on to the
    // information field.
    codeField_->setText(QStringLiteral("AA"));
    info_->setFocus(Qt::OtherFocusReason);
    markShown();
}

void FirmWindow::loadFirm(const store::DbRow& row) {
    // The bank page's firm is changed only after savePending, so an account still being typed is
    // saved under the previous firm. fillGrid comes after setFirm because it reads the accounts of
    // firm_. The result of savePending is not checked here.
    bankPage_->setBandToIdle();
    // An account typed for the firm shown so far is kept before the page shows another firm.
    bankPage_->savePending();
    showLoaded(row);
    // The stored name is kept so that refuseSecondFirm can put it back when another name was
    // typed.
    shownName_ = row.text(QStringLiteral("RAG_SOCIALE"));
    bankPage_->setFirm(shownKeyValue());
    bankPage_->startNew();
    bankPage_->fillGrid();
    displayLogo(row);
}

// Saves ------------------------------------------------------------------------------------------

void FirmWindow::savedRecord() {
    // After an update, RegistryWindow's handling is enough; after an insert, the new firm is read
    // back by its pending name and loaded.
    if (!flags().inserted) {
        RegistryWindow::savedRecord();
        return;
    }
    // The firm is one record: once stored it stays on screen, ready for its changes, bank accounts
    // and logo, instead of an empty window that could only start a second firm.
    std::optional<store::DbRow> row;
    try {
        row = readNamed(flags().pendingName);
    } catch (const store::DatabaseError& error) {
        // A failed read is reported and falls through to RegistryWindow's handling, as when no row
        // is found.
        reportError(error);
    }
    if (!row) {
        RegistryWindow::savedRecord();
        return;
    }
    editFlags().pendingName.clear();
    loadFirm(*row);
}

// Empty or spaces-only owner: the user is warned, the field takes focus and the save is refused.
bool FirmWindow::checkOwner() {
    if (owner_->text().trimmed().isEmpty()) {
        util::Seams::prompts().warning(applicationTitle(),
                                       QStringLiteral("Attenzione è necessario inserire il Titolare!"));
        owner_->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

// The checks run in order: the code box, the single-firm count, the owner, then RegistryWindow's
// own checks. The first one that fails stops the insert. checkForSave can throw DatabaseError, so
// it runs inside the try block.
bool FirmWindow::mayInsert() {
    codeRefused_ = false;
    keepOpen_ = false;
    try {
        if (!code_->checkForSave()) {
            return false;
        }
        if (store::Firms::count(store::DataStore::work()) > 0) {
            util::Seams::prompts().warning(applicationTitle(),
                                           QStringLiteral("Attenzione! È possibile inserire una sola azienda!"));
            return false;
        }
    } catch (const store::DatabaseError& error) {
        reportError(error);
        return false;
    }
    return checkOwner() && RegistryWindow::mayInsert();
}

bool FirmWindow::mayUpdate() {
    codeRefused_ = false;
    keepOpen_ = false;
    try {
        if (!code_->checkForSave()) {
            return false;
        }
    } catch (const store::DatabaseError& error) {
        reportError(error);
        return false;
    }
    // A firm without a name could never be looked up again: the name is required as for any record.
    // An account typed on the bank page is saved first: the save ends with the window's reset.
    return checkOwner() && RegistryWindow::mayUpdate() && bankPage_->savePending();
}

QString FirmWindow::deleteQuestion() const {
    // The question names the firm by the text of the name box, which may differ from the stored
    // name.
    return QStringLiteral("Eliminare l'Azienda ") + nameBox()->currentText() + QStringLiteral("?");
}

// Closing ----------------------------------------------------------------------------------------

void FirmWindow::exitWindow() {
    // The Esci tool leaves through closeWindow.
    closeWindow();
}

void FirmWindow::beforeClosingQuestion() {
    // The settings file Stato.ini is emptied before the closing question; a file that cannot be
    // opened is left alone.
    QFile state(util::AppPaths::settingFile(QStringLiteral("Stato.ini")));
    if (state.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        state.close();
    }
}

void FirmWindow::noClosingQuestion() {
    // Answering No to the closing question drops any hold left by a refused code.
    keepOpen_ = false;
}

// The close waits on the bank page: if an account is still waiting and its save fails, the window
// stays open.
bool FirmWindow::mayClose() {
    // A refused code holds the window only through a refused save (Yes to the closing question);
    // No closes it without saving the firm.
    return bankPage_->savePendingOnClose();
}

// Logo -------------------------------------------------------------------------------------------

void FirmWindow::setLogoTools(bool logoShown) {
    // Inserisci is offered when no logo is shown; Cambia and Elimina are offered when one is.
    bands()->tool(kLogoBand, QStringLiteral("inserisci"))->setVisible(!logoShown);
    bands()->tool(kLogoBand, QStringLiteral("cambia"))->setVisible(logoShown);
    bands()->tool(kLogoBand, QStringLiteral("elimina"))->setVisible(logoShown);
}

bool FirmWindow::showLogoFile(const QString& path) {
    QImageReader reader(path);
    // Applies the orientation stored in the image file, so photos show the right way up.
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    // A missing or unreadable file returns false and leaves the logo box as it was.
    if (image.isNull()) {
        return false;
    }
    logo_->showLogo(image);
    setLogoTools(true);
    return true;
}

void FirmWindow::displayLogo(const store::DbRow& row) {
    // The path is the stored folder followed by the file name; chooseLogo stores the folder with
    // its trailing separator so the two join directly.
    const QString file = row.text(QStringLiteral("Immagine"));
    if (util::BlankRule::isBlank(file)) {
        logo_->hideLogo();
        setLogoTools(false);
        return;
    }
    if (showLogoFile(row.text(QStringLiteral("immaginedir")) + file)) {
        return;
    }
    logo_->hideLogo();
    setLogoTools(false);
    // A logo file that has gone from the disk can be replaced now. Otherwise the stored reference
    // is set to BlankRule's blank value.
    if (util::Seams::prompts().question(applicationTitle(),
                                        file + QStringLiteral(" non è stato trovato sul disco. Potrebbe essere stato "
                                                              "cancellato\r\n\r\nInserirne un altro?"),
                                        util::Prompts::Icon::Warning)) {
        chooseLogo();
    } else {
        writeLogo(util::BlankRule::blank(), util::BlankRule::blank());
    }
}

// Writes the logo reference for the firm shown and reports failure; callers change the screen only
// after it succeeds.
bool FirmWindow::writeLogo(const QString& folder, const QString& file) {
    try {
        store::Firms::setLogo(store::DataStore::work(), shownKeyValue(), folder, file);
    } catch (const store::DatabaseError& error) {
        reportError(error);
        return false;
    }
    return true;
}

void FirmWindow::chooseLogo() {
    // Opens in the Pictures folder, or in Documents when there is none.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (util::BlankRule::isBlank(folder)) {
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    }
    const QString chosen = util::Seams::files().openFile(QStringLiteral("Carica File"), folder,
                                                         QStringLiteral("File Immagine (*.bmp *.jpg)"));
    // An empty choice means the user cancelled.
    if (chosen.isEmpty()) {
        return;
    }
    const QString path = QDir::toNativeSeparators(chosen);
    const qsizetype split = path.lastIndexOf(QDir::separator());
    const QString logoFolder = path.left(split + 1);
    const QString logoFile = path.mid(split + 1);
    if (!writeLogo(logoFolder, logoFile)) {
        return;
    }
    // The reference is written first; if the image then fails to load, the logo stays hidden and
    // Inserisci is offered.
    if (!showLogoFile(path)) {
        logo_->hideLogo();
        setLogoTools(false);
    }
}

void FirmWindow::removeLogo() {
    // The logo is hidden only after the stored reference has been cleared.
    if (!writeLogo(util::BlankRule::blank(), util::BlankRule::blank())) {
        return;
    }
    logo_->hideLogo();
    setLogoTools(false);
}

}  // namespace registries
