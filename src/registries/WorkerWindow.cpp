/*
 * Builds the worker registry window on RegistryWindow. The "Generale" tab holds fields bound to
 * worker columns through RecordBinding, plus hidden bound fields whose loaded values are written
 * back on save. Three WorkerListPage tabs show courses, DPI and health visits, and they are
 * enabled only for a stored worker. Searching goes from the surname box, which lists active names
 * into the given-name box, to Enter in that box, which loads the worker or offers to insert one.
 * ProgramState is shared with other windows through workerToOpen (a staff number),
 * currentWorkerCode and workerTab. Saves are checked by mayInsert and mayUpdate, and a deletion is
 * refused while the worker appears in any POS.
 */
#include "registries/WorkerWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include "output/DeadlineReport.h"
#include "output/WorkerSheetReport.h"
#include "output/widgets/ReportDelivery.h"
#include "registries/AddressLookup.h"
#include "registries/DpiDateDialog.h"
#include "registries/DpiDialog.h"
#include "registries/HealthVisitDialog.h"
#include "registries/JobRoleDialog.h"
#include "registries/LearntListBox.h"
#include "registries/LookupBoxEvents.h"
#include "registries/PrefixField.h"
#include "registries/TrainingDialog.h"
#include "registries/WorkerListPage.h"
#include "store/DataStore.h"
#include "store/DatabaseError.h"
#include "store/Deadlines.h"
#include "store/HealthSurveillance.h"
#include "store/JobRoles.h"
#include "store/WorkerCourses.h"
#include "store/WorkerDpi.h"
#include "store/Workers.h"
#include "util/BlankRule.h"
#include "util/LoadingProgress.h"
#include "util/Seams.h"
#include "util/UserSettings.h"
#include "util/widgets/DatePicker.h"
#include "util/widgets/DeadlineColours.h"
#include "util/widgets/MainEntry.h"
#include "util/widgets/RowDeletionMenu.h"

namespace registries {

const QString WorkerWindow::kRequired = QStringLiteral("Attenzione, matricola e qualifica sono dei dati necessari!");
const QString WorkerWindow::kStaffNumberNeeded = QStringLiteral("Attenzione, è necessario inserire la matricola!");
const QString WorkerWindow::kIncomplete =
    QStringLiteral("Attenzione i dati sono incompleti! Continuare senza salvare?");

namespace {

using util::BandSet;

// Used both as the window caption and as the title of this window's messages.
const QString kCaption = QStringLiteral("Lavoratori");
const QString kNoSurname = QStringLiteral("Attenzione, il cognome del lavoratore è necessario!");
// One help stem per tab, in tab order: tabChanged picks the stem by tab index.
const QStringList kHelpStems = {QStringLiteral("LAVORATORI1"), QStringLiteral("LAVORATORI2"),
                                QStringLiteral("LAVORATORI3"), QStringLiteral("LAVORATORI4")};

// Text limits: a paste longer than its field is cut at the field's end.
constexpr int kNameLimit = 50;
// Used for the staff number, the tax code and the two phone numbers.
constexpr int kShortLimit = 20;
// Used for the learnt drop-downs' edit fields and for the hidden text fields.
constexpr int kTextLimit = 100;

RegistryWindow::Setup workerSetup() {
    RegistryWindow::Setup setup;
    setup.objectName = QStringLiteral("Dipendenti");
    setup.caption = kCaption;
    setup.helpStem = kHelpStems.first();
    setup.questionTitle = kCaption;
    // A single toolbar band holding the six commands; setup.keys lists the band name followed by
    // the same command names.
    setup.bands = {{QStringLiteral("Clienti"),
                    QStringLiteral("Lavoratori Barra Principale"),
                    BandSet::Kind::ToolBar,
                    {BandSet::Tool::command(QStringLiteral("cnuovo"), QStringLiteral("Nuovo")),
                     BandSet::Tool::command(QStringLiteral("csalva"), QStringLiteral("Salva Nuovo")),
                     BandSet::Tool::command(QStringLiteral("csalvab"), QStringLiteral("Salva Modifiche")),
                     BandSet::Tool::command(QStringLiteral("cstampa"), QStringLiteral("Stampa Scheda")),
                     BandSet::Tool::command(QStringLiteral("celimina"), QStringLiteral("Elimina")),
                     BandSet::Tool::command(QStringLiteral("uscita"), QStringLiteral("Esci"))}}};
    setup.keys = {QStringLiteral("Clienti"), QStringLiteral("cnuovo"),  QStringLiteral("csalva"),
                  QStringLiteral("csalvab"), QStringLiteral("cstampa"), QStringLiteral("celimina"),
                  QStringLiteral("uscita")};
    // The worker to open is a staff number, not a name: the window looks it up itself.
    setup.shared = {&util::ProgramState::workerWindowOpen, nullptr, &util::ProgramState::workerListOpen,
                    QStringLiteral("Form21")};
    setup.table = &store::Workers::table();
    setup.keyColumn = QStringLiteral("CODICE_PERS");
    return setup;
}

// Short access to the shared ProgramState instance.
util::ProgramState& programState() {
    return util::ProgramState::instance();
}

// The user moved to or from a field with the mouse, the keyboard or its caption's shortcut.
bool userMovedHere(Qt::FocusReason reason) {
    // OtherFocusReason is not in this set, so this window's own setFocus(Qt::OtherFocusReason)
    // calls never start a listing.
    return reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
           reason == Qt::ShortcutFocusReason;
}

// The user went into a search box on purpose: a click or its caption's shortcut. Qt also moves the
// focus with the Tab reason when a page is switched and the focused field is hidden.
bool userChoseField(Qt::FocusReason reason) {
    return reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason;
}

// A Null or missing date gives an invalid QDate, which is shown as an empty cell.
QString shownDate(const store::DbRow& row, const QString& column) {
    return row.date(column).toString(QStringLiteral("dd/MM/yyyy"));
}

// A row whose ID has no entry in the hash gets a default-constructed standing. An invalid QColor
// is returned when the row is not to be coloured.
QColor tintOf(const QHash<qint64, store::RowStanding>& standings, const store::DbRow& row) {
    const store::RowStanding standing = standings.value(row.integer(QStringLiteral("ID")));
    if (!standing.coloured) {
        return {};
    }
    return util::deadlineBackground(standing.state);
}

}  // namespace

// The general page is built first, then the hidden fields, then the list pages, so tab 0 is
// "Generale" and tabs 1 to 3 are the lists. open() runs last, after every field, binding and event
// handler is in place.
WorkerWindow::WorkerWindow(QWidget* parent) : RegistryWindow(workerSetup(), parent), tabs_(new QTabWidget(this)) {
    nameBox()->setObjectName(QStringLiteral("Cognome"));
    nameBox()->lineEdit()->setMaxLength(kNameLimit);
    tabs_->setObjectName(QStringLiteral("SSTab1"));
    tabs_->addTab(RegistryForm::scrollable(buildGeneralPage(), QStringLiteral("PaginaGenerale")),
                  QStringLiteral("Generale"));
    buildHiddenFields();
    buildListPages();
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(tabs_);
    setCentralWidget(central);
    addKeyField(QStringLiteral("codice_pers"));

    LookupBoxEvents* surname = LookupBoxEvents::of(nameBox());
    surname->tab = nullptr;  // leaving the box lists the names once
    // Picking a surname from the list lists its names at once.
    surname->chosen = [this] { listNames(); };
    // Leaving the box lists the names; the window moving the focus itself (to a field a message
    // points at) does not.
    surname->focusOut = [this, surname] {
        // While a worker is shown, leaving the surname box does not list names, because listNames
        // would clear the record on screen.
        if (mode() != Mode::Loaded && userMovedHere(surname->focusReason)) {
            listNames();
        }
    };
    // Only a click or the caption's shortcut counts as entering the box. surnameEntered may then
    // save the shown worker and reset the window.
    surname->focusIn = [this, surname] {
        if (userChoseField(surname->focusReason)) {
            surnameEntered();
        }
    };
    LookupBoxEvents* given = LookupBoxEvents::of(givenName_);
    // Enter in the given-name box loads the worker with that surname and name.
    given->enter = [this] { loadNamed(); };
    given->focusIn = [this, given] {
        if (userChoseField(given->focusReason)) {
            givenNameEntered();
        }
    };
    connect(tabs_, &QTabWidget::currentChanged, this, &WorkerWindow::tabChanged);
    // The Tab order runs surname, given name, staff number.
    setTabOrder(nameBox(), givenName_);
    setTabOrder(givenName_, staffNumber_);
    // workerTab starts at 0 to match the "Generale" tab shown on opening.
    programState().workerTab = 0;
    open();
}

// Layout -----------------------------------------------------------------------------------------

QLineEdit* WorkerWindow::limitedText(const QString& objectName, int limit) {
    QLineEdit* field = form().text(objectName);
    field->setMaxLength(limit);
    return field;
}

// Every picker is collected in dates_. With an empty column the picker is left unbound, so the
// caller binds it with its own conversion, as the birth date and the end date are.
util::DatePicker* WorkerWindow::datePicker(const QString& objectName, const QString& column) {
    auto* picker = new util::DatePicker(this);
    picker->setObjectName(objectName);
    form().add(picker);
    dates_.append(picker);
    if (!column.isEmpty()) {
        binding().addValue(
            column, [picker] { return picker->storedValue(); },
            [picker](const QVariant& value) { picker->showStored(value); });
    }
    return picker;
}

// A ticked box is stored as -1 and an empty one as 0.
QCheckBox* WorkerWindow::tickBox(const QString& objectName, const QString& caption, const QString& column) {
    auto* box = new QCheckBox(caption, this);
    box->setObjectName(objectName);
    form().add(box);
    ticks_.append(box);
    // Ticked only for a true value; a Null or false one leaves the box empty.
    binding().addValue(
        column, [box] { return box->isChecked() ? -1 : 0; },
        [box](const QVariant& value) { box->setChecked(value.isValid() && value.toLongLong() != 0); });
    return box;
}

QWidget* WorkerWindow::buildGeneralPage() {
    RegistryForm& f = form();
    RecordBinding& b = binding();
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    grid->setVerticalSpacing(2);
    grid->setHorizontalSpacing(10);

    staffNumber_ = limitedText(QStringLiteral("Matricola"), kShortLimit);
    util::MainEntry::mark(staffNumber_);
    // Like the surname box, it is editable, and typed names are never added as items.
    givenName_ = new QComboBox(this);
    givenName_->setObjectName(QStringLiteral("Nome"));
    givenName_->setEditable(true);
    givenName_->setInsertPolicy(QComboBox::NoInsert);
    givenName_->setMaxVisibleItems(20);
    givenName_->lineEdit()->setMaxLength(kNameLimit);
    util::MainEntry::mark(givenName_);
    auto* surnameCaption = new QLabel(QStringLiteral("Cognome"), page);
    surnameCaption->setBuddy(nameBox());
    auto* givenCaption = new QLabel(QStringLiteral("Nome"), page);
    givenCaption->setBuddy(givenName_);

    // The grid has five columns: the staff number alone on row 0, then on row 1 the surname across
    // three columns and the given name across two.
    RegistryForm::addField(grid, f.label(QStringLiteral("Matricola"), staffNumber_), staffNumber_, 0, 0);
    RegistryForm::addField(grid, surnameCaption, nameBox(), 1, 0, 3);
    RegistryForm::addField(grid, givenCaption, givenName_, 1, 3, 2);

    QComboBox* birthProvince = f.dropDown(QStringLiteral("ProvinciaNascita"));
    QComboBox* birthComune = f.dropDown(QStringLiteral("ComuneNascita"));
    RegistryForm::addField(grid, f.label(QStringLiteral("Provincia di Nascita"), birthProvince), birthProvince, 2, 0,
                           2);
    RegistryForm::addField(grid, f.label(QStringLiteral("Comune di Nascita"), birthComune), birthComune, 2, 2, 3);
    // The birth date has no column here and is bound below, with DATA_NASCITA.
    util::DatePicker* birthDate = datePicker(QStringLiteral("DataNascita"), QString());
    birthDate->setKind(util::DatePicker::Kind::Birth);
    QLineEdit* taxCode = limitedText(QStringLiteral("CodiceFiscale"), kShortLimit);
    RegistryForm::addField(grid, f.label(QStringLiteral("Data di Nascita"), birthDate), birthDate, 3, 0, 2);
    RegistryForm::addField(grid, f.label(QStringLiteral("Codice Fiscale"), taxCode), taxCode, 3, 2, 3);

    // NOME is written from the given-name box's text, passed through BlankRule::stored.
    b.addValue(
        QStringLiteral("NOME"), [this] { return util::BlankRule::stored(givenName_->currentText()); },
        [](const QVariant&) {});  // the name box is a search box: the window fills it
    b.add(staffNumber_, QStringLiteral("MATRICOLA"));
    b.addValue(
        QStringLiteral("DATA_NASCITA"), [birthDate] { return birthDate->storedValue(); },
        [birthDate](const QVariant& value) { birthDate->showStored(value); });
    b.add(birthProvince, QStringLiteral("LUOGO_p"));
    b.add(birthComune, QStringLiteral("LUOGO"));
    b.add(taxCode, QStringLiteral("COD_FISCALE"));
    // The birth place has only a province and a comune, with no street, postal code or phone. It
    // is places_ entry 0.
    places_.append(new AddressLookup({birthProvince, birthComune, nullptr, nullptr, {}, {}}, this));

    // The frames fill rows 8 to 10 across all five columns, and the stretch on row 11 keeps them
    // at the top of the page.
    grid->addWidget(buildResidenceFrame(), 8, 0, 1, 5);
    grid->addWidget(buildHiringFrame(), 9, 0, 1, 5);
    auto* lower = new QHBoxLayout();
    lower->addWidget(buildFamilyFrame(), 1);
    lower->addWidget(buildSizesFrame(), 2);
    grid->addLayout(lower, 10, 0, 1, 5);
    grid->setRowStretch(11, 1);
    for (int column = 0; column < 5; ++column) {
        grid->setColumnStretch(column, 1);
    }
    return page;
}

QGroupBox* WorkerWindow::buildResidenceFrame() {
    RegistryForm& f = form();
    RecordBinding& b = binding();
    QGroupBox* frame = f.frame(QStringLiteral("Residenza Anagrafica"), QStringLiteral("FrameResidenza"));
    auto* grid = new QGridLayout(frame);
    grid->setVerticalSpacing(2);
    QComboBox* province = f.dropDown(QStringLiteral("Provincia"));
    QComboBox* comune = f.dropDown(QStringLiteral("Comune"));
    QComboBox* street = f.dropDown(QStringLiteral("Indirizzo"));
    // The postal code is limited to 5 characters.
    QLineEdit* postalCode = limitedText(QStringLiteral("cap"), 5);
    landline_ = f.phone(QStringLiteral("TelefonoFisso"));
    landline_->setMaxLength(kShortLimit);
    QLineEdit* mobile = limitedText(QStringLiteral("Cellulare"), kShortLimit);
    QComboBox* education = f.dropDown(QStringLiteral("Titolo"));
    education->lineEdit()->setMaxLength(kTextLimit);
    RegistryForm::addField(grid, f.label(QStringLiteral("Provincia"), province), province, 0, 0);
    RegistryForm::addField(grid, f.label(QStringLiteral("Comune"), comune), comune, 0, 1, 2);
    RegistryForm::addField(grid, f.label(QStringLiteral("Indirizzo"), street), street, 1, 0, 2);
    RegistryForm::addField(grid, f.label(QStringLiteral("C.A.P."), postalCode), postalCode, 1, 2);
    RegistryForm::addField(grid, f.label(QStringLiteral("Telefono Fisso"), landline_), landline_, 2, 0);
    RegistryForm::addField(grid, f.label(QStringLiteral("Telefono Cellulare"), mobile), mobile, 2, 1);
    RegistryForm::addField(grid, f.label(QStringLiteral("Titolo di Studio"), education), education, 2, 2);
    for (int column = 0; column < 3; ++column) {
        grid->setColumnStretch(column, 1);
    }
    b.add(province, QStringLiteral("PROV"));
    b.add(comune, QStringLiteral("COMUNE"));
    b.add(street, QStringLiteral("VIA"));
    b.add(postalCode, QStringLiteral("CAP"));
    b.add(landline_, QStringLiteral("TEL1"), RecordBinding::Rule::Phone);
    b.add(mobile, QStringLiteral("CELLULARE"));
    b.add(education, QStringLiteral("TIT_STUDIO"));
    // The residence is places_ entry 1. It also gets the landline and the worker-residence
    // placeholders; loadLists relies on this position.
    places_.append(new AddressLookup(
        {province, comune, street, postalCode, {landline_}, AddressPlaceholders::workerResidence()}, this));
    // The education titles come from a learnt list, loaded again on each loadLists.
    learnt_.append(new LearntListBox(education, LearntListBox::List::EducationTitles, this));
    return frame;
}

QGroupBox* WorkerWindow::buildHiringFrame() {
    RegistryForm& f = form();
    RecordBinding& b = binding();
    QGroupBox* frame = f.frame(QStringLiteral("Dati di Assunzione "), QStringLiteral("FrameAssunzione"));
    auto* grid = new QGridLayout(frame);
    grid->setVerticalSpacing(2);
    util::DatePicker* hired = datePicker(QStringLiteral("DataAssunzione"), QStringLiteral("DATA_ASSUNZIONE"));
    // The end date: an empty picker is stored as the far date that stands for "still employed".
    auto* ended = new util::DatePicker(this);
    ended->setObjectName(QStringLiteral("DataCessazione"));
    f.add(ended);
    dates_.append(ended);
    // The end date is stored as text: storedEndDate turns an empty picker into the stored form,
    // and shownEndDate turns the stored text back into a date or an empty picker.
    b.addValue(
        QStringLiteral("DATA_CESSAZIONE"),
        [ended] { return QVariant(store::Workers::storedEndDate(ended->dateOrEmpty())); },
        [ended](const QVariant& value) { ended->setDateOrEmpty(store::Workers::shownEndDate(value.toString())); });
    role_ = new QComboBox(this);
    role_->setObjectName(QStringLiteral("Qualifica"));
    role_->setMaxVisibleItems(20);
    util::MainEntry::mark(role_);
    f.add(role_);
    // Each item's data holds its ID_Q (set in loadRoles). With no role chosen, Null is written. A
    // stored ID that is not in the list makes findData return -1, which leaves no role chosen.
    b.addValue(
        QStringLiteral("ID_Q"), [this] { return role_->currentIndex() < 0 ? QVariant() : role_->currentData(); },
        [this](const QVariant& value) {
            role_->setCurrentIndex(value.isValid() ? role_->findData(value.toLongLong()) : -1);
        });
    addRole_ = new QPushButton(QStringLiteral("Aggiungi Qualifica"), this);
    addRole_->setObjectName(QStringLiteral("AggiungiQualifica"));
    addRole_->setAutoDefault(false);
    f.add(addRole_);
    QComboBox* hiring = f.dropDown(QStringLiteral("TipoAssunzione"));
    hiring->lineEdit()->setMaxLength(kTextLimit);
    RegistryForm::addField(grid, f.label(QStringLiteral("Data Assunzione"), hired), hired, 0, 0);
    RegistryForm::addField(grid, f.label(QStringLiteral("Data Cessazione"), ended), ended, 0, 1);
    RegistryForm::addField(grid, f.label(QStringLiteral("Tipo di Assunzione"), hiring), hiring, 0, 2);
    RegistryForm::addField(grid, f.label(QStringLiteral("Qualifica"), role_), role_, 1, 0, 2);
    // The "Aggiungi Qualifica" button goes below the role, in column 2, aligned to the left.
    grid->addWidget(addRole_, 3, 2, Qt::AlignLeft);
    for (int column = 0; column < 3; ++column) {
        grid->setColumnStretch(column, 1);
    }
    b.add(hiring, QStringLiteral("ASSUNZIONE"));
    learnt_.append(new LearntListBox(hiring, LearntListBox::List::HiringTypes, this));
    connect(addRole_, &QPushButton::clicked, this, &WorkerWindow::addRole);
    return frame;
}

QGroupBox* WorkerWindow::buildFamilyFrame() {
    RegistryForm& f = form();
    QGroupBox* frame = f.frame(QStringLiteral("Dati Fiscali"), QStringLiteral("FrameFiscali"));
    auto* grid = new QGridLayout(frame);
    grid->setVerticalSpacing(2);
    // The spouse box is bound to the column "moglie".
    QCheckBox* spouse =
        tickBox(QStringLiteral("Coniuge"), QStringLiteral("Coniuge a carico"), QStringLiteral("moglie"));
    // Both child counts are limited to two characters.
    QLineEdit* children = limitedText(QStringLiteral("Figli"), 2);
    QLineEdit* young = limitedText(QStringLiteral("FigliMinori"), 2);
    grid->addWidget(spouse, 0, 0, 1, 2);
    RegistryForm::addField(grid, f.label(QStringLiteral("Figli a carico"), children), children, 1, 0);
    RegistryForm::addField(grid, f.label(QStringLiteral("Figli minori di 3 anni"), young), young, 1, 1);
    binding().add(children, QStringLiteral("FIGLI1"));
    binding().add(young, QStringLiteral("FIGLI2"));
    return frame;
}

QGroupBox* WorkerWindow::buildSizesFrame() {
    RegistryForm& f = form();
    QGroupBox* frame = f.frame(QStringLiteral("Taglie"), QStringLiteral("FrameTaglie"));
    auto* grid = new QGridLayout(frame);
    grid->setVerticalSpacing(2);
    struct Size {
        const char* name;
        const char* caption;
        const char* column;
    };
    // In the saves' order of the columns; the glove size lives in MAGLIONI.
    const Size sizes[] = {
        {"Scarpe", "Numero di scarpe", "SCARPE"},       {"Pantaloni", "Taglia pantaloni", "PANTALONI"},
        {"Camicie", "Taglia camicie", "CAMICIE"},       {"Magliette", "Taglia magliette", "MAGLIETTE"},
        {"Salopette", "Taglia salopette", "SALOPETTE"}, {"Guanti", "Taglia guanti", "MAGLIONI"}};
    int index = 0;
    for (const Size& size : sizes) {
        // Each size field is limited to 10 characters.
        QLineEdit* field = limitedText(QLatin1String(size.name), 10);
        // index / 3 gives the row and index % 3 the column, so the six sizes fill two rows of
        // three; "Guanti", at index 5, lands in row 1, column 2.
        RegistryForm::addField(grid, f.label(QString::fromUtf8(size.caption), field), field, index / 3, index % 3);
        binding().add(field, QLatin1String(size.column));
        ++index;
    }
    return frame;
}

void WorkerWindow::buildHiddenFields() {
    // The work booklet, the employment office and the contract data are kept but not shown: a save
    // writes back what was loaded.
    RegistryForm& f = form();
    RecordBinding& b = binding();
    auto* hidden = new QWidget(this);
    // Because the container is hidden, every field moved into it stays invisible but keeps its
    // binding.
    hidden->hide();
    const auto text = [&](const char* name, const char* column) {
        QLineEdit* field = limitedText(QLatin1String(name), kTextLimit);
        // The field is created on the form first and then moved under the hidden container.
        field->setParent(hidden);
        b.add(field, QLatin1String(column));
        return field;
    };
    const auto date = [&](const char* name, const char* column) {
        util::DatePicker* picker = datePicker(QLatin1String(name), QLatin1String(column));
        picker->setParent(hidden);
    };
    text("Libretto", "LIBRETTO");
    date("DataRilascio", "data_rilascio");
    QComboBox* bookletComune = f.dropDown(QStringLiteral("ComuneLibretto"));
    QComboBox* bookletProvince = f.dropDown(QStringLiteral("ProvinciaLibretto"));
    bookletComune->setParent(hidden);
    bookletProvince->setParent(hidden);
    b.add(bookletComune, QStringLiteral("COMUNE_L"));
    b.add(bookletProvince, QStringLiteral("PROV_L"));
    // The booklet place is places_ entry 2; it shares the provinces read for the residence.
    places_.append(new AddressLookup({bookletProvince, bookletComune, nullptr, nullptr, {}, {}}, this));
    text("Protocollo", "PROTOCOLLO");
    date("DataProtocollo", "data_protocollo");
    QComboBox* office = f.dropDown(QStringLiteral("Ufficio"));
    office->setParent(hidden);
    b.add(office, QStringLiteral("UFFICIO"));
    // The employment offices come from a learnt list, loaded with the others in loadLists.
    learnt_.append(new LearntListBox(office, LearntListBox::List::EmploymentOffices, this));
    text("Anzianita", "ANZIANITA");
    QCheckBox* confirmed = tickBox(QStringLiteral("Conferma"), QStringLiteral("Conferma"), QStringLiteral("CONFERMA"));
    confirmed->setParent(hidden);
    text("Livello", "LIVELLO");
    text("Costo", "costo");
}

// Each Setup gives its columns as a title, a column name, a width and a formatter. The computed
// columns have an empty column name and read their text from a standings hash.
void WorkerWindow::buildListPages() {
    const auto date = [](const QString& column) {
        return [column](const store::DbRow& row) { return shownDate(row, column); };
    };
    // The formatter keeps a pointer to the member hash, so it always reads the standings from the
    // latest reload.
    const auto standing = [](const QHash<qint64, store::RowStanding>* standings) {
        return
            [standings](const store::DbRow& row) { return standings->value(row.integer(QStringLiteral("ID"))).text; };
    };
    WorkerListPage::Setup courses{
        QStringLiteral("ListaFormazione"),
        QStringLiteral("InfoFormazione"),
        QStringLiteral("Formazione"),
        QStringLiteral("Per Eliminare un Corso cliccarlo e selezionare Elimina Corso di Formazione"),
        QStringLiteral("AggiungiCorso"),
        QStringLiteral("Aggiungi Corso/Abilitazione"),
        {{QStringLiteral("Corso"), QStringLiteral("Argomento")},
         {QStringLiteral("Tipo"), QStringLiteral("Contenuti")},
         {QStringLiteral("Abilitazione"), QStringLiteral("Abilitazione")},
         {QStringLiteral("Data"), QStringLiteral("data_corso"), 90, date(QStringLiteral("data_corso"))},
         {QStringLiteral("Validità"), QString(), 170, standing(&courseStandings_)}}};
    WorkerListPage::Setup dpi{
        QStringLiteral("ListaDPI"),
        QStringLiteral("InfoDPI"),
        QStringLiteral("DPI"),
        QStringLiteral("Per Eliminare un DPI cliccarlo e selezionare Elimina DPI"),
        QStringLiteral("AggiungiDPI"),
        QStringLiteral("Aggiungi DPI"),
        {{QStringLiteral("DPI"), QStringLiteral("DPI")},
         {QStringLiteral("Protezione"), QStringLiteral("PROTEZIONE")},
         {QStringLiteral("Uso"), QStringLiteral("USO")},
         {QStringLiteral("Fornito il"), QStringLiteral("data_dpi"), 90, date(QStringLiteral("data_dpi"))},
         {QStringLiteral("Scadenze"), QString(), 230, standing(&dpiStandings_)}}};
    WorkerListPage::Setup visits{
        QStringLiteral("ListaVisite"),
        QStringLiteral("InfoVisite"),
        QStringLiteral("Sorveglianza Sanitaria"),
        QStringLiteral("Per Eliminare una Visita cliccarla e selezionare Elimina Visita Medica"),
        QStringLiteral("AggiungiVisita"),
        QStringLiteral("Aggiungi Visita Medica"),
        {{QStringLiteral("Data visita"), QStringLiteral("DATA_VISITA"), 90, date(QStringLiteral("DATA_VISITA"))},
         {QStringLiteral("Tipo di visita"), QStringLiteral("TIPO_VISITA")},
         {QStringLiteral("Giudizio"), QStringLiteral("GIUDIZIO"), 180},
         {QStringLiteral("Prescrizioni / limitazioni"), QStringLiteral("PRESCRIZIONI")},
         {QStringLiteral("Prossima visita"), QStringLiteral("SCADENZA"), 100, date(QStringLiteral("SCADENZA"))},
         {QStringLiteral("Stato"), QString(), 110, standing(&visitStandings_)}}};

    // The pages are tabs 1 to 3 in this order, so page() and modeChanged can use tab indices
    // directly.
    pages_ = {new WorkerListPage(courses, this), new WorkerListPage(dpi, this), new WorkerListPage(visits, this)};
    tabs_->addTab(pages_.at(0), QStringLiteral("Corsi di Abilitazione"));
    tabs_->addTab(pages_.at(1), QStringLiteral("DPI - Dispositivi di Protezione Individuale"));
    tabs_->addTab(pages_.at(2), QStringLiteral("Sorveglianza Sanitaria"));
    // Each list colours its rows from its own standings hash, through tintOf.
    pages_.at(0)->list()->setRowTint([this](const store::DbRow& row) { return tintOf(courseStandings_, row); });
    pages_.at(1)->list()->setRowTint([this](const store::DbRow& row) { return tintOf(dpiStandings_, row); });
    pages_.at(2)->list()->setRowTint([this](const store::DbRow& row) { return tintOf(visitStandings_, row); });
    connect(pages_.at(0)->addButton(), &QPushButton::clicked, this, &WorkerWindow::addCourse);
    connect(pages_.at(1)->addButton(), &QPushButton::clicked, this, &WorkerWindow::addDpi);
    connect(pages_.at(2)->addButton(), &QPushButton::clicked, this, &WorkerWindow::addVisit);

    // One menu serves all three lists. Each registration gives the action caption, the question,
    // the store call that deletes the row by its ID, and the reload to run afterwards. The DPI
    // list also gets "Modifica Data".
    rowMenu_ = new util::RowDeletionMenu(this);
    store::Database& db = store::DataStore::work();
    const auto idOf = [](const store::DbRow& row) { return row.integer(QStringLiteral("ID")); };
    rowMenu_->registerList(pages_.at(0)->list(),
                           {QStringLiteral("Elimina Corso di Formazione"),
                            QStringLiteral("Eliminare Corso di Formazione Selezionato?"),
                            {},
                            [&db, idOf](const store::DbRow& row) { store::WorkerCourses::remove(db, idOf(row)); },
                            [this] { reloadCourses(); },
                            {}});
    rowMenu_->registerList(pages_.at(1)->list(),
                           {QStringLiteral("Elimina DPI"),
                            QStringLiteral("Eliminare il DPI Selezionato?"),
                            {},
                            [&db, idOf](const store::DbRow& row) { store::WorkerDpi::remove(db, idOf(row)); },
                            [this] { reloadDpi(); },
                            {{QStringLiteral("modificadata"), QStringLiteral("Modifica Data"),
                              [this](const store::DbRow& row) { changeDpiDate(row); }}}});
    rowMenu_->registerList(pages_.at(2)->list(),
                           {QStringLiteral("Elimina Visita Medica"),
                            QStringLiteral("Eliminare la Visita Medica Selezionata?"),
                            {},
                            [&db, idOf](const store::DbRow& row) { store::HealthSurveillance::remove(db, idOf(row)); },
                            [this] { reloadVisits(); },
                            {}});
}

// Page values are tab indices: "Generale" has no list page, and every other page is found at index
// page - 1 in pages_.
WorkerListPage* WorkerWindow::page(Page page) const {
    return page == General ? nullptr : pages_.value(page - 1);
}

// Opening and lists ------------------------------------------------------------------------------

bool WorkerWindow::reloadNames() {
    QStringList surnames;
    try {
        surnames = store::Workers::activeSurnames(store::DataStore::work(), QDate::currentDate());
    } catch (const store::DatabaseError& error) {
        reportError(error);
        return false;
    }
    setNames(surnames);
    return true;
}

// warningDays_ is read from the user settings first, since the list reloads use it to compute
// standings. The loading indicator starts at 10 of 100.
void WorkerWindow::loadLists() {
    warningDays_ = util::UserSettings::load().deadlineDays;
    util::loadingProgress::step(10, 100);
    const QStringList provinces = AddressLookup::readProvinces();
    // The residence's provinces move the indicator from 10 to 100; the other places follow.
    places_.at(1)->setProvinces(
        provinces, [](int added, int total) { util::loadingProgress::step(10 + 90 * added / qMax(total, 1), 100); });
    // The birth place and the booklet reuse the provinces already read, without moving the
    // indicator.
    places_.at(0)->setProvinces(provinces);
    places_.at(2)->setProvinces(provinces);
    for (LearntListBox* list : learnt_) {
        list->load();
    }
    loadRoles();
}

// The rows are read before the box is cleared, so a read error leaves the old roles in place. The
// blocker keeps clear and addItem from emitting index changes, and the final -1 leaves no role
// chosen.
void WorkerWindow::loadRoles() {
    const QList<store::DbRow> rows = store::JobRoles::rows(store::DataStore::work());
    const QSignalBlocker quiet(role_);
    role_->clear();
    for (const store::DbRow& row : rows) {
        role_->addItem(row.text(QStringLiteral("QUALIFICA")), row.integer(QStringLiteral("ID_Q")));
    }
    role_->setCurrentIndex(-1);
}

void WorkerWindow::addRole() {
    JobRoleDialog::run(this);
    // Whether or not a role was added, the newest role is proposed.
    try {
        loadRoles();
        const QString newest = store::JobRoles::newest(store::DataStore::work());
        // A role chosen before the dialog is replaced. The match ignores case; if the newest role
        // is not found, the index becomes -1 and no role is chosen.
        role_->setCurrentIndex(role_->findText(newest, Qt::MatchFixedString));
    } catch (const store::DatabaseError& error) {
        reportError(error);
    }
}

// States -----------------------------------------------------------------------------------------

void WorkerWindow::modeChanged(Mode mode) {
    // Courses, DPI and visits belong to a stored worker.
    for (int index = Courses; index <= Health; ++index) {
        // The list tabs are enabled only while a stored worker is shown. In any other mode the
        // window returns to "Generale", so a disabled tab is never left showing.
        tabs_->setTabEnabled(index, mode == Mode::Loaded);
    }
    if (mode != Mode::Loaded) {
        tabs_->setCurrentIndex(General);
    }
}

void WorkerWindow::setRecordEnabled(bool enabled) {
    RegistryWindow::setRecordEnabled(enabled);
    // The given-name box follows the record's enabled state.
    givenName_->setEnabled(enabled);
}

// The current-worker code goes back to 0, and the standings and all three lists are emptied, so no
// rows of the previous worker remain.
void WorkerWindow::clearRecord() {
    RegistryWindow::clearRecord();
    setCurrentWorker(0);
    courseStandings_.clear();
    dpiStandings_.clear();
    visitStandings_.clear();
    for (WorkerListPage* list : pages_) {
        list->list()->setRows({});
    }
}

// The surname is set quietly and the given name with its signals blocked, so loading a worker does
// not trigger the searches tied to those boxes. The current worker is then shared and the three
// lists are read.
void WorkerWindow::showRecord(const store::DbRow& row) {
    RegistryWindow::showRecord(row);
    setNameQuietly(row.text(QStringLiteral("COGNOME")));
    {
        const QSignalBlocker quiet(givenName_);
        givenName_->setEditText(row.text(QStringLiteral("NOME")));
    }
    setCurrentWorker(row.integer(QStringLiteral("CODICE_PERS")));
    reloadLists();
}

void WorkerWindow::newRecordStarted(bool keepName) {
    // Starting a new record without keeping the name also empties the list of given names.
    if (!keepName) {
        clearLookupList(givenName_);
    }
}

void WorkerWindow::setCurrentWorker(qint64 key) {
    programState().currentWorkerCode = key;
}

// Clearing listedSurname_ makes the next surname list its names again. When another window has
// handed over a staff number, the staff number field shows it and the worker is loaded if one is
// found; if none is found, the window stays idle with that number in the field.
void WorkerWindow::resetIdle() {
    RegistryWindow::resetIdle();
    listedSurname_.clear();
    clearLookupList(givenName_);
    givenName_->setEnabled(false);
    const QString toOpen = programState().workerToOpen;
    if (toOpen.isEmpty()) {
        return;
    }
    staffNumber_->setEnabled(true);
    staffNumber_->setText(toOpen);
    try {
        if (const std::optional<store::DbRow> row = store::Workers::byStaffNumber(store::DataStore::work(), toOpen)) {
            showWorker(*row);
        }
    } catch (const store::DatabaseError& error) {
        reportError(error);
    }
}

// Searching --------------------------------------------------------------------------------------

void WorkerWindow::lookUpName() {
    // The base class's name lookup does the same as leaving the surname box.
    listNames();
}

// A blank surname changes nothing. In New mode only the list of names is filled, and the record
// stays. When Idle with the same surname already listed, nothing happens. Otherwise a shown worker
// is dropped to Idle, the record is cleared and disabled, and the given-name box is enabled with
// the names.
void WorkerWindow::listNames() {
    const QString surname = nameBox()->currentText();
    if (util::BlankRule::isBlank(surname)) {
        return;
    }
    QList<store::Workers::Named> names;
    try {
        names = store::Workers::activeNamesOf(store::DataStore::work(), surname, QDate::currentDate());
    } catch (const store::DatabaseError& error) {
        reportError(error);
        return;
    }
    QStringList entries;
    for (const store::Workers::Named& named : names) {
        entries.append(named.name);
    }
    if (mode() == Mode::New) {
        // A new worker's data stay: the list only shows who already has that surname.
        fillLookupList(givenName_, entries, true);
        return;
    }
    if (mode() == Mode::Idle && listedSurname_ == surname) {
        return;  // listed already (Enter, then leaving the box): the name typed since stays
    }
    if (mode() == Mode::Loaded) {
        setMode(Mode::Idle);
    }
    clearRecord();
    // The name box stays enabled: the focus may be on its way to it.
    RegistryWindow::setRecordEnabled(false);
    givenName_->setEnabled(true);
    fillLookupList(givenName_, entries);
    listedSurname_ = surname;
}

// Returns true without saving when the window is idle or after an insert or update. A save is
// needed only for a new record with a non-blank surname, or for a worker that is shown. In those
// cases false is returned only when saveSilently refuses.
bool WorkerWindow::saveBeforeLeaving() {
    const RegistryFlags& f = flags();
    if (mode() == Mode::Idle || f.inserted || f.updated) {
        return true;
    }
    const bool pendingNew = f.newRecord && !util::BlankRule::isBlank(nameBox()->currentText());
    const bool pendingChanges = mode() == Mode::Loaded;
    return !(pendingNew || pendingChanges) || saveSilently() != Save::Refused;
}

void WorkerWindow::surnameEntered() {
    if (mode() == Mode::Idle) {
        return;  // nothing to save; the surname typed so far stays to be corrected
    }
    if (!saveBeforeLeaving()) {
        return;
    }
    // The staff number handed over is cleared, so resetIdle does not reload the worker just left.
    programState().workerToOpen.clear();
    resetIdle();
}

// resetIdle then loads the worker with this staff number, as on opening. If the save is refused,
// the window stays on the worker it shows.
void WorkerWindow::showWorker(const QString& staffNumber) {
    if (saveBeforeLeaving()) {
        programState().workerToOpen = staffNumber;
        resetIdle();
    }
}

void WorkerWindow::openHandedOver() {
    // The worker shown is saved as when another surname is entered (a save of changes forgets the
    // worker to open); then the staff number handed over is shown, as on opening.
    const QString toOpen = programState().workerToOpen;
    if (!toOpen.isEmpty()) {
        showWorker(toOpen);
    }
}

// Only while a worker is shown: unsaved changes are saved first, unless they already have been. A
// refused save keeps the worker on screen. Otherwise the names of the surname are listed, which
// drops the worker.
void WorkerWindow::givenNameEntered() {
    if (mode() != Mode::Loaded) {
        return;
    }
    const RegistryFlags& f = flags();
    if (!f.inserted && !f.updated && saveSilently() == Save::Refused) {
        return;
    }
    listNames();
}

// A blank surname does nothing. With no match, and once the user agrees, a new record starts with
// the surname kept in pendingName for mayInsert, and the focus goes to the staff number.
void WorkerWindow::loadNamed() {
    const QString surname = nameBox()->currentText();
    const QString name = givenName_->currentText();
    if (util::BlankRule::isBlank(surname)) {
        return;
    }
    QList<store::DbRow> rows;
    try {
        rows = store::Workers::named(store::DataStore::work(), surname, name);
    } catch (const store::DatabaseError& error) {
        reportError(error);
        return;
    }
    if (rows.isEmpty()) {
        if (unknownNameAccepted(surname)) {
            editFlags().pendingName = surname;
            startNew(true);
            staffNumber_->setFocus(Qt::OtherFocusReason);
        }
        return;
    }
    // With one match, that row is used; with namesakes, the user picks one.
    int chosen = 0;
    if (rows.size() > 1) {
        // Namesakes: the staff number tells them apart.
        QStringList choices;
        for (const store::DbRow& row : rows) {
            // Each choice reads, for example, "Matricola 123 - nato il dd/MM/yyyy - cessato". The
            // birth date is added only when it is stored, and "cessato" only for a worker who is
            // not active today.
            QString choice = QStringLiteral("Matricola ") + row.text(QStringLiteral("MATRICOLA")).trimmed();
            const QDate born = row.date(QStringLiteral("DATA_NASCITA"));
            if (born.isValid()) {
                choice += QStringLiteral(" - nato il ") + born.toString(QStringLiteral("dd/MM/yyyy"));
            }
            if (!store::Deadlines::isActive(row.text(QStringLiteral("DATA_CESSAZIONE")), QDate::currentDate())) {
                choice += QStringLiteral(" - cessato");
            }
            choices.append(choice);
        }
        chosen =
            util::Seams::prompts().choice(kCaption,
                                          QStringLiteral("Ci sono %1 lavoratori di nome %2 %3: scegliere la matricola.")
                                              .arg(rows.size())
                                              .arg(surname.trimmed(), name.trimmed()),
                                          choices);
        // A negative choice means the user cancelled, and nothing is loaded.
        if (chosen < 0) {
            return;
        }
    }
    showWorker(rows.at(chosen));
}

void WorkerWindow::showWorker(const store::DbRow& row) {
    showLoaded(row);
}

// Loads the worker with this key. If no row is found or the read fails, the window goes back to
// idle instead.
void WorkerWindow::showWorkerOfKey(qint64 key) {
    try {
        if (const std::optional<store::DbRow> row = store::Workers::byKey(store::DataStore::work(), key)) {
            showWorker(*row);
            return;
        }
    } catch (const store::DatabaseError& error) {
        reportError(error);
    }
    resetIdle();
}

// Saves and deletion -----------------------------------------------------------------------------

bool WorkerWindow::unknownNameAccepted(const QString& name) {
    return util::Seams::prompts().question(QStringLiteral("Lavoratore Inesistente"),
                                           QStringLiteral("Inserire il nuovo lavoratore ") + name + QStringLiteral("?"),
                                           util::Prompts::Icon::Information);
}

// The surname is checked from pendingName, set in loadNamed, not from the box. A missing staff
// number or role gives the same message, and the focus goes to the staff number in both cases.
bool WorkerWindow::mayInsert() {
    if (util::BlankRule::isBlank(flags().pendingName.trimmed())) {
        util::Seams::prompts().warning(kCaption, kNoSurname);
        nameBox()->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (staffNumber_->text().trimmed().isEmpty() || role_->currentIndex() < 0) {
        util::Seams::prompts().warning(kCaption, kRequired);
        staffNumber_->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

// Unlike mayInsert, each missing field has its own message and gets the focus itself.
bool WorkerWindow::mayUpdate() {
    if (staffNumber_->text().trimmed().isEmpty()) {
        util::Seams::prompts().warning(kCaption, kStaffNumberNeeded);
        staffNumber_->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (role_->currentIndex() < 0) {
        util::Seams::prompts().warning(kCaption, kRequired);
        role_->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

// After an insert, the new worker is loaded by the last insert ID, so the list tabs become
// enabled. After an update, the handed-over staff number is cleared and the window goes back to
// idle.
void WorkerWindow::savedRecord() {
    if (flags().inserted) {
        // The new worker is shown stored, ready for his courses and DPI.
        showWorkerOfKey(store::DataStore::work().lastInsertId());
        return;
    }
    programState().workerToOpen.clear();
    resetIdle();
}

// The question ends with CR LF after the surname and given name.
QString WorkerWindow::deleteQuestion() const {
    return QStringLiteral("Eliminare il Lavoratore ") + nameBox()->currentText() + QStringLiteral(" ") +
           givenName_->currentText() + QStringLiteral("?\r\n");
}

// Nothing happens without a stored worker key. The POS check comes before the question, so the
// user is never asked about a deletion that would be refused.
void WorkerWindow::deleteRecord() {
    const qint64 key = workerKey();
    if (key <= 0) {
        return;
    }
    store::Database& db = store::DataStore::work();
    try {
        const QStringList plans = store::Workers::posCodesOf(db, key);
        if (!plans.isEmpty()) {
            // A printed POS must keep the workers it names: the worker stays, and leaves the active
            // workers with an end date.
            util::Seams::prompts().warning(
                kCaption, QStringLiteral("Il Lavoratore è inserito nei POS %1 e non può essere eliminato.\r\n"
                                         "Per toglierlo dai lavoratori in forza indicare la Data Cessazione.")
                              .arg(plans.join(QStringLiteral(", "))));
            return;
        }
    } catch (const store::DatabaseError& error) {
        reportError(error);
        return;
    }
    if (!util::Seams::prompts().question(QStringLiteral("Conferma eliminazione dati"), deleteQuestion(),
                                         util::Prompts::Icon::Warning)) {
        return;
    }
    try {
        store::Workers::remove(db, key);
    } catch (const store::DatabaseError& error) {
        reportError(error);
        return;
    }
    // Marking the record as saved keeps saveBeforeLeaving and the close from trying to save the
    // deleted worker.
    editFlags().inserted = true;
    editFlags().updated = true;
    QString& toOpen = programState().workerToOpen;
    // If the handed-over staff number is this worker's, it is cleared so resetIdle does not look
    // for the deleted worker.
    if (!toOpen.isEmpty() && toOpen.trimmed() == staffNumber_->text().trimmed()) {
        toOpen.clear();
    }
    // The surnames are read again, so the deleted worker's surname leaves the list when no other
    // active worker has it.
    reloadNames();
    resetIdle();
    nameBox()->setFocus(Qt::OtherFocusReason);
}

// Closing ----------------------------------------------------------------------------------------

void WorkerWindow::exitWindow() {
    // Exiting is the same as closing the window.
    closeWindow();
}

// An idle window closes. A surname typed without a staff number asks kIncomplete: yes closes
// without saving, and no keeps the window open with the focus on the staff number. Every other
// case is left to RegistryWindow.
RegistryWindow::Closing WorkerWindow::closingChoice() {
    if (mode() == Mode::Idle) {
        return Closing::Close;
    }
    if (util::BlankRule::isBlank(staffNumber_->text()) && !util::BlankRule::isBlank(nameBox()->currentText())) {
        if (util::Seams::prompts().question(kCaption, kIncomplete, util::Prompts::Icon::Warning)) {
            return Closing::Close;
        }
        staffNumber_->setFocus(Qt::OtherFocusReason);
        return Closing::Stay;
    }
    return RegistryWindow::closingChoice();
}

// The shared state is cleared, so no other window sees this window's worker after it closes.
void WorkerWindow::closed() {
    programState().workerToOpen.clear();
    setCurrentWorker(0);
}

// The lists of the worker ------------------------------------------------------------------------

void WorkerWindow::reloadLists() {
    // Each list is read on its own, so a failure in one still lets the others load.
    reloadCourses();
    reloadDpi();
    reloadVisits();
}

// The standings are computed before setRows, so the row tints and the "Validità" texts read the
// new hash. On a database error, the previous rows and standings stay.
void WorkerWindow::reloadCourses() {
    const qint64 key = workerKey();
    store::Database& db = store::DataStore::work();
    try {
        const QList<store::DbRow> rows = store::WorkerCourses::of(db, key);
        courseStandings_ = store::WorkerRowStandings::courses(store::TrainingExpiry::courseTypes(db), rows,
                                                              QDate::currentDate(), warningDays_);
        pages_.at(0)->list()->setRows(rows);
    } catch (const store::DatabaseError& error) {
        reportError(error);
    }
}

void WorkerWindow::reloadDpi() {
    const qint64 key = workerKey();
    store::Database& db = store::DataStore::work();
    try {
        const QList<store::DbRow> rows = store::WorkerDpi::of(db, key);
        dpiStandings_ =
            store::WorkerRowStandings::dpi(store::DpiExpiry::dpiTypes(db), rows, QDate::currentDate(), warningDays_);
        pages_.at(1)->list()->setRows(rows);
    } catch (const store::DatabaseError& error) {
        reportError(error);
    }
}

// Visits need no table of types: their standings come from the rows, today's date and the warning
// days alone.
void WorkerWindow::reloadVisits() {
    const qint64 key = workerKey();
    try {
        const QList<store::DbRow> rows = store::HealthSurveillance::rowsOf(store::DataStore::work(), key);
        visitStandings_ = store::WorkerRowStandings::visits(rows, QDate::currentDate(), warningDays_);
        pages_.at(2)->list()->setRows(rows);
    } catch (const store::DatabaseError& error) {
        reportError(error);
    }
}

// The list is read again after the dialog whether or not a course was added.
void WorkerWindow::addCourse() {
    TrainingDialog dialog(store::DataStore::work(), workerKey(), this);
    dialog.exec();
    reloadCourses();
}

void WorkerWindow::addDpi() {
    DpiDialog dialog(store::DataStore::work(), workerKey(), this);
    // The list is also refreshed on each "added" signal while the dialog is still open.
    connect(&dialog, &DpiDialog::added, this, &WorkerWindow::reloadDpi);
    dialog.exec();
    reloadDpi();
}

void WorkerWindow::addVisit() {
    HealthVisitDialog dialog(store::DataStore::work(), workerKey(), this);
    dialog.exec();
    reloadVisits();
}

// The dialog gets the row's ID and its current supply date; the DPI list is read again afterwards.
void WorkerWindow::changeDpiDate(const store::DbRow& row) {
    DpiDateDialog dialog(store::DataStore::work(), row.integer(QStringLiteral("ID")),
                         row.date(QStringLiteral("data_dpi")), this);
    dialog.exec();
    reloadDpi();
}

void WorkerWindow::print() {
    // The worker's sheet, signed by him: his courses, DPI and fitness as stored.
    store::Database& db = store::DataStore::work();
    // The report is headed with the firm's name and today's date.
    output::WorkerSheetReport report(output::DeadlineReport::firmName(db), QDate::currentDate());
    try {
        // When read returns false, nothing is delivered and no message is shown here.
        if (!report.read(db, workerKey(), warningDays_)) {
            return;
        }
    } catch (const store::DatabaseError& error) {
        reportError(error);
        return;
    }
    // Trimming each part and then the whole gives, for a blank given name, "Scheda " followed by
    // the surname alone, with no trailing space.
    const QString name = (nameBox()->currentText().trimmed() + u' ' + givenName_->currentText().trimmed()).trimmed();
    output::ReportDelivery::askAndDeliver(report, QStringLiteral("Scheda formazione e idoneità"),
                                          QStringLiteral("Scheda ") + name, this);
}

void WorkerWindow::tabChanged(int index) {
    programState().workerTab = index;
    // An index with no help stem of its own falls back to the first stem.
    setHelpText(kHelpStems.value(index, kHelpStems.first()));
}

}  // namespace registries
