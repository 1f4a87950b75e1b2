/*
 * Shows, in tabs of the POS window, the lists of rows that belong to one POS, each filled by a SQL
 * query whose first parameter is the POS id. PosListTab keeps each list together with its query
 * and extra parameters. load() stores the POS id and refills every list, and reload() refills one
 * list. Each derived constructor builds its frame, buttons and hint icons, adds its lists through
 * addList, and most register their lists with the shared RowDeletionMenu through deletable(),
 * whose rules delete a row and then reload that list. ProceduresTab and VibrationTab also show or
 * hide parts of themselves as a radio option or check box changes.
 */
#include "pos/PosTabs.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include "pos/PosRecord.h"
#include "pos/PosWidgets.h"
#include "pos/RowDeletionMenu.h"
#include "store/Database.h"
#include "store/DatabaseError.h"
#include "util/Seams.h"
#include "util/Twips.h"

namespace pos {

namespace {

// Lists -------------------------------------------------------------------------------------------

const char* const kWorkers =
    "SELECT POS_DIPENDENTI.ID, ANAPERSONALE.MATRICOLA, ANAPERSONALE.COGNOME, ANAPERSONALE.NOME, POS_DIPENDENTI.COD_Q "
    "FROM POS_DIPENDENTI INNER JOIN ANAPERSONALE ON POS_DIPENDENTI.CODICE_PERS = ANAPERSONALE.CODICE_PERS "
    "WHERE POS_DIPENDENTI.ID_POS = ? ORDER BY ANAPERSONALE.MATRICOLA";
// Deletes by the POS_DIPENDENTI row ID, which kWorkers selects as its first column; the lambda
// built by deletable() reads it from the row's "ID" value.
const char* const kDeleteWorker = "DELETE FROM POS_DIPENDENTI WHERE ID = ?";
// The join is on the company name, not on an id, so a POS row appears once for each ANAFORNITORI
// row carrying that same RAG_SOCIALE.
const char* const kSelfEmployed =
    "SELECT POS_AUTONOMI.ID, POS_AUTONOMI.RAG_SOCIALE, ANAFORNITORI.PART_IVA, ANAFORNITORI.qualifica "
    "FROM POS_AUTONOMI INNER JOIN ANAFORNITORI ON POS_AUTONOMI.RAG_SOCIALE = ANAFORNITORI.RAG_SOCIALE "
    "WHERE POS_AUTONOMI.ID_POS = ? ORDER BY POS_AUTONOMI.RAG_SOCIALE";
const char* const kDeleteSelfEmployed = "DELETE FROM POS_AUTONOMI WHERE ID = ?";
// Equipment of a group: COD_A between the two bounds.
const char* const kEquipment =
    "SELECT POS_ATTREZZATURE.ID, ATTREZZATURE.Attrezzatura, ATTREZZATURE.Marca, ATTREZZATURE.Modello "
    "FROM POS_ATTREZZATURE INNER JOIN ATTREZZATURE ON POS_ATTREZZATURE.id_a = ATTREZZATURE.id_a "
    "WHERE POS_ATTREZZATURE.IDPOS = ? AND ATTREZZATURE.COD_A BETWEEN ? AND ? "
    "ORDER BY ATTREZZATURE.Attrezzatura, ATTREZZATURE.Marca, ATTREZZATURE.Modello";
// Shared by all three equipment lists, since each of them deletes by its own POS_ATTREZZATURE ID.
const char* const kDeleteEquipment = "DELETE FROM POS_ATTREZZATURE WHERE ID = ?";
// Selects the substance's id_S from the link table rather than a link-row ID, which is why
// deletion works by POS plus substance instead of by ID.
const char* const kSubstances =
    "SELECT POS_SOSTANZEPER.id_S, SOSTANZEPER.SOSTANZA, SOSTANZEPER.tipologia, SOSTANZEPER.PRODUTTORE "
    "FROM POS_SOSTANZEPER INNER JOIN SOSTANZEPER ON POS_SOSTANZEPER.id_S = SOSTANZEPER.ID_S "
    "WHERE POS_SOSTANZEPER.ID_POS = ? ORDER BY SOSTANZEPER.SOSTANZA";
// Removes every link row of that substance in this POS, so repeated links of the same substance go
// together.
const char* const kDeleteSubstance = "DELETE FROM POS_SOSTANZEPER WHERE ID_POS = ? AND id_S = ?";
// Reads POS_ACUSTICA directly with no join; rows keep their insertion order by id.
const char* const kNoise = "SELECT id, MANSIONE, FASCIA FROM POS_ACUSTICA WHERE ID_POS = ? ORDER BY id";
const char* const kVibration =
    "SELECT id, MANSIONE, FASCIA_A, FASCIA_B FROM POS_vibrazioni WHERE ID_POS = ? ORDER BY id";
// Used by VibrationTab::followRows to decide whether the vibration assessment starts switched on.
const char* const kVibrationCount = "SELECT count(*) FROM POS_vibrazioni WHERE ID_POS = ?";
// PROCEDURE is quoted on every use because it is an SQL keyword and also a column name of its own
// table.
const char* const kProcedures =
    "SELECT POS_PROCEDURE.ID, \"PROCEDURE\".Tipo, \"PROCEDURE\".\"procedure\" "
    "FROM POS_PROCEDURE INNER JOIN \"PROCEDURE\" ON POS_PROCEDURE.ID_PROCEDURA = \"PROCEDURE\".id "
    "WHERE POS_PROCEDURE.ID_POS = ? ORDER BY \"PROCEDURE\".Tipo, \"PROCEDURE\".\"procedure\"";
const char* const kDeleteProcedure = "DELETE FROM POS_PROCEDURE WHERE ID = ?";
// Run when option 3 is chosen in ProceduresTab, wiping every procedure of the POS at once.
const char* const kDeleteAllProcedures = "DELETE FROM POS_PROCEDURE WHERE ID_POS = ?";
// Also selects obbligatorio so that the attachments deletion rule can refuse mandatory rows.
const char* const kAttachments =
    "SELECT POS_ALLEGATI.ID, ALLEGATI.Allegato, ALLEGATI.obbligatorio "
    "FROM POS_ALLEGATI INNER JOIN ALLEGATI ON POS_ALLEGATI.ID_ALLEGATO = ALLEGATI.ID "
    "WHERE POS_ALLEGATI.ID_POS = ? ORDER BY ALLEGATI.tipo, ALLEGATI.Allegato";
const char* const kDeleteAttachment = "DELETE FROM POS_ALLEGATI WHERE ID = ?";

// Texts -------------------------------------------------------------------------------------------

const QString kLetterA7 = QStringLiteral("Elementi di cui al D.Lgs. 81/2008, Allegato XV, p.to 3.2, lett. a) 7");

// Builds the Allegato XV label for one letter; for example, letter("d)") ends with "lett. d)".
QString letter(const char* which) {
    return QStringLiteral("Elementi di cui al D.Lgs. 81/2008, AllegatoXV, p.to 3.2, lett. ") + QString::fromUtf8(which);
}

// Each string becomes one line of the hint; the empty QString gives a blank line before the
// warning.
QStringList loadRolesHint() {
    return {QStringLiteral("Cliccare 'Carica mansioni', per caricare le mansioni dei dipendenti ope-"),
            QStringLiteral("ranti in cantiere. Nel caso in cui vengano apportate modifiche all'elenco"),
            QStringLiteral("è necessario ricaricare le mansioni tramite il bottone 'Carica mansioni'"),
            QStringLiteral(" dei dipendenti"),
            QString(),
            QStringLiteral("ATTENZIONE! Il bottone 'Carica mansioni' rigenera il database, quindi"),
            QStringLiteral("elimina i dati inseriti")};
}

// Shared by the noise and vibration tabs as the hint beside their band lists.
QStringList bandListHint() {
    return {QStringLiteral("Per inserire la fascia di rischio per ogni mansione è necessario"),
            QStringLiteral("selezionarla nella tabella col doppio click, selezionare dalla casella"),
            QStringLiteral("a scelta multipla la fascia e permere OK")};
}

// The fixed table of the risk bands shown above a band list.
QTableWidget* bandTable(const QString& objectName, const QList<QStringList>& rows, QWidget* parent) {
    // There are as many rows as given lists, with four columns fixed; the first row plays the
    // header because the real headers are hidden.
    auto* table = new QTableWidget(static_cast<int>(rows.size()), 4, parent);
    table->setObjectName(objectName);
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setFocusPolicy(Qt::NoFocus);
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < 4; ++c) {
            // value(c) yields an empty string when a row has fewer than four entries, so short
            // rows leave blank cells instead of failing.
            auto* item = new QTableWidgetItem(rows.at(r).value(c));
            item->setTextAlignment(Qt::AlignCenter);
            // Only row 0 is bold on the button background, standing in for the hidden horizontal
            // header.
            if (r == 0) {
                QFont font = item->font();
                font.setBold(true);
                item->setFont(font);
                item->setBackground(table->palette().button());
            }
            table->setItem(r, c, item);
        }
    }
    // The designed widths, wider where the texts need it.
    const int widths[] = {2500, 1800, 1800, 1800};
    // Sums the final column widths so the table can be given an exact fixed width further down.
    int total = 0;
    // Must come before the loop: columnWidth() then reports the width each text needs.
    table->resizeColumnsToContents();
    for (int c = 0; c < 4; ++c) {
        // Each column takes the larger of its designed width and its content width plus 12 px; if
        // 1800 twips converts to 120 px and a text needs 130 px, the column gets 142 px.
        table->setColumnWidth(c, qMax(util::twipsToPixels(widths[c]), table->columnWidth(c) + 12));
        total += table->columnWidth(c);
    }
    // Row heights are fitted first so that the vertical header length below sums the real heights.
    table->resizeRowsToContents();
    // Fixed size is the columns plus the frame on both sides, with height taken from the hidden
    // vertical header's length, so the table never scrolls or stretches in its layout.
    table->setFixedSize(total + 2 * table->frameWidth(), table->verticalHeader()->length() + 2 * table->frameWidth());
    return table;
}

// "La valutazione del rischio rumore è stata effettuata da:" [assessor] "il" [date] (i)
QHBoxLayout* assessmentRow(AssessmentLine& line, const QString& prefix, const QString& hintLine, QWidget* parent) {
    // Stores the created editors in the caller's AssessmentLine, so the tab can hand them out
    // through assessment(); object names take the prefix, for example "noiseAssessorField".
    auto* row = new QHBoxLayout();
    row->addWidget(new QLabel(QStringLiteral("La valutazione del rischio rumore è stata effettuata da:"), parent));
    line.assessor = new QLineEdit(parent);
    line.assessor->setObjectName(prefix + QStringLiteral("AssessorField"));
    row->addWidget(line.assessor, 1);
    row->addWidget(new QLabel(QStringLiteral("il"), parent));
    line.date = new DatePicker(parent);
    line.date->setObjectName(prefix + QStringLiteral("AssessmentDate"));
    row->addWidget(line.date);
    row->addWidget(posui::hintIcon(prefix + QStringLiteral("HintValutazione"), QStringLiteral("VIBRAZIONI"),
                                   {hintLine, QStringLiteral("DOCUMENTO DI VALUTAZIONE RISCHI")}, parent));
    return row;
}

// A row holding a button at its left.
QHBoxLayout* buttonRow(QPushButton* button) {
    // The stretch after the button keeps it at the left edge when the row widens.
    auto* row = new QHBoxLayout();
    row->addWidget(button);
    row->addStretch(1);
    return row;
}

// The layout is installed on the frame, so callers later reach it through frame->layout() and cast
// it to QVBoxLayout.
QVBoxLayout* column(QWidget* frame) {
    auto* layout = new QVBoxLayout(frame);
    return layout;
}

}  // namespace

// PosListTab --------------------------------------------------------------------------------------

PosListTab::PosListTab(store::Database& db, RowDeletionMenu& menu, const QString& objectName, QWidget* parent)
    : QWidget(parent), db_(db), menu_(menu) {
    setObjectName(objectName);
}

// The id is stored before reloading because reload() reads posId_; an id of zero or less empties
// every list without querying.
void PosListTab::load(qint64 posId) {
    posId_ = posId;
    for (const Bound& bound : std::as_const(lists_)) {
        reload(bound.list);
    }
}

util::QueryGrid* PosListTab::addList(const QString& objectName, const QList<util::QueryGrid::Column>& columns,
                                     const char* sql, const QVariantList& extra) {
    // The list starts as a child of the tab; the constructors then reparent it into their frames.
    auto* list = new util::QueryGrid(columns, this);
    list->setObjectName(objectName);
    // Only the SQL pointer is kept, so callers pass this file's constants, which live for the
    // whole program; load() refreshes lists in this insertion order.
    lists_.append({list, sql, extra});
    return list;
}

// Finds the list's binding by pointer; a list never passed through addList is ignored without
// effect.
void PosListTab::reload(util::QueryGrid* list) {
    for (const Bound& bound : std::as_const(lists_)) {
        if (bound.list != list) {
            continue;
        }
        // Without a POS the list is emptied and no query runs.
        if (posId_ <= 0) {
            list->setRows({});
            return;
        }
        try {
            // Parameters are the POS id followed by the extras; for the machines list they are
            // {posId, 2, 4}.
            list->setRows(db_.select(bound.sql, QVariantList{posId_} + bound.extra));
        } catch (const store::DatabaseError& error) {
            // On failure the error is shown and the list keeps the rows it had.
            util::Seams::prompts().error(posui::title(), error.message());
        }
        // Stops at the first match, since addList records each list once.
        return;
    }
}

void PosListTab::deletable(util::QueryGrid* list, const QString& caption, const QString& question,
                           const char* deleteById, std::function<QString(const store::DbRow&)> refusal) {
    // Fields left unset here, such as a missing refusal, stay at their defaults; only this list is
    // reloaded after a removal.
    RowDeletionMenu::ListRule rule;
    rule.caption = caption;
    rule.question = question;
    rule.refusal = std::move(refusal);
    // Captures the SQL pointer by value; a DatabaseError thrown by execute is not caught inside
    // this lambda.
    rule.remove = [this, deleteById](const store::DbRow& row) {
        db_.execute(deleteById, {row.value(QStringLiteral("ID"))});
    };
    rule.reload = [this, list] { reload(list); };
    menu_.registerList(list, rule);
}

void PosListTab::deletable(util::QueryGrid* list, const QString& caption, const QString& question,
                           std::function<void(const store::DbRow&)> remove) {
    // The braced rule lists caption, question, no refusal, the caller's remove, and a reload of
    // this list.
    menu_.registerList(list, {caption, question, {}, std::move(remove), [this, list] { reload(list); }});
}

QGroupBox* PosListTab::frameWithLetter(const QString& title, const QString& objectName, const QString& letterText,
                                       QWidget* parent) {
    // The frame gets its vertical layout from column(); derived constructors later add to it by
    // casting box->layout().
    QGroupBox* box = posui::frame(title, objectName, parent);
    auto* layout = column(box);
    // An empty text adds no label, leaving the layout empty for the caller.
    if (!letterText.isEmpty()) {
        layout->addWidget(posui::letterLabel(letterText, box));
    }
    return box;
}

// Tab 3 -------------------------------------------------------------------------------------------

WorkersTab::WorkersTab(store::Database& db, RowDeletionMenu& menu, QWidget* parent)
    : PosListTab(db, menu, QStringLiteral("workersTab"), parent) {
    // Column keys match the names selected by kWorkers; the ID is not shown as a column but the
    // deletion rule reads it from the row.
    workers_ = addList(QStringLiteral("workersList"),
                       {{QStringLiteral("Matricola"), QStringLiteral("MATRICOLA"), 90},
                        {QStringLiteral("Cognome"), QStringLiteral("COGNOME"), 170},
                        {QStringLiteral("Nome"), QStringLiteral("NOME"), 150},
                        {QStringLiteral("Qualifica"), QStringLiteral("COD_Q"), -1}},
                       kWorkers);
    selfEmployed_ = addList(QStringLiteral("selfEmployedList"),
                            {{QStringLiteral("Ragione Sociale"), QStringLiteral("RAG_SOCIALE"), -1},
                             {QStringLiteral("P. IVA"), QStringLiteral("PART_IVA"), 130},
                             {QStringLiteral("Qualifica"), QStringLiteral("qualifica"), 200}},
                            kSelfEmployed);

    QGroupBox* workersFrame =
        frameWithLetter(QStringLiteral("NUMERO E QUALIFICHE DEI LAVORATORI DIPENDENTI OPERANTI IN CANTIERE"),
                        QStringLiteral("workersFrame"), kLetterA7, this);
    // The cast holds because frameWithLetter installed a QVBoxLayout; the button row is added
    // before the list, so it sits above it.
    static_cast<QVBoxLayout*>(workersFrame->layout())
        ->addLayout(buttonRow(posui::button(QStringLiteral("Aggiungi Lavoratore Dipendente"),
                                            QStringLiteral("addWorker"), workersFrame)));
    // The list moves from the tab to the frame before entering the frame's layout.
    workers_->setParent(workersFrame);
    workersFrame->layout()->addWidget(workers_);

    QGroupBox* selfFrame = frameWithLetter(
        QStringLiteral("NUMERO E QUALIFICHE DEI LAVORATIRI AUTONOMI OPERANTI IN CANTIERE PER CONTO DELL'IMPRESA"),
        QStringLiteral("selfEmployedFrame"), kLetterA7, this);
    static_cast<QVBoxLayout*>(selfFrame->layout())
        ->addLayout(buttonRow(posui::button(QStringLiteral("Aggiungi Lavoratore Autonomo"),
                                            QStringLiteral("addSelfEmployed"), selfFrame)));
    selfEmployed_->setParent(selfFrame);
    selfFrame->layout()->addWidget(selfEmployed_);

    auto* layout = new QVBoxLayout(this);
    // Stretch factors of 3 and 2 give the workers list more height than the self-employed list.
    layout->addWidget(workersFrame, 3);
    layout->addWidget(selfFrame, 2);

    // Both lists delete by row ID, with no refusal.
    deletable(workers_, QStringLiteral("Elimina Dipendente Selezionato"),
              QStringLiteral("Eliminare il dipendente selezionato?"), kDeleteWorker);
    deletable(selfEmployed_, QStringLiteral("Elimina Autonomo Selezionato"),
              QStringLiteral("Eliminare l'autonomo selezionato?"), kDeleteSelfEmployed);
}

// Tab 5 -------------------------------------------------------------------------------------------

EquipmentTab::EquipmentTab(store::Database& db, RowDeletionMenu& menu, QWidget* parent)
    : PosListTab(db, menu, QStringLiteral("equipmentTab"), parent) {
    QGroupBox* outer = frameWithLetter(QStringLiteral("OPERE PROVVISIONALI E MACCHINE"),
                                       QStringLiteral("equipmentFrame"), letter("d)"), this);
    // One sub-frame of equipment; from and to bound the COD_A range that kEquipment selects.
    struct Group {
        const char* frameTitle;
        const char* frameName;
        const char* nameHeader;
        const char* listName;
        const char* button;
        const char* buttonName;
        int from;
        int to;
    };
    // Macchine covers 2 to 4, so its query matches COD_A 2, 3 and 4, while the other two groups
    // each match a single code.
    const Group groups[] = {
        {"Opere Provvisionali", "provisionalWorksFrame", "Opere Provvisionali", "provisionalWorksList",
         "Aggiungi Opera Provvisionale", "addProvisionalWork", 1, 1},
        {"Macchine ed Attrezzature", "machinesFrame", "Macchine", "machinesList", "Aggiungi Attrezzatura", "addMachine",
         2, 4},
        {"Impianti", "installationsFrame", "Impianti", "installationsList", "Aggiungi Impianto", "addInstallation", 5,
         5},
    };
    // Zero-initialised, then filled in the loop in the same order as groups.
    util::QueryGrid* lists[3] = {};
    for (int i = 0; i < 3; ++i) {
        const Group& g = groups[i];
        // Each sub-frame is a child of outer and stacks in outer's vertical layout.
        QGroupBox* box = posui::frame(QString::fromUtf8(g.frameTitle), QString::fromUtf8(g.frameName), outer);
        auto* inner = column(box);
        inner->addLayout(buttonRow(posui::button(QString::fromUtf8(g.button), QString::fromUtf8(g.buttonName), box)));
        lists[i] = addList(QString::fromUtf8(g.listName),
                           {{QString::fromUtf8(g.nameHeader), QStringLiteral("Attrezzatura"), -1},
                            {QStringLiteral("Marca"), QStringLiteral("Marca"), 160},
                            {QStringLiteral("Modello/Matricola"), QStringLiteral("Modello"), 160}},
                           kEquipment, {g.from, g.to});
        lists[i]->setParent(box);
        inner->addWidget(lists[i], 1);
        outer->layout()->addWidget(box);
    }
    // The indexes follow the order of groups: provisional works, machines, installations.
    provisional_ = lists[0];
    machines_ = lists[1];
    installations_ = lists[2];
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(outer);

    // All three lists share kDeleteEquipment, deleting by their own POS_ATTREZZATURE row ID.
    deletable(provisional_, QStringLiteral("Elimina Ponteggio Selezionato"),
              QStringLiteral("Eliminare il Ponteggio selezionato?"), kDeleteEquipment);
    deletable(machines_, QStringLiteral("Elimina Attrezzatura Selezionata"),
              QStringLiteral("Eliminare l'Attrezzatura selezionata?"), kDeleteEquipment);
    // Installations get the menu too: without it a wrong one could never be taken off the POS.
    deletable(installations_, QStringLiteral("Elimina Impianto Selezionato"),
              QStringLiteral("Eliminare l'Impianto selezionato?"), kDeleteEquipment);
}

// Tab 6 -------------------------------------------------------------------------------------------

SubstancesTab::SubstancesTab(store::Database& db, RowDeletionMenu& menu, QWidget* parent)
    : PosListTab(db, menu, QStringLiteral("substancesTab"), parent) {
    QGroupBox* box = frameWithLetter(QStringLiteral("SOSTANZE E PREPARATI PERICOLSI"),
                                     QStringLiteral("substancesFrame"), letter("e)"), this);
    box->layout()->addWidget(posui::paragraph(
        QStringLiteral("Relativamente al cantiere in oggetto è previsto l'utilizzo delle seguenti sostanze e/o "
                       "preparati pericolosi. In allegato al presente POS saranno accluse le schede di sicurezza "
                       "relative ad ogni sostanza o preparato di cui è previsto l'utilizzo."),
        box));
    // The list has no ID column; deletion uses the row's id_S instead.
    substances_ = addList(QStringLiteral("substancesList"),
                          {{QStringLiteral("Sostanza"), QStringLiteral("SOSTANZA"), -1},
                           {QStringLiteral("Tipologia"), QStringLiteral("tipologia"), 180},
                           {QStringLiteral("Produttore"), QStringLiteral("PRODUTTORE"), 180}},
                          kSubstances);
    substances_->setParent(box);
    auto* layout = static_cast<QVBoxLayout*>(box->layout());
    layout->addLayout(buttonRow(posui::button(QStringLiteral("        Aggiungi        Sostanza Pericolosa"),
                                              QStringLiteral("addSubstance"), box)));
    layout->addWidget(substances_, 1);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(box);

    // A substance is taken off the POS with every row that links it.
    deletable(substances_, QStringLiteral("Elimina Sostanza/Preparato Selezionato"),
              QStringLiteral("Eliminare la sostanza selezionata dal POS?"), [this](const store::DbRow& r) {
                  // posId() is read when the deletion runs, so it applies to the POS loaded at
                  // that moment.
                  db_.execute(kDeleteSubstance, {posId(), r.value(QStringLiteral("id_S"))});
              });
}

// Tab 7 -------------------------------------------------------------------------------------------

NoiseTab::NoiseTab(store::Database& db, RowDeletionMenu& menu, QWidget* parent)
    : PosListTab(db, menu, QStringLiteral("noiseTab"), parent) {
    // No deletion rule is registered here, so noise band rows get no entry in the row-deletion
    // menu.
    QGroupBox* box = frameWithLetter(QStringLiteral("RUMORE"), QStringLiteral("noiseFrame"), letter("f)"), this);
    auto* layout = static_cast<QVBoxLayout*>(box->layout());
    layout->addWidget(posui::paragraph(
        QStringLiteral("Segue l'esitodel rapporto di valutazione del rischio dovuto all'esposizione al rumore. Si "
                       "identificano fasce di rischio di seguito elencate sulla base della suddivisione dei "
                       "lavoratori stessi in gruppi omogenei. Le fasce di rischio sono suddivise nel seguente modo:"),
        box));
    // The first row is the bold pseudo-header; the table stays centred at its fixed size.
    layout->addWidget(bandTable(QStringLiteral("noiseBandTable"),
                                {{QStringLiteral("SCALA DI PONDERAZIONE"), QStringLiteral("FASCIA 1"),
                                  QStringLiteral("FASCIA 2"), QStringLiteral("FASCIA 3")},
                                 {QStringLiteral("dB(A)"), QStringLiteral("LEX,8h<80"), QStringLiteral("80<=LEX8h<85"),
                                  QStringLiteral("85<=LEX,8h<87")},
                                 {QStringLiteral("dB(C)"), QStringLiteral("Pmax<135"), QStringLiteral("135<=Pmax<=137"),
                                  QStringLiteral("137<=Pmax<140")}},
                                box),
                      0, Qt::AlignHCenter);
    auto* tools = new QHBoxLayout();
    // No signal is connected to this button in this file; it is reached through its object name.
    tools->addWidget(posui::button(QStringLiteral("Carica Mansioni"), QStringLiteral("loadNoiseRoles"), box));
    tools->addWidget(
        posui::hintIcon(QStringLiteral("noiseHintMansioni"), QStringLiteral("RUMORE"), loadRolesHint(), box));
    tools->addStretch(1);
    tools->addWidget(posui::hintIcon(QStringLiteral("noiseHintFasce"), QStringLiteral("RUMORE"), bandListHint(), box));
    layout->addLayout(tools);
    // Shows the role and band of each POS_ACUSTICA row of the POS.
    bands_ = addList(QStringLiteral("noiseList"),
                     {{QStringLiteral("Mansione"), QStringLiteral("MANSIONE"), -1},
                      {QStringLiteral("Fascia"), QStringLiteral("FASCIA"), 220}},
                     kNoise);
    bands_->setParent(box);
    layout->addWidget(bands_, 1);
    // Fills assessment_ with the assessor field and date picker, named with the "noise" prefix.
    layout->addLayout(assessmentRow(assessment_, QStringLiteral("noise"),
                                    QStringLiteral("Le informazioni relative al RISCHIO RUMORE si trovano nel"), box));
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(box);
}

// Tab 8 -------------------------------------------------------------------------------------------

VibrationTab::VibrationTab(store::Database& db, RowDeletionMenu& menu, QWidget* parent)
    : PosListTab(db, menu, QStringLiteral("vibrationTab"), parent) {
    // The check box governs whether the vibration frame is visible.
    switch_ = new QCheckBox(QStringLiteral("Inserisci valutazione del rischio dovuto alle VIBRAZIONI"), this);
    switch_->setObjectName(QStringLiteral("vibrationSwitch"));
    frame_ = posui::frame(QStringLiteral("VIBRAZIONI"), QStringLiteral("vibrationFrame"), this);
    auto* layout = column(frame_);
    layout->addWidget(posui::paragraph(
        QStringLiteral("Segue l'esito della valutazione del rischio dovuto all'esposizione a vibrazioni. Si "
                       "identificano le fasce di rischio di seguito elencate sulla base della suddivisione dei "
                       "lavoratori stessi in gruppi omogenei."),
        frame_));
    layout->addWidget(bandTable(QStringLiteral("vibrationBandTable"),
                                {{QStringLiteral("SIDROME"), QStringLiteral("FASCIA 1"), QStringLiteral("FASCIA 2"),
                                  QStringLiteral("FASCIA 3")},
                                 {QStringLiteral("Mano-Braccio (HAV) m/s²"), QStringLiteral("A8<2,5"),
                                  QStringLiteral("2,5<=A8<5"), QStringLiteral("5<=A8")},
                                 {QStringLiteral("Corpo Intero (WBV) m/s²"), QStringLiteral("A8<0,5"),
                                  QStringLiteral("0,5<=A8<1,15"), QStringLiteral("1,15<=A8")}},
                                frame_),
                      0, Qt::AlignHCenter);
    auto* tools = new QHBoxLayout();
    tools->addWidget(posui::button(QStringLiteral("Carica Mansioni"), QStringLiteral("loadVibrationRoles"), frame_));
    tools->addWidget(posui::hintIcon(QStringLiteral("vibrationHintMansioni"), QStringLiteral("VIBRAZIONI"),
                                     loadRolesHint(), frame_));
    tools->addStretch(1);
    tools->addWidget(
        posui::hintIcon(QStringLiteral("vibrationHintFasce"), QStringLiteral("VIBRAZIONI"), bandListHint(), frame_));
    layout->addLayout(tools);
    // Like the noise list, this one is not registered for deletion.
    bands_ = addList(QStringLiteral("vibrationList"),
                     {{QStringLiteral("Mansione"), QStringLiteral("MANSIONE"), -1},
                      {QStringLiteral("Fascia Mano Braccio (HAV)"), QStringLiteral("FASCIA_A"), 200},
                      {QStringLiteral("Fascia Corpo Intero (WBV)"), QStringLiteral("FASCIA_B"), 200}},
                     kVibration);
    bands_->setParent(frame_);
    layout->addWidget(bands_, 1);
    layout->addLayout(assessmentRow(assessment_, QStringLiteral("vibration"),
                                    QStringLiteral("Le informazioni relative al RISCHIO VIBRAZIONI si trovano nel"),
                                    frame_));
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(switch_);
    outer->addWidget(frame_, 1);
    // When the frame is hidden, the stretch keeps the check box at the top.
    outer->addStretch(0);  // takes the room of the hidden frame
    // Starts hidden; the user's toggle or followRows() shows it.
    frame_->setVisible(false);
    // User toggles show or hide the frame directly through the toggled signal.
    connect(switch_, &QCheckBox::toggled, frame_, &QWidget::setVisible);
}

void VibrationTab::followRows() {
    // Short-circuits with no query when there is no POS; a DatabaseError from scalar is not caught
    // here.
    const bool assessed = posId() > 0 && db_.scalar(kVibrationCount, {posId()}).toLongLong() > 0;
    // Blocks toggled while the box is set, so the visibility is applied explicitly on the next
    // line instead of through the connection.
    const QSignalBlocker quiet(switch_);
    switch_->setChecked(assessed);
    frame_->setVisible(assessed);
}

// Tab 10 ------------------------------------------------------------------------------------------

ProceduresTab::ProceduresTab(store::Database& db, RowDeletionMenu& menu, QWidget* parent)
    : PosListTab(db, menu, QStringLiteral("proceduresTab"), parent), options_(new QButtonGroup(this)) {
    // The frame has no title, only its letter h) label.
    QGroupBox* box = frameWithLetter(QString(), QStringLiteral("proceduresFrame"), letter("h)"), this);
    auto* layout = static_cast<QVBoxLayout*>(box->layout());
    QLabel* advice = posui::paragraph(
        QStringLiteral(
            "Il Coordinatore per la progettazione può prevedere nel suo PSC (piano di sicurezza e di coordinamento) "
            "che nel POS dell'impresa siano specificate delle procedure, che egli non poteva prevedere (ad esempio "
            "dovendo intervenire presso una gronda, si può richiedere che sia l'impresa a specificare le procedure, "
            "definendo se l'intervento avverrà con autogrù con cestello, o con montaggio di alcune campate di "
            "ponteggio, etc.); se non è richiesta alcuna specificazione (come avviene sovente), sarà sufficiente "
            "SELEZIONARE L'OPZIONE 'SPECIFICAZIONE NON RICHIESTA' per inserire la frase standard pre-compilata; nel "
            "caso il cantiere non fosse soggetto a coordinamento selezionare 'CANTIERE NON SOGGETTO A "
            "COORDINAMENTO; in caso contrario, specificare quanto è stato richiesto; tenere presente che "
            "l'adempimento della richiesta sarà probabilmente valutato dal Coordinatore ai fini della accettazione "
            "del POS"),
        box);
    advice->setObjectName(QStringLiteral("proceduresAdvice"));
    QFont bold = advice->font();
    bold.setBold(true);
    advice->setFont(bold);
    QPalette red = advice->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    advice->setPalette(red);
    layout->addWidget(advice);
    // Button ids equal the option numbers 3 to 5, so checkedId() returns the option itself.
    for (int option = 3; option <= 5; ++option) {
        auto* radio = new QRadioButton(PosRecord::proceduresSentence(option), box);
        radio->setObjectName(QStringLiteral("procedureOption%1").arg(option));
        options_->addButton(radio, option);
        layout->addWidget(radio);
    }
    add_ = posui::button(QStringLiteral("Aggiungi Procedura"), QStringLiteral("addProcedure"), box);
    procedures_ = addList(QStringLiteral("proceduresList"),
                          {{QStringLiteral("Tipo"), QStringLiteral("Tipo"), 220},
                           {QStringLiteral("Procedura"), QStringLiteral("procedure"), -1}},
                          kProcedures);
    procedures_->setParent(box);
    auto* row = new QHBoxLayout();
    row->addWidget(add_);
    row->addStretch(1);
    layout->addLayout(row);
    layout->addWidget(procedures_, 1);
    // Keeps the radios and advice at the top while the add button and list are hidden.
    layout->addStretch(0);  // takes the room of the hidden list
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(box);

    deletable(procedures_, QStringLiteral("Elimina Procedura Selezionata"),
              QStringLiteral("Eliminare la procedura selezionata dal POS?"), kDeleteProcedure);
    // idClicked comes from clicks, not from setChecked, so showOption never triggers the deletion
    // in choose.
    connect(options_, &QButtonGroup::idClicked, this, &ProceduresTab::choose);
    // Starts on option 3 with the list hidden, without deleting anything.
    showOption(3);
}

int ProceduresTab::option() const {
    // checkedId() is -1 when no radio is checked, which is reported as option 3.
    const int id = options_->checkedId();
    return id < 0 ? 3 : id;
}

QRadioButton* ProceduresTab::optionButton(int option) const {
    // Yields nullptr for an id outside 3 to 5.
    return qobject_cast<QRadioButton*>(options_->button(option));
}

void ProceduresTab::showOption(int option) {
    // An unknown option checks nothing but still updates visibility; for example, 6 hides the
    // list.
    if (QAbstractButton* button = options_->button(option)) {
        button->setChecked(true);
    }
    followOption(option);
}

void ProceduresTab::choose(int option) {
    // The first sentence says no procedure was asked for: the POS's procedures go at once.
    if (option == 3 && posId() > 0) {
        try {
            db_.execute(kDeleteAllProcedures, {posId()});
        } catch (const store::DatabaseError& error) {
            // On failure the rows stay and the visibility still follows the option.
            util::Seams::prompts().error(posui::title(), error.message());
        }
    }
    followOption(option);
}

void ProceduresTab::followOption(int option) {
    // Only options 4 and 5 show the add button and the list; any other value hides both.
    const bool listed = option == 4 || option == 5;
    add_->setVisible(listed);
    procedures_->setVisible(listed);
    if (listed) {
        // Reloads only while visible, so a hidden list is not queried.
        reload(procedures_);
    }
}

// Tab 11 ------------------------------------------------------------------------------------------

AttachmentsTab::AttachmentsTab(store::Database& db, RowDeletionMenu& menu, QWidget* parent)
    : PosListTab(db, menu, QStringLiteral("attachmentsTab"), parent) {
    // One frame covers the five Allegato XV letters listed in its label.
    QGroupBox* box = frameWithLetter(QStringLiteral("DISPOSITIVI DI PROTEZIONE INDIVIDUALE IN DOTAZIONE"),
                                     QStringLiteral("attachmentsFrame"), letter("e), f), g), i), l)"), this);
    auto* layout = static_cast<QVBoxLayout*>(box->layout());
    auto* row = new QHBoxLayout();
    row->addWidget(posui::button(QStringLiteral("Selezione Allegati"), QStringLiteral("chooseAttachments"), box));
    row->addStretch(1);
    layout->addLayout(row);
    // The sole column shows the attachment name; obbligatorio is read only by the refusal.
    attachments_ = addList(QStringLiteral("attachmentsList"),
                           {{QStringLiteral("Allegato"), QStringLiteral("Allegato"), -1}}, kAttachments);
    attachments_->setParent(box);
    layout->addWidget(attachments_, 1);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(box);

    deletable(attachments_, QStringLiteral("Elimina Allegato Selezionato"),
              QStringLiteral("Eliminare l'allegato selezionato dal POS?"), kDeleteAttachment,
              [](const store::DbRow& r) {
                  // Mandatory rows (obbligatorio equal to 1) return the refusal message; every
                  // other row returns an empty string.
                  return r.integer(QStringLiteral("obbligatorio")) == 1
                             ? QStringLiteral("Impossibile eliminare gli allegati obbligatori!")
                             : QString();
              });
}

}  // namespace pos
