/*
 * Edits a POS's site record on one scrolling page of four frames: the firm's role, PSC and work
 * duration; the emergency numbers and nearest emergency room; the site drawing; and the duties
 * assigned per role. showData fills every field from a PosSiteData and data() reads them all back
 * into one, with markSaved called after a save. The drawing is not kept as a field value. Instead
 * drawingChange_ and drawingData_ record whether the stored drawing is kept, replaced by bytes
 * chosen here, or removed. The preview is drawn lazily, by loadPreview or when a file is chosen.
 */
#include "pos/SiteTab.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStandardPaths>
#include <QTableWidget>
#include <QVBoxLayout>

#include "output/SiteDrawing.h"
#include "pos/PosWidgets.h"
#include "store/Database.h"
#include "store/DatabaseError.h"
#include "store/PosStaffLinks.h"
#include "util/Seams.h"
#include "util/widgets/DatePicker.h"
#include "util/widgets/DialogParts.h"

namespace pos {

namespace {

// The three PSC acceptance items in index order; showData and data() map index 0 to no value, 1 to
// accepted and 2 to not accepted.
const QString kNotStated = QStringLiteral("Non indicata");
const QString kAccepted = QStringLiteral("PSC accettato dall'impresa");
const QString kNotAccepted = QStringLiteral("PSC non ancora accettato");
const QString kDrawingTitle = QStringLiteral("Planimetria di Cantiere");
const QString kDrawingFilter =
    QStringLiteral("Planimetria (*.png *.jpg *.jpeg *.bmp *.gif *.tif *.tiff *.pdf);;Tutti i file (*.*)");
// Preview label width; its height is three quarters of it (220 by 165).
constexpr int kPreviewSide = 220;

QPlainTextEdit* textBox(QWidget* parent, const QString& objectName, int lines) {
    auto* text = new QPlainTextEdit(parent);
    text->setObjectName(objectName);
    text->setTabChangesFocus(true);
    // The height fits the given number of lines plus 12 pixels; for example, 4 lines at 16-pixel
    // spacing give 76.
    text->setFixedHeight(text->fontMetrics().lineSpacing() * lines + 12);
    return text;
}

QLineEdit* lineField(QWidget* parent, const QString& objectName) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(objectName);
    return field;
}

util::DatePicker* datePicker(QWidget* parent, const QString& objectName) {
    auto* picker = new util::DatePicker(parent);
    picker->setObjectName(objectName);
    // A null QDate is passed so the picker starts without a date.
    picker->setDateOrEmpty(QDate());
    return picker;
}

QTableWidget* twoColumns(QWidget* parent, const QString& objectName, const QString& accessibleName,
                         const QStringList& titles, int firstWidth) {
    // Tables start with no rows; cells are edited in place by double click, the edit key or
    // typing, and only the last column stretches.
    auto* table = new QTableWidget(0, 2, parent);
    table->setObjectName(objectName);
    table->setAccessibleName(accessibleName);
    table->setHorizontalHeaderLabels(titles);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
    table->verticalHeader()->setVisible(false);
    table->horizontalHeader()->setStretchLastSection(true);
    table->setColumnWidth(0, firstWidth);
    table->setMinimumHeight(table->fontMetrics().lineSpacing() * 7);
    return table;
}

QString cellText(const QTableWidget* table, int row, int column) {
    const QTableWidgetItem* item = table->item(row, column);
    // A cell without an item reads as empty; other text is trimmed.
    return item ? item->text().trimmed() : QString();
}

void removeSelectedRow(QTableWidget* table) {
    // Does nothing when no row is current.
    const int row = table->currentRow();
    if (row >= 0) {
        table->removeRow(row);
    }
}

QPushButton* rowButton(const QString& caption, const QString& objectName, QWidget* parent) {
    QPushButton* button = posui::button(caption, objectName, parent);
    button->setAccessibleName(caption);
    return button;
}

}  // namespace

SiteTab::SiteTab(store::Database& db, QWidget* parent) : QWidget(parent), db_(db) {
    setObjectName(QStringLiteral("siteTab"));
    // content has no parent yet; setWidget below hands it to the scroll area.
    auto* content = new QWidget();
    content->setObjectName(QStringLiteral("siteContent"));
    auto* column = new QVBoxLayout(content);
    column->addWidget(buildFirmFrame());
    column->addWidget(buildEmergencyFrame());
    column->addWidget(buildDrawingFrame());
    column->addWidget(buildDutiesFrame());
    column->addStretch(1);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
    // Sets the lead-contractor field for the initial blank role, since no index change has been
    // signalled yet.
    followRole();
}

QWidget* SiteTab::buildFirmFrame() {
    QGroupBox* f = posui::frame(QStringLiteral("IMPRESA NEL CANTIERE, PSC E DURATA DEI LAVORI"),
                                QStringLiteral("siteFirmFrame"), this);
    firmRole_ = new QComboBox(f);
    firmRole_->setObjectName(QStringLiteral("firmRoleBox"));
    // The empty first item stands for no role; showData falls back to it when the stored role
    // isn't listed.
    firmRole_->addItem(QString());
    firmRole_->addItems(store::PosSiteRecord::firmRoles());
    leadContractor_ = lineField(f, QStringLiteral("leadContractorField"));
    pscTitle_ = lineField(f, QStringLiteral("pscTitleField"));
    pscDate_ = datePicker(f, QStringLiteral("pscDate"));
    pscAccepted_ = new QComboBox(f);
    pscAccepted_->setObjectName(QStringLiteral("pscAcceptedBox"));
    pscAccepted_->addItems({kNotStated, kAccepted, kNotAccepted});
    pscAdditions_ = textBox(f, QStringLiteral("pscAdditionsField"), 4);
    endDate_ = datePicker(f, QStringLiteral("endDate"));
    duration_ = lineField(f, QStringLiteral("durationField"));
    duration_->setPlaceholderText(QStringLiteral("ad esempio 120 giorni naturali e consecutivi"));

    auto* grid = new QGridLayout(f);
    grid->addWidget(
        posui::letterLabel(QStringLiteral("Elementi di cui al D.Lgs. 81/2008, Allegato XV, p.to 3.2, lett. a), c), g)"),
                           f),
        0, 0, 1, 4);
    grid->addWidget(util::fieldCaption(QStringLiteral("Ruolo dell'Impresa nel Cantiere"), firmRole_, f), 1, 0);
    grid->addWidget(firmRole_, 1, 1);
    grid->addWidget(util::fieldCaption(QStringLiteral("Impresa Affidataria"), leadContractor_, f), 1, 2,
                    Qt::AlignRight);
    grid->addWidget(leadContractor_, 1, 3);
    grid->addWidget(util::fieldCaption(QStringLiteral("PSC di Riferimento (titolo)"), pscTitle_, f), 2, 0);
    grid->addWidget(pscTitle_, 2, 1, 1, 3);
    grid->addWidget(util::fieldCaption(QStringLiteral("Data del PSC"), pscDate_, f), 3, 0);
    grid->addWidget(pscDate_, 3, 1);
    grid->addWidget(util::fieldCaption(QStringLiteral("Accettazione del PSC"), pscAccepted_, f), 3, 2, Qt::AlignRight);
    grid->addWidget(pscAccepted_, 3, 3);
    grid->addWidget(util::fieldCaption(QStringLiteral("Integrazioni del POS al PSC"), pscAdditions_, f), 4, 0,
                    Qt::AlignTop);
    grid->addWidget(pscAdditions_, 4, 1, 1, 3);
    grid->addWidget(util::fieldCaption(QStringLiteral("Fine Lavori dell'Impresa"), endDate_, f), 5, 0);
    grid->addWidget(endDate_, 5, 1);
    grid->addWidget(util::fieldCaption(QStringLiteral("Durata dei Lavori"), duration_, f), 5, 2, Qt::AlignRight);
    grid->addWidget(duration_, 5, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 2);
    // Every role change, whether from the user or from showData, re-evaluates the lead-contractor
    // field.
    connect(firmRole_, &QComboBox::currentIndexChanged, this, &SiteTab::followRole);
    return f;
}

QWidget* SiteTab::buildEmergencyFrame() {
    QGroupBox* f = posui::frame(QStringLiteral("GESTIONE DELLE EMERGENZE"), QStringLiteral("siteEmergencyFrame"), this);
    numbers_ = twoColumns(f, QStringLiteral("emergencyNumbers"), QStringLiteral("Numeri di Emergenza"),
                          {QStringLiteral("Servizio"), QStringLiteral("Numero")}, 320);
    QPushButton* add = rowButton(QStringLiteral("Aggiungi Numero"), QStringLiteral("addNumber"), f);
    QPushButton* remove = rowButton(QStringLiteral("Elimina Numero"), QStringLiteral("removeNumber"), f);
    emergencyRoom_ = lineField(f, QStringLiteral("emergencyRoomField"));
    emergencyRoomAddress_ = lineField(f, QStringLiteral("emergencyRoomAddressField"));
    directions_ = textBox(f, QStringLiteral("directionsField"), 4);

    auto* grid = new QGridLayout(f);
    grid->addWidget(
        posui::letterLabel(QStringLiteral("Elementi di cui al D.Lgs. 81/2008, Allegato XV, p.to 3.2, lett. a) 3"), f),
        0, 0, 1, 3);
    grid->addWidget(util::fieldCaption(QStringLiteral("Numeri di Emergenza"), numbers_, f), 1, 0, Qt::AlignTop);
    grid->addWidget(numbers_, 1, 1);
    auto* buttons = new QVBoxLayout();
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addStretch(1);
    grid->addLayout(buttons, 1, 2);
    grid->addWidget(util::fieldCaption(QStringLiteral("Pronto Soccorso più Vicino"), emergencyRoom_, f), 2, 0);
    grid->addWidget(emergencyRoom_, 2, 1, 1, 2);
    grid->addWidget(util::fieldCaption(QStringLiteral("Indirizzo del Pronto Soccorso"), emergencyRoomAddress_, f), 3,
                    0);
    grid->addWidget(emergencyRoomAddress_, 3, 1, 1, 2);
    grid->addWidget(util::fieldCaption(QStringLiteral("Percorso dal Cantiere"), directions_, f), 4, 0, Qt::AlignTop);
    grid->addWidget(directions_, 4, 1, 1, 2);
    grid->setColumnStretch(1, 1);
    connect(add, &QPushButton::clicked, this, &SiteTab::addNumber);
    connect(remove, &QPushButton::clicked, this, [this] { removeSelectedRow(numbers_); });
    return f;
}

QWidget* SiteTab::buildDrawingFrame() {
    QGroupBox* f = posui::frame(QStringLiteral("PLANIMETRIA DI CANTIERE"), QStringLiteral("siteDrawingFrame"), this);
    drawingTitle_ = lineField(f, QStringLiteral("drawingTitleField"));
    drawingFile_ = lineField(f, QStringLiteral("drawingFileField"));
    // Read-only: the file name changes only through chooseDrawing, removeDrawing and showData.
    drawingFile_->setReadOnly(true);
    QPushButton* choose = rowButton(QStringLiteral("Scegli File..."), QStringLiteral("chooseDrawing"), f);
    QPushButton* remove = rowButton(QStringLiteral("Rimuovi Planimetria"), QStringLiteral("removeDrawing"), f);
    preview_ = new QLabel(f);
    preview_->setObjectName(QStringLiteral("drawingPreview"));
    preview_->setAccessibleName(QStringLiteral("Anteprima della Planimetria"));
    preview_->setFixedSize(kPreviewSide, kPreviewSide * 3 / 4);
    preview_->setAlignment(Qt::AlignCenter);
    preview_->setFrameShape(QFrame::StyledPanel);
    preview_->setWordWrap(true);

    auto* grid = new QGridLayout(f);
    grid->addWidget(
        posui::letterLabel(QStringLiteral("Elementi di cui al D.Lgs. 81/2008, Allegato XV, p.to 3.2, lett. c)"), f), 0,
        0, 1, 4);
    grid->addWidget(util::fieldCaption(QStringLiteral("Titolo della Planimetria"), drawingTitle_, f), 1, 0);
    grid->addWidget(drawingTitle_, 1, 1, 1, 2);
    grid->addWidget(util::fieldCaption(QStringLiteral("File (immagine o PDF)"), drawingFile_, f), 2, 0);
    grid->addWidget(drawingFile_, 2, 1);
    auto* buttons = new QHBoxLayout();
    buttons->addWidget(choose);
    buttons->addWidget(remove);
    grid->addLayout(buttons, 2, 2);
    grid->addWidget(preview_, 1, 3, 3, 1);
    grid->setColumnStretch(1, 1);
    connect(choose, &QPushButton::clicked, this, &SiteTab::chooseDrawing);
    connect(remove, &QPushButton::clicked, this, &SiteTab::removeDrawing);
    return f;
}

QWidget* SiteTab::buildDutiesFrame() {
    QGroupBox* f =
        posui::frame(QStringLiteral("COMPITI SPECIFICI DEL CANTIERE"), QStringLiteral("siteDutiesFrame"), this);
    dutyRole_ = new QComboBox(f);
    dutyRole_->setObjectName(QStringLiteral("dutyRoleBox"));
    // Editable so that a role not in the list can be typed; load refills the items.
    dutyRole_->setEditable(true);
    QPushButton* add = rowButton(QStringLiteral("Aggiungi Compito"), QStringLiteral("addDuties"), f);
    QPushButton* remove = rowButton(QStringLiteral("Elimina Compito"), QStringLiteral("removeDuties"), f);
    duties_ = twoColumns(f, QStringLiteral("siteDuties"), QStringLiteral("Compiti Specifici del Cantiere"),
                         {QStringLiteral("Figura"), QStringLiteral("Compiti specifici in questo cantiere")}, 260);
    duties_->setWordWrap(true);

    auto* grid = new QGridLayout(f);
    grid->addWidget(
        posui::letterLabel(QStringLiteral("Elementi di cui al D.Lgs. 81/2008, Allegato XV, p.to 3.2, lett. b)"), f), 0,
        0, 1, 3);
    grid->addWidget(posui::paragraph(QStringLiteral("I compiti scritti qui sono stampati accanto a quelli che la legge "
                                                    "assegna a ciascuna figura."),
                                     f),
                    1, 0, 1, 3);
    grid->addWidget(util::fieldCaption(QStringLiteral("Figura"), dutyRole_, f), 2, 0);
    grid->addWidget(dutyRole_, 2, 1);
    grid->addWidget(add, 2, 2);
    grid->addWidget(duties_, 3, 0, 1, 2);
    auto* buttons = new QVBoxLayout();
    buttons->addWidget(remove);
    buttons->addStretch(1);
    grid->addLayout(buttons, 3, 2);
    grid->setColumnStretch(1, 1);
    connect(add, &QPushButton::clicked, this, &SiteTab::addDuties);
    connect(remove, &QPushButton::clicked, this, [this] { removeSelectedRow(duties_); });
    return f;
}

void SiteTab::followRole() {
    // The lead contractor is named when the firm is not itself the impresa affidataria.
    const bool lead = firmRole_->currentText() == store::PosSiteRecord::firmRoles().first();
    leadContractor_->setEnabled(!lead);
}

void SiteTab::appendRow(QTableWidget* table, const QString& first, const QString& second) {
    // Both items are created even when empty, so cellText and editItem find them.
    const int row = table->rowCount();
    table->insertRow(row);
    table->setItem(row, 0, new QTableWidgetItem(first));
    table->setItem(row, 1, new QTableWidgetItem(second));
}

void SiteTab::showData(const store::PosSiteData& data) {
    const int role = firmRole_->findText(data.firmRole, Qt::MatchFixedString);
    // MatchFixedString ignores case; an unknown or empty stored role selects the blank item at
    // index 0.
    firmRole_->setCurrentIndex(role < 0 ? 0 : role);
    leadContractor_->setText(data.leadContractor);
    pscTitle_->setText(data.pscTitle);
    pscDate_->setDateOrEmpty(data.pscDate);
    // pscAccepted is optional: unset maps to index 0, true to 1 and false to 2.
    pscAccepted_->setCurrentIndex(!data.pscAccepted ? 0 : (*data.pscAccepted ? 1 : 2));
    pscAdditions_->setPlainText(data.pscAdditions);
    endDate_->setDateOrEmpty(data.endDate);
    duration_->setText(data.duration);
    // The tables are emptied before they are refilled, so rows from a previously shown POS don't
    // remain.
    numbers_->setRowCount(0);
    for (const store::EmergencyNumber& number : data.emergencyNumbers) {
        appendRow(numbers_, number.service, number.number);
    }
    emergencyRoom_->setText(data.emergencyRoom);
    emergencyRoomAddress_->setText(data.emergencyRoomAddress);
    directions_->setPlainText(data.emergencyRoomDirections);
    duties_->setRowCount(0);
    for (const store::RoleDuties& duties : data.roleDuties) {
        appendRow(duties_, duties.role, duties.duties);
    }
    duties_->resizeRowsToContents();
    drawingTitle_->setText(data.drawingTitle);
    drawingFile_->setText(data.drawingFileName);
    // Any pending drawing change and bytes are dropped and the preview is marked unshown, so
    // loadPreview will fetch the stored drawing.
    drawingChange_ = store::PosSiteData::DrawingChange::Keep;
    drawingData_.clear();
    preview_->clear();
    previewShown_ = false;
    // Called directly because setCurrentIndex emits no signal when the index does not change.
    followRole();
}

store::PosSiteData SiteTab::data() {
    // Leaving the cell being edited commits what was typed into it (a save from the tool bar does
    // not take the focus from it).
    for (QTableWidget* table : {numbers_, duties_}) {
        if (table->currentIndex().isValid()) {
            table->setCurrentCell(-1, -1);
        }
    }
    store::PosSiteData data;
    data.firmRole = firmRole_->currentText();
    // A disabled lead-contractor field is saved as empty, whatever text it still holds.
    data.leadContractor = leadContractor_->isEnabled() ? leadContractor_->text() : QString();
    data.pscTitle = pscTitle_->text();
    data.pscDate = pscDate_->dateOrEmpty();
    // The reverse of showData's mapping: index 0 leaves the optional unset.
    if (pscAccepted_->currentIndex() > 0) {
        data.pscAccepted = pscAccepted_->currentIndex() == 1;
    }
    data.pscAdditions = pscAdditions_->toPlainText();
    data.endDate = endDate_->dateOrEmpty();
    data.duration = duration_->text();
    // Every row is kept, even one whose two cells are both empty.
    for (int row = 0; row < numbers_->rowCount(); ++row) {
        data.emergencyNumbers.append({cellText(numbers_, row, 0), cellText(numbers_, row, 1)});
    }
    data.emergencyRoom = emergencyRoom_->text();
    data.emergencyRoomAddress = emergencyRoomAddress_->text();
    data.emergencyRoomDirections = directions_->toPlainText();
    for (int row = 0; row < duties_->rowCount(); ++row) {
        data.roleDuties.append({cellText(duties_, row, 0), cellText(duties_, row, 1)});
    }
    data.drawingTitle = drawingTitle_->text();
    data.drawingFileName = drawingFile_->text();
    // Keep carries no bytes, Replace carries the chosen file's bytes, and Remove carries none
    // along with an empty file name.
    data.drawingChange = drawingChange_;
    data.drawingData = drawingData_;
    return data;
}

// After a save the stored drawing is the current one, so the next data() must not replace it
// again; the preview and previewShown_ stay as they are.
void SiteTab::markSaved() {
    drawingChange_ = store::PosSiteData::DrawingChange::Keep;
    drawingData_.clear();
}

void SiteTab::load(qint64 idpos) {
    // A typed role survives the refill. If nothing was typed, the first role is selected; the four
    // fixed roles ensure the list always has one.
    const QString typed = dutyRole_->currentText();
    QStringList roles;
    // Blank job roles are skipped; duplicate roles are kept.
    for (const QString& stored : store::PosStaffLinks::jobRolesOf(db_, idpos)) {
        const QString role = stored.trimmed();
        if (!role.isEmpty()) {
            roles.append(role);
        }
    }
    roles << QStringLiteral("RSPP") << QStringLiteral("RLS") << QStringLiteral("Antincendio")
          << QStringLiteral("Primo Soccorso");
    dutyRole_->clear();
    dutyRole_->addItems(roles);
    dutyRole_->setCurrentText(typed.isEmpty() ? roles.first() : typed);
}

void SiteTab::loadPreview(qint64 idpos) {
    // The stored drawing is read only when no preview has been drawn, no change is pending and a
    // file name is shown, so it is fetched at most once after each showData.
    if (!previewShown_ && drawingChange_ == store::PosSiteData::DrawingChange::Keep &&
        !drawingFile_->text().isEmpty()) {
        // When no drawing is stored the preview stays empty.
        if (const auto drawing = store::PosSiteRecord::drawing(db_, idpos)) {
            showPreview(drawing->data);
        }
    }
}

bool SiteTab::chooseDrawing() {
    const QString path = util::Seams::files().openFile(
        kDrawingTitle, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), kDrawingFilter);
    if (path.isEmpty()) {
        return false;
    }
    QFile file(path);
    // The size is checked before reading, so a file over the limit is never loaded; the message
    // gives the limit in whole MB, so a limit of 10485760 bytes shows as 10.
    if (file.size() > store::PosSiteRecord::kDrawingLimit) {
        util::Seams::prompts().warning(
            posui::title(),
            QStringLiteral("Attenzione! Il file «%1» supera i %2 MB: scegliere una planimetria più leggera.")
                .arg(QFileInfo(path).fileName())
                .arg(store::PosSiteRecord::kDrawingLimit / (1024 * 1024)));
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        util::Seams::prompts().warning(posui::title(), QStringLiteral("Impossibile leggere il file «%1»: %2")
                                                           .arg(QDir::toNativeSeparators(path), file.errorString()));
        return false;
    }
    const QByteArray bytes = file.readAll();
    const bool pdf = store::PosSiteRecord::isPdf(bytes);
    // A PDF is taken without decoding; anything else must decode as an image Qt can read, and when
    // it doesn't the previous drawing stays.
    if (!pdf && QImage::fromData(bytes).isNull()) {
        util::Seams::prompts().warning(
            posui::title(),
            QStringLiteral("Attenzione! Il file «%1» non è un'immagine né un PDF: la planimetria non è stata cambiata.")
                .arg(QFileInfo(path).fileName()));
        return false;
    }
    drawingData_ = bytes;
    drawingChange_ = store::PosSiteData::DrawingChange::Replace;
    // Only the file name, not the path, is kept for display and saving.
    drawingFile_->setText(QFileInfo(path).fileName());
    // A default title is filled in only when none has been typed.
    if (drawingTitle_->text().trimmed().isEmpty()) {
        drawingTitle_->setText(QStringLiteral("Planimetria di cantiere"));
    }
    showPreview(bytes);
    return true;
}

void SiteTab::removeDrawing() {
    // Remove is recorded for the next save; the stored drawing stays until then.
    drawingChange_ = store::PosSiteData::DrawingChange::Remove;
    drawingData_.clear();
    drawingFile_->clear();
    preview_->clear();
    previewShown_ = false;
}

void SiteTab::showPreview(const QByteArray& data) {
    // Rendered at twice the label width, then scaled down. previewShown_ is set even when
    // rendering fails, so loadPreview does not try again.
    const QImage picture = output::SiteDrawing::picture(data, kPreviewSide * 2);
    previewShown_ = true;
    if (picture.isNull()) {
        preview_->setText(store::PosSiteRecord::isPdf(data) ? QStringLiteral("PDF: anteprima non disponibile")
                                                            : QStringLiteral("Anteprima non disponibile"));
        return;
    }
    // Scaled to the label size less 4 pixels each way, to leave room for its frame, keeping the
    // aspect ratio.
    preview_->setPixmap(QPixmap::fromImage(picture).scaled(preview_->size() - QSize(4, 4), Qt::KeepAspectRatio,
                                                           Qt::SmoothTransformation));
}

void SiteTab::addNumber() {
    // A blank row is appended and its first cell opened for typing at once.
    appendRow(numbers_, QString(), QString());
    const int row = numbers_->rowCount() - 1;
    numbers_->setCurrentCell(row, 0);
    numbers_->editItem(numbers_->item(row, 0));
}

void SiteTab::addDuties() {
    // The role comes from the editable box and may be text that isn't in its list; blank text adds
    // nothing.
    const QString role = dutyRole_->currentText().trimmed();
    if (role.isEmpty()) {
        util::Seams::prompts().warning(posui::title(), QStringLiteral("Indicare la figura a cui assegnare i compiti."));
        return;
    }
    appendRow(duties_, role, QString());
    const int row = duties_->rowCount() - 1;
    // Editing starts in the duties cell, since the role is already filled in.
    duties_->setCurrentCell(row, 1);
    duties_->editItem(duties_->item(row, 1));
}

}  // namespace pos
