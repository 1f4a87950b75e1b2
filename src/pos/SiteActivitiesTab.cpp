/*
 * Builds the site-activities tab: a framed group with a type and activity list, an add button that
 * opens SiteActivityDialog, and a deletion rule registered with the shared row-deletion menu. load
 * sets the POS id and then reloads. reload queries the activities of idpos_ and shows any database
 * error in a dialog instead of letting it propagate. Until load is called, idpos_ stays 0.
 */
#include "pos/SiteActivitiesTab.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "pos/ActivitiesTab.h"
#include "pos/PosWidgets.h"
#include "pos/SiteActivityDialog.h"
#include "store/Database.h"
#include "store/PosSiteActivities.h"
#include "util/Seams.h"
#include "util/widgets/DialogParts.h"
#include "util/widgets/QueryGrid.h"
#include "util/widgets/RowDeletionMenu.h"

namespace pos {

SiteActivitiesTab::SiteActivitiesTab(store::Database& db, util::RowDeletionMenu& menu, QWidget* parent)
    : QWidget(parent), db_(db) {
    setObjectName(QStringLiteral("tabAttivitaCantiere"));
    auto* outer = new QVBoxLayout(this);
    // frame sets layout to the group box's inner layout, which the widgets below are added to.
    QVBoxLayout* layout = nullptr;
    QGroupBox* box =
        TabParts::frame(this, QStringLiteral("ATTIVITÀ DI CANTIERE"),
                        QStringLiteral("Elementi di cui al D.Lgs. 81/2008, Allegato XV, p.to 3.2, lett. c)"), &layout);
    box->setObjectName(QStringLiteral("frameAttivitaCantiere"));
    outer->addWidget(box);
    layout->addWidget(posui::paragraph(
        QStringLiteral("Descrizione dell'attività di cantiere, delle modalità organizzative e dei turni di lavoro."),
        box));

    list_ = new util::QueryGrid({{QStringLiteral("Tipo"), QStringLiteral("Tipo"), 220},
                                 {QStringLiteral("Attività"), QStringLiteral("Attivita")}},
                                box);
    list_->setObjectName(QStringLiteral("lstAttivitaCantiere"));
    TabParts::wrapRows(list_);
    layout->addWidget(list_, 1);

    add_ = util::dialogButton(box, QStringLiteral("Aggiungi Attività"), QStringLiteral("aggiungiAttivita"));
    layout->addLayout(util::buttonRow({add_}));

    connect(add_, &QPushButton::clicked, this, &SiteActivitiesTab::openDialog);

    util::RowDeletionMenu::ListRule rule;
    rule.caption = QStringLiteral("Elimina Attività di Cantiere Selezionata");
    rule.question = QStringLiteral("Eliminare l'attività selezionata?");
    // Rows are deleted by their ID column; the lambdas capture this, so the tab must outlive any
    // use of the rule by the menu.
    rule.remove = [this](const store::DbRow& row) {
        store::PosSiteActivities::remove(db_, row.integer(QStringLiteral("ID")));
    };
    rule.reload = [this] { reload(); };
    menu.registerList(list_, std::move(rule));
}

void SiteActivitiesTab::load(qint64 idpos) {
    idpos_ = idpos;
    reload();
}

void SiteActivitiesTab::reload() {
    try {
        list_->setRows(store::PosSiteActivities::ofPos(db_, idpos_));
    } catch (const store::DatabaseError& error) {
        util::Seams::prompts().error(posui::title(), error.message());
    }
}

// The list reloads on each activity added while the dialog is open, and once more after it closes,
// so it matches the database either way.
void SiteActivitiesTab::openDialog() {
    SiteActivityDialog dialog(db_, idpos_, this);
    connect(&dialog, &SiteActivityDialog::activityAdded, this, &SiteActivitiesTab::reload);
    dialog.exec();
    reload();
}

}  // namespace pos
