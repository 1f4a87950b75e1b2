/*
 * Sets up PickDialog for one of two purposes and handles the pick and the add. The constructor
 * picks the table, title and hints by Purpose and builds the combo of job roles or assignment
 * kinds. It then fills the grid with the workers who have a job role. choose keeps the worker's
 * codice_pers and shows his number and name, and for a site worker selects his own role. add
 * checks the choice, inserts through PosStaffLinks, clears the choice even when it finds a
 * duplicate, and warns on a duplicate.
 */
#include "pos/StaffPickDialog.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "registries/JobRoleDialog.h"
#include "store/DatabaseError.h"
#include "store/PosStaffLinks.h"
#include "util/BlankRule.h"
#include "util/widgets/DialogParts.h"

namespace pos {

namespace {

// Shared by both purposes, since both list the rows given by workersWithRole.
const QList<util::QueryGrid::Column> kWorkerColumns{{QStringLiteral("Matricola"), QStringLiteral("MATRICOLA"), 90},
                                                    {QStringLiteral("Cognome"), QStringLiteral("COGNOME"), 170},
                                                    {QStringLiteral("Nome"), QStringLiteral("NOME"), 150},
                                                    {QStringLiteral("Qualifica"), QStringLiteral("QUALIFICA"), -1}};

}  // namespace

const QString StaffPickDialog::kNoWorker = QStringLiteral("Attenzione è necessario selezionare un dipendente!");
const QString StaffPickDialog::kNoMember = QStringLiteral("Attenzione è necessario selezionare un addetto!");
const QString StaffPickDialog::kNoKind = QStringLiteral("Attenzione è necessario selezionare una tipologia!");
const QString StaffPickDialog::kWorkerDuplicate =
    QStringLiteral("Attenzione! Questo Lavoratore, con questa qualifica è già stato inserito!");
const QString StaffPickDialog::kMemberDuplicate =
    QStringLiteral("Attenzione! Questo dipendente con questa qualifica è già stato aggiunto!");

StaffPickDialog::StaffPickDialog(store::Database& db, qint64 idpos, Purpose purpose, QWidget* parent)
    : PickDialog(
          db, idpos,
          purpose == Purpose::SiteWorker
              ? Design{QStringLiteral("Pos_Dipendenti"), QStringLiteral("Aggiungi Dipendenti"),
                       QStringLiteral("DIPENDENTI"),
                       QStringLiteral(
                           "SELEZIONARE un Dipendente col DOPPIO CLICK, con INVIO o con la BARRA SPAZIATRICE\r\n"
                           "e premere AGGIUNGI E CONTINUA"),
                       kWorkerColumns, QStringLiteral("Dipendente Selezionato")}
              : Design{QStringLiteral("Pos_Addetti"), QStringLiteral("Aggiungi Addetti"), QStringLiteral("ADDETTI"),
                       QStringLiteral("SELEZIONARE un Dipendente col DOPPIO CLICK, con INVIO o con la BARRA\r\n"
                                      "SPAZIATRICE, scegliere il tipo di incarico e premere AGGIUNGI E CONTINUA"),
                       kWorkerColumns, QStringLiteral("Addetto Selezionato")},
          parent),
      purpose_(purpose),
      kinds_(new QComboBox(this)) {
    // One row under the common fields. It holds either the other-role button with its hidden role
    // list, or the assignment-kind list.
    auto* row = new QHBoxLayout;
    if (purpose == Purpose::SiteWorker) {
        kinds_->setObjectName(QStringLiteral("qualifica"));
        otherRole_ = util::dialogButton(this, QStringLiteral("Aggiungi Lavoratore con altra Qualifica"),
                                        QStringLiteral("altraQualifica"));
        addRole_ = util::dialogButton(this, QStringLiteral("Aggiungi Qualifica"), QStringLiteral("aggiungiQualifica"));
        // The role list shows when another role is wanted; until then the worker's own is used.
        otherRoles_ = new QWidget(this);
        auto* roles = new QHBoxLayout(otherRoles_);
        roles->setContentsMargins(0, 0, 0, 0);
        // kinds_ moves from the dialog into otherRoles_, so it hides and shows together with its
        // caption and the add-role button.
        kinds_->setParent(otherRoles_);
        roles->addWidget(util::fieldCaption(QStringLiteral("Qualifica"), kinds_, otherRoles_));
        roles->addWidget(kinds_, 1);
        roles->addWidget(addRole_);
        otherRoles_->setVisible(false);
        row->addWidget(otherRole_);
        row->addWidget(otherRoles_, 1);
        row->addStretch(0);
        connect(otherRole_, &QPushButton::clicked, this, &StaffPickDialog::showOtherRoles);
        connect(addRole_, &QPushButton::clicked, this, &StaffPickDialog::addJobRole);
        // Filled here so that choose can select the picked worker's own role in it.
        fillRoles();
    } else {
        kinds_->setObjectName(QStringLiteral("tipologia"));
        kinds_->addItems(store::PosStaffLinks::assignmentKinds());
        // No kind is preselected, so add refuses with kNoKind until the user picks one.
        kinds_->setCurrentIndex(-1);
        row->addWidget(util::fieldCaption(QStringLiteral("Tipologia"), kinds_, this));
        row->addWidget(kinds_, 1);
    }
    fields()->addLayout(row);
    // The query is handed over as a function that captures db by reference.
    fill([&db] { return store::PosStaffLinks::workersWithRole(db); });
}

void StaffPickDialog::fillRoles() {
    try {
        // Clearing first keeps the list from doubling when addJobRole reloads it. On a database
        // error the list stays empty and the error is shown.
        kinds_->clear();
        kinds_->addItems(store::PosStaffLinks::jobRoles(db_));
    } catch (const store::DatabaseError& error) {
        showError(QString(), error.message());
    }
}

void StaffPickDialog::showOtherRoles() {
    otherRoles_->setVisible(true);
    kinds_->setFocus();
}

// After the job-role dialog closes, the list is reloaded and the newest stored role is selected,
// matched without regard to case. If it is not found, findText gives -1 and nothing is selected.
void StaffPickDialog::addJobRole() {
    registries::JobRoleDialog::run(this);
    fillRoles();
    try {
        kinds_->setCurrentIndex(kinds_->findText(store::PosStaffLinks::newestJobRole(db_), Qt::MatchFixedString));
    } catch (const store::DatabaseError& error) {
        showError(QString(), error.message());
    }
}

void StaffPickDialog::choose(const store::DbRow& row) {
    // codice_pers is the key add uses. The text shows the trimmed number, " - ", the surname, a
    // space and the first name.
    chosen_ = row.integer(QStringLiteral("codice_pers"));
    choice()->setText(row.text(QStringLiteral("MATRICOLA")).trimmed() + QStringLiteral(" - ") +
                      row.text(QStringLiteral("COGNOME")).trimmed() + u' ' +
                      row.text(QStringLiteral("NOME")).trimmed());
    if (purpose_ == Purpose::SiteWorker) {
        // A role missing from the list gives index -1, which leaves no role selected.
        kinds_->setCurrentIndex(kinds_->findText(row.text(QStringLiteral("QUALIFICA")), Qt::MatchFixedString));
    }
}

bool StaffPickDialog::add() {
    const bool siteWorker = purpose_ == Purpose::SiteWorker;
    // chosen_ is checked as well as the text: 0 means no row has been chosen since the last add.
    if (util::BlankRule::isBlank(choice()->text()) || chosen_ == 0) {
        warn(siteWorker ? kNoWorker : kNoMember);
        return false;
    }
    const QString kind = kinds_->currentText();
    if (!siteWorker && util::BlankRule::isBlank(kind)) {
        warn(kNoKind);
        return false;
    }
    // This starting value is only read after the call succeeds, because an exception returns
    // first.
    store::PosStaffLinks::Result result = store::PosStaffLinks::Result::Duplicate;
    try {
        result = siteWorker ? store::PosStaffLinks::addWorker(db_, idpos_, chosen_, kind)
                            : store::PosStaffLinks::addMember(db_, idpos_, chosen_, kind);
    } catch (const store::DatabaseError& error) {
        showError(QStringLiteral("Impossibile aggiungere il lavoratore al POS."), error.message());
        return false;
    }
    // The choice is cleared even on a duplicate, so the user must pick again. A team member's kind
    // is cleared too, while a site worker's role is left for the next choice to set.
    choice()->clear();
    chosen_ = 0;
    if (!siteWorker) {
        kinds_->setCurrentIndex(-1);
    }
    // A duplicate returns false, the same as any refused add.
    if (result == store::PosStaffLinks::Result::Duplicate) {
        warn(siteWorker ? kWorkerDuplicate : kMemberDuplicate);
        return false;
    }
    return true;
}

}  // namespace pos
