#include "pos/ActivityDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "pos/ActivitiesTab.h"
#include "pos/PosWidgets.h"
#include "pos/SelfEmployedActivityDialog.h"
#include "store/Database.h"
#include "store/SpecialRisks.h"
#include "store/Transaction.h"
#include "util/Seams.h"
#include "util/widgets/DialogParts.h"
#include "util/widgets/QueryGrid.h"

namespace pos {

namespace {

const char* const kCatalogue =
    "SELECT ATTIVITA, COD_AT, id FROM attivita WHERE attivita.COD_AT = ? ORDER BY attivita.ATTIVITA";
const char* const kFind = "SELECT ID FROM ATTIVITA WHERE ATTIVITA = ? AND COD_AT = ? ORDER BY ID";
const char* const kAddToCatalogue = "INSERT INTO ATTIVITA (ATTIVITA, COD_AT) VALUES (?, ?)";
const char* const kAlreadyInPos = "SELECT count(*) FROM POS_ATTIVITA WHERE ID_POS = ? AND ID_ATTIVITA = ?";
const char* const kCountOfKind =
    "SELECT count(*) FROM POS_ATTIVITA INNER JOIN ATTIVITA ON POS_ATTIVITA.ID_ATTIVITA = ATTIVITA.ID "
    "WHERE POS_ATTIVITA.ID_POS = ? AND ATTIVITA.COD_AT = ?";
const char* const kAddToPos = "INSERT INTO POS_ATTIVITA (ID_POS, ID_ATTIVITA, NUM) VALUES (?, ?, ?)";

const QString kEmptyText =
    QStringLiteral("Attenzione è necessario selezionare un'attività dalla tabella o scriverla nel campo di testo!");
const QString kDuplicate = QStringLiteral("Attenzione! Questa attività è già stata inserita!");
const QString kLimitReached = QStringLiteral(
    "Attenzione! È stato raggiunto il limite di inserimenti non è possibile aggiungere questa attività!");

}  // namespace

ActivityDialog::ActivityDialog(store::Database& db, qint64 idpos, QWidget* parent)
    : ActivityDialog(db, idpos, store::SpecialRisks::kFirm, QStringLiteral("Pos_Attivita"), QStringLiteral("ATTIVITÀ"),
                     parent) {}

ActivityDialog::ActivityDialog(store::Database& db, qint64 idpos, int kind, const QString& objectName,
                               const QString& hintTitle, QWidget* parent)
    : QDialog(parent), db_(db), idpos_(idpos), kind_(kind) {
    setObjectName(objectName);
    setWindowTitle(QStringLiteral("Aggiungi Attività"));
    setModal(true);
    resize(680, 540);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(TabParts::heading(this, kind == store::SpecialRisks::kFirm
                                               ? QStringLiteral("Attività dell'Impresa")
                                               : QStringLiteral("Attività dei Lavoratori Autonomi")));
    top->addWidget(TabParts::hintIcon(this, QStringLiteral("info"), hintTitle,
                                      QStringLiteral("SELEZIONARE un'attività dall'elenco col doppio click o "
                                                     "inserirne una\r\nnuova nel campo di testo e dare OK"),
                                      20000));
    top->addStretch(1);
    layout->addLayout(top);

    catalogue_ = new util::QueryGrid({{QStringLiteral("Attività"), QStringLiteral("ATTIVITA")}}, this);
    catalogue_->setObjectName(QStringLiteral("catalogo"));
    TabParts::wrapRows(catalogue_);
    layout->addWidget(catalogue_, 1);

    auto* label = new QLabel(QStringLiteral("Attività"), this);
    layout->addWidget(label);
    text_ = util::fourLineEntry(this, QStringLiteral("attivita"));
    label->setBuddy(text_);
    layout->addWidget(text_);

    add_ = util::dialogButton(this, QStringLiteral("Aggiungi e Continua"), QStringLiteral("aggiungi"));
    close_ = util::dialogButton(this, QStringLiteral("Chiudi"), QStringLiteral("chiudi"));
    layout->addLayout(util::buttonRow({add_, close_}));

    connect(catalogue_, &util::QueryGrid::rowDoubleClicked, this, [this](const store::DbRow& row) {
        text_->setPlainText(row.text(QStringLiteral("ATTIVITA")));
        text_->setFocus();
    });
    connect(add_, &QPushButton::clicked, this, &ActivityDialog::addActivity);
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);

    reloadCatalogue();
    text_->setFocus();
}

void ActivityDialog::reloadCatalogue() {
    try {
        catalogue_->setRows(db_.select(kCatalogue, {kind_}));
    } catch (const store::DatabaseError& error) {
        util::Seams::prompts().error(posui::title(), error.message());
    }
}

bool ActivityDialog::addActivity() {
    const QString text = text_->toPlainText().trimmed();
    if (text.isEmpty()) {
        util::Seams::prompts().warning(posui::title(), kEmptyText);
        return false;
    }
    bool added = false;
    try {
        added = tryAdd(text);
    } catch (const store::DatabaseError& error) {
        util::Seams::prompts().error(posui::title(), error.message());
        return false;
    }
    text_->clear();
    reloadCatalogue();
    if (added) {
        Q_EMIT activityAdded();
    }
    text_->setFocus();
    return added;
}

bool ActivityDialog::tryAdd(const QString& text) {
    QString refusal;
    {
        // A new catalogue entry is kept even when the POS refuses the activity, so that it is
        // never written twice.
        store::Transaction transaction(db_);
        qint64 activity = 0;
        if (const auto found = db_.selectOne(kFind, {text, kind_})) {
            activity = found->integer(QStringLiteral("ID"));
        } else {
            db_.execute(kAddToCatalogue, {text, kind_});
            activity = db_.lastInsertId();
        }
        const int count = db_.scalar(kCountOfKind, {idpos_, kind_}).toInt();
        if (db_.scalar(kAlreadyInPos, {idpos_, activity}).toInt() > 0) {
            refusal = kDuplicate;
        } else if (kind_ == store::SpecialRisks::kSelfEmployed && count >= SelfEmployedActivityDialog::kLimit) {
            refusal = kLimitReached;
        } else {
            const QString number = kind_ == store::SpecialRisks::kFirm
                                       ? QString::number(count + 1)
                                       : QString(QChar(QLatin1Char('a').unicode() + count));
            db_.execute(kAddToPos, {idpos_, activity, number});
        }
        transaction.commit();
    }
    if (!refusal.isEmpty()) {
        util::Seams::prompts().warning(posui::title(), refusal);
        return false;
    }
    return true;
}

}  // namespace pos
