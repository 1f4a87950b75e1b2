/*
 * Builds the site staff tab on PosListTab. It has two lists, workers and self-employed, each
 * loaded by its PosStaffLinks query, placed in its own frame with an add button, and registered as
 * deletable. The workers frame also holds a StaffNotice. Each time the base reloads the workers
 * list, listReloaded asks SiteStaffStandings for findings on those workers between today and the
 * work end of the POS, and shows them. The add buttons open modal pick dialogs that refresh their
 * list after each addition and once more on close.
 */
#include "pos/SiteStaffTab.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "pos/PosWidgets.h"
#include "pos/SelfEmployedPickDialog.h"
#include "pos/StaffNotice.h"
#include "pos/StaffPickDialog.h"
#include "store/DatabaseError.h"
#include "store/PosStaffLinks.h"
#include "store/SiteStaffStandings.h"
#include "util/Seams.h"

namespace pos {

namespace {

const QString kLetterA7 = QStringLiteral("Elementi di cui al D.Lgs. 81/2008, Allegato XV, p.to 3.2, lett. a) 7");

}  // namespace

SiteStaffTab::SiteStaffTab(store::Database& db, util::RowDeletionMenu& menu, QWidget* parent)
    : PosListTab(db, menu, QStringLiteral("workersTab"), parent) {
    // addList creates both lists before their frames exist; each list is reparented into its frame
    // further down.
    workers_ = addList(QStringLiteral("workersList"),
                       {{QStringLiteral("Matricola"), QStringLiteral("MATRICOLA"), 90},
                        {QStringLiteral("Cognome"), QStringLiteral("COGNOME"), 170},
                        {QStringLiteral("Nome"), QStringLiteral("NOME"), 150},
                        {QStringLiteral("Qualifica"), QStringLiteral("COD_Q"), -1}},
                       store::PosStaffLinks::workersOf);
    selfEmployed_ = addList(QStringLiteral("selfEmployedList"),
                            {{QStringLiteral("Ragione Sociale"), QStringLiteral("RAG_SOCIALE"), -1},
                             {QStringLiteral("P. IVA"), QStringLiteral("PART_IVA"), 130},
                             {QStringLiteral("Qualifica"), QStringLiteral("qualifica"), 200}},
                            store::PosStaffLinks::selfEmployedOf);

    QGroupBox* workersFrame =
        frameWithLetter(QStringLiteral("NUMERO E QUALIFICHE DEI LAVORATORI DIPENDENTI OPERANTI IN CANTIERE"),
                        QStringLiteral("workersFrame"), kLetterA7, this);
    QPushButton* addWorker =
        posui::button(QStringLiteral("Aggiungi Lavoratore Dipendente"), QStringLiteral("addWorker"), workersFrame);
    // The frame's layout is used as a QVBoxLayout, which frameWithLetter must have set; the button
    // row goes above the list.
    static_cast<QVBoxLayout*>(workersFrame->layout())->addLayout(buttonRow(addWorker));
    workers_->setParent(workersFrame);
    notice_ = new StaffNotice(QStringLiteral("workersNotice"), QStringLiteral("Scadenze dei lavoratori del cantiere:"),
                              workersFrame);
    // The notice is capped at 360 pixels with stretch 0, so the workers list takes the rest of the
    // width.
    notice_->setMaximumWidth(360);
    auto* listAndNotice = new QHBoxLayout;
    listAndNotice->addWidget(workers_, 1);
    listAndNotice->addWidget(notice_, 0, Qt::AlignTop);
    static_cast<QVBoxLayout*>(workersFrame->layout())->addLayout(listAndNotice);

    QGroupBox* selfFrame = frameWithLetter(
        QStringLiteral("NUMERO E QUALIFICHE DEI LAVORATORI AUTONOMI OPERANTI IN CANTIERE PER CONTO DELL'IMPRESA"),
        QStringLiteral("selfEmployedFrame"), kLetterA7, this);
    QPushButton* addSelfEmployed =
        posui::button(QStringLiteral("Aggiungi Lavoratore Autonomo"), QStringLiteral("addSelfEmployed"), selfFrame);
    static_cast<QVBoxLayout*>(selfFrame->layout())->addLayout(buttonRow(addSelfEmployed));
    selfEmployed_->setParent(selfFrame);
    selfFrame->layout()->addWidget(selfEmployed_);

    auto* layout = new QVBoxLayout(this);
    // Stretch factors 3 and 2 give the workers frame three fifths of the spare height.
    layout->addWidget(workersFrame, 3);
    layout->addWidget(selfFrame, 2);

    deletable(workers_, QStringLiteral("Elimina Dipendente Selezionato"),
              QStringLiteral("Eliminare il dipendente selezionato?"), store::PosStaffLinks::removeWorker);
    deletable(selfEmployed_, QStringLiteral("Elimina Autonomo Selezionato"),
              QStringLiteral("Eliminare l'autonomo selezionato?"), store::PosStaffLinks::removeSelfEmployed);
    connect(addWorker, &QPushButton::clicked, this, &SiteStaffTab::openWorkerDialog);
    connect(addSelfEmployed, &QPushButton::clicked, this, &SiteStaffTab::openSelfEmployedDialog);
}

void SiteStaffTab::openWorkerDialog() {
    StaffPickDialog dialog(db_, posId(), StaffPickDialog::Purpose::SiteWorker, this);
    connect(&dialog, &PickDialog::added, this, [this] { reload(workers_); });
    dialog.exec();
    reload(workers_);
}

void SiteStaffTab::openSelfEmployedDialog() {
    SelfEmployedPickDialog dialog(db_, posId(), this);
    connect(&dialog, &PickDialog::added, this, [this] { reload(selfEmployed_); });
    dialog.exec();
    reload(selfEmployed_);
}

void SiteStaffTab::listReloaded(util::QueryGrid* list) {
    // Only the workers list feeds the notice; reloading the self-employed list leaves it as it is.
    if (list != workers_) {
        return;
    }
    QStringList findings;
    // With no POS loaded (id 0), or after a database error, the findings stay empty. showFindings
    // is still called, so a previous POS's notice is replaced.
    if (posId() > 0) {
        try {
            findings = store::SiteStaffStandings::workerFindings(db_, posId(), QDate::currentDate(),
                                                                 store::SiteStaffStandings::workEnd(db_, posId()));
        } catch (const store::DatabaseError& error) {
            util::Seams::prompts().error(posui::title(), error.message());
        }
    }
    notice_->showFindings(findings);
}

}  // namespace pos
