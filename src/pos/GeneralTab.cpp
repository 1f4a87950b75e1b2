/*
 * Builds the POS window's general-data tab inside a scroll area. A top grid holds firm, year,
 * client and short description. A work frame holds site, firm-safety and shift fields, and a staff
 * frame holds a list, a notice and an add button. The window fills the tab through the set, select
 * and show calls and reads it back through the getters and collect, none of which touch the
 * database. Only the staff list reads and writes the database directly, through load, the pick
 * dialog and the deletion menu.
 */
#include "pos/GeneralTab.h"
#include "registries/RegistryForm.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "pos/PosWidgets.h"
#include "pos/StaffNotice.h"
#include "pos/StaffPickDialog.h"
#include "registries/AddressLookup.h"
#include "store/Database.h"
#include "store/DatabaseError.h"
#include "store/PosStaffLinks.h"
#include "store/SiteStaffStandings.h"
#include "util/Seams.h"
#include "util/widgets/DatePicker.h"
#include "util/widgets/HintIcon.h"
#include "util/widgets/MainEntry.h"
#include "util/widgets/QueryGrid.h"
#include "util/widgets/RowDeletionMenu.h"
#include "util/widgets/TypeAhead.h"

namespace pos {

namespace {

// setYears lists this many years on each side of the given one, so 2024 gives 2029 down to 2019,
// eleven entries.
constexpr int kYearsAround = 5;

// A field's caption: on one line where there is room, wrapped when the window is narrow.
class Caption : public QLabel {
public:
    using QLabel::QLabel;
    // Asks for the width of the whole text on one line, which is the text's advance plus twice the
    // margin and frame plus two pixels, and for the height that width needs. Word wrap only breaks
    // the caption once the layout gives it less room.
    QSize sizeHint() const override {
        const QSize wrapped = QLabel::sizeHint();
        const int oneLine = fontMetrics().horizontalAdvance(text()) + 2 * (margin() + frameWidth()) + 2;
        return {qMax(wrapped.width(), oneLine), heightForWidth(oneLine)};
    }
};

QLabel* caption(const QString& text, QWidget* buddy, QWidget* parent) {
    auto* label = new Caption(text, parent);
    label->setBuddy(buddy);
    // Long captions wrap when the window is narrow, so that the fields keep their room.
    label->setWordWrap(true);
    return label;
}

}  // namespace

const QString GeneralTab::kStaffFrameTitle = QStringLiteral("Addetti SPP - Antincendio - Pronto Soccorso");

GeneralTab::GeneralTab(store::Database& db, util::RowDeletionMenu& menu, QWidget* parent)
    : QWidget(parent),
      db_(db),
      firm_(form_.dropDown(QStringLiteral("firmBox"), true)),
      client_(form_.dropDown(QStringLiteral("clientBox"), true)),
      description_(form_.text(QStringLiteral("descriptionField"), true)),
      year_(form_.dropDown(QStringLiteral("yearBox"), true)) {
    setObjectName(QStringLiteral("generalTab"));
    // The firm is never changed here, and the years are only chosen from the list.
    firm_->lineEdit()->setReadOnly(true);
    year_->lineEdit()->setReadOnly(true);
    year_->setMaximumWidth(90);
    util::TypeAhead::install(client_);

    // All content sits on one widget inside a scroll area, so a short window scrolls instead of
    // squeezing the frames.
    auto* content = new QWidget();
    content->setObjectName(QStringLiteral("generalContent"));
    auto* column = new QVBoxLayout(content);
    column->addWidget(buildTop());
    column->addWidget(buildWorkFrame());
    // The staff frame takes the spare height, so its list grows with the window.
    column->addWidget(buildStaffFrame(menu), 1);
    column->addStretch(0);  // keeps the top rows up while the frames are hidden

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);

    // object_ and refreshFirmFields_ are created inside buildWorkFrame, so these connections must
    // come after the build calls.
    connect(description_, &QLineEdit::textChanged, this, &GeneralTab::limitDescription);
    connect(object_, &QPlainTextEdit::textChanged, this, &GeneralTab::limitObject);
    // The quiet_ counter suppresses only yearChosen while setYears or showYear rebuild the list,
    // and other listeners of currentIndexChanged still hear the change. Index -1, which clearing
    // the list sends, is ignored as well.
    connect(year_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (quiet_ == 0 && index >= 0) {
            Q_EMIT yearChosen(year_->itemText(index).toInt());
        }
    });
    // The tab only re-emits the click. The handler of refreshFirmFieldsRequested fills the fields
    // back through setSafetyFields.
    connect(refreshFirmFields_, &QPushButton::clicked, this, &GeneralTab::refreshFirmFieldsRequested);
    // Runs last because it writes the shift fields and the date pickers that buildWorkFrame
    // creates.
    setDefaults();
}

QWidget* GeneralTab::buildTop() {
    auto* top = new QWidget(this);
    auto* grid = new QGridLayout(top);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(caption(QStringLiteral("Azienda"), firm_, top), 0, 0);
    grid->addWidget(firm_, 0, 1);
    // Column 0 holds the captions and column 1 stretches. The year caption and box take columns 2
    // and 3 on the firm's row, and client and description span columns 1 to 3.
    grid->addWidget(caption(QStringLiteral("Anno"), year_, top), 0, 2, Qt::AlignRight);
    grid->addWidget(year_, 0, 3);
    grid->addWidget(caption(QStringLiteral("Committente"), client_, top), 1, 0);
    grid->addWidget(client_, 1, 1, 1, 3);
    grid->addWidget(caption(QStringLiteral("Descrizione Sintetica (50 Lettere massimo)"), description_, top), 2, 0);
    grid->addWidget(description_, 2, 1, 1, 3);
    auto* proceed = new QLabel(QStringLiteral("PER PROSEGUIRE SALVARE I DATI GENERALI"), top);
    // Kept so that setFramesVisible can show it exactly while the frames are hidden.
    proceed_ = proceed;
    proceed->setObjectName(QStringLiteral("proceedLabel"));
    QFont bold = proceed->font();
    bold.setBold(true);
    proceed->setFont(bold);
    proceed->setAlignment(Qt::AlignCenter);
    grid->addWidget(proceed, 3, 0, 1, 4);
    grid->setColumnStretch(1, 1);
    return top;
}

QGroupBox* GeneralTab::buildWorkFrame() {
    workFrame_ = posui::frame(QStringLiteral("Dati Lavoro"), QStringLiteral("workFrame"), this);
    QWidget* f = workFrame_;

    object_ = new QPlainTextEdit(f);
    object_->setObjectName(QStringLiteral("objectField"));
    // Tab moves focus to the next field instead of typing a tab into the text.
    object_->setTabChangesFocus(true);
    // The height fits three lines of text plus a fixed 12 pixels.
    object_->setFixedHeight(object_->fontMetrics().lineSpacing() * 3 + 12);
    util::MainEntry::mark(object_);
    province_ = form_.dropDown(QStringLiteral("provinceBox"), true);
    province_->setMaximumWidth(90);
    comune_ = form_.dropDown(QStringLiteral("comuneBox"), true);
    street_ = form_.dropDown(QStringLiteral("streetBox"), true);
    postalCode_ = form_.text(QStringLiteral("postalCodeField"), true);
    postalCode_->setMaximumWidth(90);
    phone_ = form_.text(QStringLiteral("phoneField"), true);
    designCoordinator_ = form_.text(QStringLiteral("designCoordinatorField"), true);
    executionCoordinator_ = form_.text(QStringLiteral("executionCoordinatorField"), true);
    startDate_ = new util::DatePicker(f);
    startDate_->setObjectName(QStringLiteral("startDate"));
    draftedDate_ = new util::DatePicker(f);
    draftedDate_->setObjectName(QStringLiteral("draftedDate"));

    auto* left = new QGridLayout();
    left->addWidget(caption(QStringLiteral("Oggetto"), object_, f), 0, 0, Qt::AlignTop);
    left->addWidget(object_, 0, 1, 1, 3);
    left->addWidget(caption(QStringLiteral("Provincia"), province_, f), 1, 0);
    left->addWidget(province_, 1, 1);
    left->addWidget(caption(QStringLiteral("Comune"), comune_, f), 1, 2, Qt::AlignRight);
    left->addWidget(comune_, 1, 3);
    left->addWidget(caption(QStringLiteral("Indirizzo"), street_, f), 2, 0);
    left->addWidget(street_, 2, 1, 1, 3);
    left->addWidget(caption(QStringLiteral("C.A.P."), postalCode_, f), 3, 0);
    left->addWidget(postalCode_, 3, 1);
    left->addWidget(caption(QStringLiteral("Telefono e Fax del Cantiere"), phone_, f), 4, 0);
    left->addWidget(phone_, 4, 1, 1, 3);
    left->addWidget(caption(QStringLiteral("Coord. Sicurezza in fase di Progetto"), designCoordinator_, f), 5, 0);
    left->addWidget(designCoordinator_, 5, 1, 1, 3);
    left->addWidget(caption(QStringLiteral("Coord. Sicurezza in fase Esecutiva"), executionCoordinator_, f), 6, 0);
    left->addWidget(executionCoordinator_, 6, 1, 1, 3);
    left->addWidget(caption(QStringLiteral("Inizio Lavori"), startDate_, f), 7, 0);
    left->addWidget(startDate_, 7, 1);
    left->addWidget(caption(QStringLiteral("Redatto il"), draftedDate_, f), 8, 0);
    left->addWidget(draftedDate_, 8, 1);
    // Column 3, where the comune box sits and the wide fields end, takes the spare width of the
    // left grid.
    left->setColumnStretch(3, 1);

    // The firm's safety fields, copied from the firm and refreshed on request.
    auto* firmBlock = new QFrame(f);
    firmBlock->setObjectName(QStringLiteral("firmFieldsBlock"));
    firmBlock->setFrameShape(QFrame::StyledPanel);
    istat_ = form_.text(QStringLiteral("istatField"), false);
    rls_ = form_.text(QStringLiteral("rlsField"), false);
    rspp_ = form_.text(QStringLiteral("rsppField"), false);
    doctor_ = form_.text(QStringLiteral("doctorField"), false);
    refreshFirmFields_ = posui::button(QStringLiteral("AGGIORNA CAMPI"), QStringLiteral("refreshFirmFields"), f);
    auto* block = new QGridLayout(firmBlock);
    const QList<QPair<QString, QLineEdit*>> safety{{QStringLiteral("Codice ISTAT - ATECO"), istat_},
                                                   {QStringLiteral("R.L.S."), rls_},
                                                   {QStringLiteral("R.S.P.P."), rspp_},
                                                   {QStringLiteral("Medico Competente"), doctor_}};
    for (int i = 0; i < safety.size(); ++i) {
        // Read-only, so these fields change only through setSafetyFields, called from showData or
        // by the refresh handler.
        safety.at(i).second->setReadOnly(true);
        block->addWidget(caption(safety.at(i).first, safety.at(i).second, firmBlock), i, 0);
        block->addWidget(safety.at(i).second, i, 1);
    }
    // The refresh button goes in the row after the last safety field, which is row 4 of the block,
    // aligned right under the fields.
    block->addWidget(refreshFirmFields_, static_cast<int>(safety.size()), 1, Qt::AlignRight);
    block->setColumnStretch(1, 1);

    shift1_ = form_.text(QStringLiteral("shift1Field"), true);
    shift2_ = form_.text(QStringLiteral("shift2Field"), false);
    shift3_ = form_.text(QStringLiteral("shift3Field"), false);
    nightShift_ = form_.text(QStringLiteral("nightShiftField"), false);
    auto* shifts = new QGridLayout();
    auto* hoursHeading = new QHBoxLayout();
    hoursHeading->addWidget(new QLabel(QStringLiteral("Orario Lavorativo:"), f));
    hoursHeading->addWidget(
        util::hintIcon(QStringLiteral("hintTurni"), QStringLiteral("ORARI LAVORATIVI"),
                       {QStringLiteral("Inserire gli orari dei turni con questo formato 'hh:mm/hh:mm'"),
                        QStringLiteral("ad esempio un turno che inizia alle 8 e finisce a mezzogiorno sarà:"),
                        QStringLiteral("08:00/12:00")},
                       f));
    hoursHeading->addStretch(1);
    // The heading and its hint span both columns, so the shift rows start at row 1.
    shifts->addLayout(hoursHeading, 0, 0, 1, 2);
    const QList<QPair<QString, QLineEdit*>> shiftFields{{QStringLiteral("1° Turno o Turno Unico"), shift1_},
                                                        {QStringLiteral("2° Turno"), shift2_},
                                                        {QStringLiteral("3° Turno"), shift3_},
                                                        {QStringLiteral("Turno Notturno"), nightShift_}};
    for (int i = 0; i < shiftFields.size(); ++i) {
        shifts->addWidget(caption(shiftFields.at(i).first, shiftFields.at(i).second, f), i + 1, 0);
        shifts->addWidget(shiftFields.at(i).second, i + 1, 1);
    }
    shifts->setColumnStretch(1, 1);

    auto* right = new QVBoxLayout();
    right->addWidget(firmBlock);
    right->addSpacing(6);
    right->addLayout(shifts);
    right->addStretch(1);

    auto* columns = new QHBoxLayout(workFrame_);
    // The left grid gets three parts of the spare width and the right column two.
    columns->addLayout(left, 3);
    columns->addSpacing(12);
    columns->addLayout(right, 2);

    // Created only after the four address widgets exist. loadProvinces forwards to it.
    address_ = new registries::AddressLookup(
        {province_, comune_, street_, postalCode_, {}, registries::AddressPlaceholders::posSite()}, this);
    return workFrame_;
}

QGroupBox* GeneralTab::buildStaffFrame(util::RowDeletionMenu& menu) {
    staffFrame_ = posui::frame(kStaffFrameTitle, QStringLiteral("staffFrame"), this);
    staff_ = new util::QueryGrid({{QStringLiteral("Matricola"), QStringLiteral("MATRICOLA"), 90},
                                  {QStringLiteral("Cognome"), QStringLiteral("COGNOME"), 160},
                                  {QStringLiteral("Nome"), QStringLiteral("NOME"), 140},
                                  {QStringLiteral("Tipologia"), QStringLiteral("Cod_I"), -1}},
                                 staffFrame_);
    staff_->setObjectName(QStringLiteral("staffList"));
    staff_->setMinimumHeight(110);
    auto* add = posui::button(QStringLiteral("Aggiungi Addetti"), QStringLiteral("addStaff"), staffFrame_);
    auto* side = new QVBoxLayout();
    side->addWidget(add);
    side->addWidget(
        util::hintIcon(QStringLiteral("hintAddetti"), QStringLiteral("ADDETTI"),
                       {QStringLiteral("Per ELIMINARE un Addetto cliccarlo col tasto sinistro e selezionare "),
                        QStringLiteral("Elimina Addetto Selezionato")},
                       staffFrame_),
        0, Qt::AlignHCenter);
    side->addStretch(1);
    staffNotice_ =
        new StaffNotice(QStringLiteral("staffNotice"), QStringLiteral("Addetti senza il corso:"), staffFrame_);
    staffNotice_->setMaximumWidth(300);
    auto* row = new QHBoxLayout(staffFrame_);
    row->addWidget(staff_, 1);
    row->addWidget(staffNotice_, 0, Qt::AlignTop);
    row->addLayout(side);
    connect(add, &QPushButton::clicked, this, &GeneralTab::openStaffDialog);

    // The deletion menu removes the clicked member and then reloads the list, so the notice of
    // missing courses is recomputed too.
    menu.registerList(staff_, {QStringLiteral("Elimina Addetto Selezionato"),
                               QStringLiteral("Eliminare l'addetto selezionato?"),
                               {},
                               [this](const store::DbRow& r) {
                                   // Removes by the row's ID field, which none of the four columns
                                   // shows.
                                   store::PosStaffLinks::removeMember(db_, r.integer(QStringLiteral("ID")));
                               },
                               [this] { reloadStaff(); }});
    return staffFrame_;
}

void GeneralTab::setFirm(const std::optional<store::PartyEntry>& firm) {
    const QSignalBlocker quiet(firm_);
    firm_->clear();
    if (firm) {
        firm_->addItem(firm->name, firm->firmPrefix);
    }
    // Index -1 leaves even a single firm unselected, so hasFirm stays false until selectFirstFirm,
    // showFirm or selectFirmNamed picks it.
    firm_->setCurrentIndex(-1);
}

void GeneralTab::selectFirstFirm() {
    const QSignalBlocker quiet(firm_);
    // An empty list gives -1, which leaves no firm selected.
    firm_->setCurrentIndex(firm_->count() > 0 ? 0 : -1);
}

void GeneralTab::showFirm(const QString& name, const QString& prefix) {
    const QSignalBlocker quiet(firm_);
    // MatchFixedString compares the whole text without regard to case. A firm not found is
    // appended with its prefix as the item's data.
    int index = firm_->findText(name, Qt::MatchFixedString);
    if (index < 0) {
        firm_->addItem(name, prefix);
        index = firm_->count() - 1;
    }
    firm_->setCurrentIndex(index);
}

bool GeneralTab::selectFirmNamed(const QString& name) {
    // The lookup changes nothing, so signals are blocked only around the actual selection.
    const int index = firm_->findText(name, Qt::MatchFixedString);
    if (index < 0) {
        return false;
    }
    const QSignalBlocker quiet(firm_);
    firm_->setCurrentIndex(index);
    return true;
}

void GeneralTab::setClients(const QList<store::PartyEntry>& clients) {
    const QSignalBlocker quiet(client_);
    client_->clear();
    for (const store::PartyEntry& client : clients) {
        client_->addItem(client.name, client.clientCode);
    }
    // No client is selected after a refill, so hasClient is false until selectClient or the user
    // picks one.
    client_->setCurrentIndex(-1);
}

void GeneralTab::selectClient(qint64 clientCode) {
    const QSignalBlocker quiet(client_);
    // findData gives -1 for an unknown code, which clears the selection.
    client_->setCurrentIndex(client_->findData(clientCode));
}

void GeneralTab::setYears(int year) {
    // A counter rather than a QSignalBlocker, so the box's own signals still reach other listeners
    // while only yearChosen is held back.
    ++quiet_;
    year_->clear();
    for (int y = year + kYearsAround; y >= year - kYearsAround; --y) {
        year_->addItem(QString::number(y));
    }
    // The given year is always in the freshly built list, so it ends up selected.
    year_->setCurrentIndex(year_->findText(QString::number(year)));
    --quiet_;
}

void GeneralTab::showYear(int year) {
    ++quiet_;
    const QString text = QString::number(year);
    int index = year_->findText(text);
    if (index < 0) {
        // Years are listed in descending order; an older or later work's year joins in its place.
        index = 0;
        // The list runs from high to low years. From 2029 to 2019, showYear(2031) stops at index 0
        // and goes on top, while showYear(2015) passes all eleven entries and is appended.
        while (index < year_->count() && year_->itemText(index).toInt() > year) {
            ++index;
        }
        year_->insertItem(index, text);
    }
    year_->setCurrentIndex(index);
    --quiet_;
}

void GeneralTab::loadProvinces() {
    address_->loadProvinces();
}

bool GeneralTab::hasFirm() const {
    // A firm counts as present only when an item is selected and its text is not empty.
    return firm_->currentIndex() >= 0 && !firm_->currentText().isEmpty();
}

QString GeneralTab::firmName() const {
    return hasFirm() ? firm_->currentText() : QString();
}

QString GeneralTab::firmPrefix() const {
    return hasFirm() ? firm_->currentData().toString() : QString();
}

bool GeneralTab::hasClient() const {
    const int index = client_->currentIndex();
    // The client box is editable. When a client is selected and the user then types something
    // else, the typed text no longer matches the item, so no client counts as chosen.
    return index >= 0 && client_->currentText() == client_->itemText(index);
}

QString GeneralTab::clientName() const {
    return hasClient() ? client_->currentText() : QString();
}

QVariant GeneralTab::clientCode() const {
    return hasClient() ? client_->currentData() : QVariant();
}

int GeneralTab::shownYear() const {
    // An empty list gives 0.
    return year_->currentText().toInt();
}

void GeneralTab::setDefaults() {
    // The first shift gets its default hours, and the other three get the shift placeholder.
    shift1_->setText(store::PosRecord::kDefaultFirstShift);
    shift2_->setText(store::PosRecord::kShiftPlaceholder);
    shift3_->setText(store::PosRecord::kShiftPlaceholder);
    nightShift_->setText(store::PosRecord::kShiftPlaceholder);
    startDate_->setDate(QDate::currentDate());
    draftedDate_->setDate(QDate::currentDate());
    showTextsFromTheStart();
}

void GeneralTab::setSafetyFields(const store::FirmSafetyFields& fields) {
    istat_->setText(fields.istat);
    rls_->setText(fields.rls);
    rspp_->setText(fields.rspp);
    doctor_->setText(fields.doctor);
}

void GeneralTab::showData(const store::PosGeneralData& data) {
    description_->setText(data.description);
    object_->setPlainText(data.object);
    // setEditText shows the stored text even when it is not an item of the box's list.
    province_->setEditText(data.province);
    comune_->setEditText(data.comune);
    street_->setEditText(data.address);
    postalCode_->setText(data.postalCode);
    phone_->setText(data.phone);
    designCoordinator_->setText(data.designCoordinator);
    executionCoordinator_->setText(data.executionCoordinator);
    setSafetyFields({data.istat, data.rls, data.rspp, data.doctor});
    // A date that was never stored keeps today.
    if (data.startDate.isValid()) {
        startDate_->setDate(data.startDate);
    }
    if (data.draftedDate.isValid()) {
        draftedDate_->setDate(data.draftedDate);
    }
    shift1_->setText(data.shift1);
    shift2_->setText(data.shift2);
    shift3_->setText(data.shift3);
    nightShift_->setText(data.nightShift);
    // Setting the texts leaves each cursor at the end, so the fields are brought back to their
    // beginning.
    showTextsFromTheStart();
}

void GeneralTab::showTextsFromTheStart() {
    // A text longer than its field shows its beginning, not its end.
    for (QLineEdit* edit : findChildren<QLineEdit*>()) {
        // The focused field keeps its cursor, so a user who is typing is not disturbed.
        // home(false) moves the cursor without selecting.
        if (!edit->hasFocus()) {
            edit->home(false);
        }
    }
}

void GeneralTab::collect(store::PosGeneralData& data) const {
    data.firmName = firmName();
    data.clientName = clientName();
    data.clientCode = clientCode();
    data.description = description_->text();
    data.object = object_->toPlainText();
    // currentText keeps what was typed, even when it is not an item of the list.
    data.province = province_->currentText();
    data.comune = comune_->currentText();
    data.address = street_->currentText();
    data.postalCode = postalCode_->text();
    data.phone = phone_->text();
    data.designCoordinator = designCoordinator_->text();
    data.executionCoordinator = executionCoordinator_->text();
    data.istat = istat_->text();
    data.rls = rls_->text();
    data.rspp = rspp_->text();
    data.doctor = doctor_->text();
    data.startDate = startDate_->dateOrEmpty();
    data.draftedDate = draftedDate_->dateOrEmpty();
    data.shift1 = shift1_->text();
    data.shift2 = shift2_->text();
    data.shift3 = shift3_->text();
    data.nightShift = nightShift_->text();
}

// The frames and the proceed label are always shown opposite to each other.
void GeneralTab::setFramesVisible(bool visible) {
    workFrame_->setVisible(visible);
    staffFrame_->setVisible(visible);
    proceed_->setVisible(!visible);
}

void GeneralTab::load(qint64 posId) {
    posId_ = posId;
    // Stores the POS before reloading, because reloadStaff reads posId_.
    reloadStaff();
}

void GeneralTab::reloadStaff() {
    QStringList findings;
    try {
        // A POS id of 0 or less shows an empty list and no findings.
        staff_->setRows(posId_ > 0 ? store::PosStaffLinks::membersOf(db_, posId_) : QList<store::DbRow>());
        if (posId_ > 0) {
            findings = store::SiteStaffStandings::teamFindings(db_, posId_);
        }
    } catch (const store::DatabaseError& error) {
        util::Seams::prompts().error(posui::title(), error.message());
    }
    staffNotice_->showFindings(findings);
}

void GeneralTab::openStaffDialog() {
    StaffPickDialog dialog(db_, posId_, StaffPickDialog::Purpose::TeamMember, this);
    // Reloads after each member added, and once more after the dialog closes.
    connect(&dialog, &PickDialog::added, this, &GeneralTab::reloadStaff);
    dialog.exec();
    reloadStaff();
}

void GeneralTab::limitDescription() {
    const QString text = description_->text();
    // A text within the limit is left alone. A longer one, for example a paste of ten more
    // characters than the limit, keeps only its first kDescriptionLimit characters.
    if (text.size() <= store::PosRecord::kDescriptionLimit) {
        return;
    }
    {
        const QSignalBlocker quiet(description_);
        // The blocker keeps the shortened text from calling this method again through textChanged.
        description_->setText(text.left(store::PosRecord::kDescriptionLimit));
    }
    util::Seams::prompts().information(
        posui::title(), QStringLiteral("È stato raggiunto il limite di caratteri per la Descrizione Sintetica"));
}

void GeneralTab::limitObject() {
    const QString text = object_->toPlainText();
    if (text.size() <= store::PosRecord::kObjectLimit) {
        return;
    }
    {
        const QSignalBlocker quiet(object_);
        // setPlainText puts the cursor at the start, so it is moved back to the end, where the
        // user was typing.
        object_->setPlainText(text.left(store::PosRecord::kObjectLimit));
        object_->moveCursor(QTextCursor::End);
    }
    util::Seams::prompts().warning(posui::title(),
                                   QStringLiteral("Attenzione è stato superato il limite massimo di caratteri!"));
}

}  // namespace pos
