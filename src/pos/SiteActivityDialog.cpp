/*
 * Runs the modal dialog that adds site activities. It has a tree of catalogue entries under bold
 * type headings that cannot be selected, an editable type box filled with the known types, and a
 * text entry. A double click on an entry copies its type and text into the form. addActivity
 * checks the text and stores it through PosSiteActivities. On success it clears the text,
 * refreshes the types and catalogue and emits activityAdded, so the caller can refresh while the
 * dialog stays open. Each entry keeps its raw type and activity under two user roles, which choose
 * reads back.
 */
#include "pos/SiteActivityDialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "pos/ActivitiesTab.h"
#include "pos/PosWidgets.h"
#include "store/Database.h"
#include "store/PosSiteActivities.h"
#include "util/Seams.h"
#include "util/widgets/DialogParts.h"
#include "util/widgets/MainEntry.h"
#include "util/widgets/TypeAhead.h"

namespace pos {

namespace {

const QString kEmptyText =
    QStringLiteral("Attenzione è necessario selezionare un'attività dalla tabella o scriverla nel campo di testo!");
const QString kDuplicate = QStringLiteral("Attenzione! Questa attività è già stata inserita!");

// Roles for the two values stored on each catalogue item; kActivityRole sits one above
// Qt::UserRole, so the two never overlap.
constexpr int kTypeRole = Qt::UserRole;
constexpr int kActivityRole = Qt::UserRole + 1;

}  // namespace

SiteActivityDialog::SiteActivityDialog(store::Database& db, qint64 idpos, QWidget* parent)
    : QDialog(parent), db_(db), idpos_(idpos) {
    setObjectName(QStringLiteral("Pos_Attivita_Cantiere"));
    setWindowTitle(QStringLiteral("Aggiungi Attività di Cantiere"));
    setModal(true);
    resize(760, 600);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(TabParts::heading(this, QStringLiteral("Attività di cantiere")));
    top->addWidget(TabParts::hintIcon(this, QStringLiteral("info"), QStringLiteral("ATTIVITÀ"),
                                      QStringLiteral("SELEZIONARE un'attività dall'elenco col doppio click o "
                                                     "inserirne una\r\nnuova, selezionando la tipologia, "
                                                     "inserendola nel campo di\r\ntesto e dando OK"),
                                      20000));
    top->addStretch(1);
    layout->addLayout(top);

    catalogue_ = new QTreeWidget(this);
    catalogue_->setObjectName(QStringLiteral("catalogo"));
    catalogue_->setHeaderLabels({QStringLiteral("Attività")});
    catalogue_->setWordWrap(true);
    catalogue_->setUniformRowHeights(false);
    catalogue_->setAlternatingRowColors(true);
    catalogue_->setExpandsOnDoubleClick(false);
    catalogue_->header()->setStretchLastSection(true);
    layout->addWidget(catalogue_, 1);

    auto* form = new QFormLayout;
    type_ = new QComboBox(this);
    type_->setObjectName(QStringLiteral("tipo"));
    type_->setEditable(true);
    // NoInsert keeps typed text out of the item list; a new type joins the items only when
    // reloadTypes reads it back from the database.
    type_->setInsertPolicy(QComboBox::NoInsert);
    type_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    util::MainEntry::mark(type_);
    util::TypeAhead::install(type_);
    form->addRow(QStringLiteral("Tipo"), type_);
    text_ = util::fourLineEntry(this, QStringLiteral("attivita"));
    form->addRow(QStringLiteral("Attività"), text_);
    layout->addLayout(form);

    add_ = util::dialogButton(this, QStringLiteral("Aggiungi e Continua"), QStringLiteral("aggiungi"));
    close_ = util::dialogButton(this, QStringLiteral("Chiudi"), QStringLiteral("chiudi"));
    layout->addLayout(util::buttonRow({add_, close_}));

    connect(catalogue_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { choose(item); });
    connect(add_, &QPushButton::clicked, this, &SiteActivityDialog::addActivity);
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);

    reloadTypes();
    reloadCatalogue();
    text_->setFocus();
}

void SiteActivityDialog::reloadCatalogue() {
    catalogue_->clear();
    try {
        QTreeWidgetItem* group = nullptr;
        QString groupType;
        for (const store::DbRow& row : store::PosSiteActivities::catalogue(db_)) {
            const QString type = row.text(QStringLiteral("Tipo"));
            // Headings are opened for runs of consecutive rows with the same type, compared
            // without case: "Scavi" then "SCAVI" share one heading, while a type that comes back
            // after another type opens a second heading.
            if (!group || type.compare(groupType, Qt::CaseInsensitive) != 0) {
                group = new QTreeWidgetItem(catalogue_, {type.trimmed()});
                QFont bold = group->font(0);
                bold.setBold(true);
                group->setFont(0, bold);
                // With only ItemIsEnabled the heading can't be selected, and choose ignores it
                // because it has no parent.
                group->setFlags(Qt::ItemIsEnabled);
                groupType = type;
            }
            auto* item = new QTreeWidgetItem(group, {row.text(QStringLiteral("Attivita"))});
            // The untrimmed type is stored on the item, while the heading shows it trimmed.
            item->setData(0, kTypeRole, type);
            item->setData(0, kActivityRole, row.text(QStringLiteral("Attivita")));
            item->setToolTip(0, row.text(QStringLiteral("Attivita")));
        }
        catalogue_->expandAll();
    } catch (const store::DatabaseError& error) {
        util::Seams::prompts().error(posui::title(), error.message());
    }
}

void SiteActivityDialog::reloadTypes() {
    type_->clear();
    try {
        type_->addItems(store::PosSiteActivities::types(db_));
    } catch (const store::DatabaseError& error) {
        util::Seams::prompts().error(posui::title(), error.message());
    }
    // Clearing both the index and the edit text leaves the type box blank instead of on its first
    // type.
    type_->setCurrentIndex(-1);
    type_->clearEditText();
}

void SiteActivityDialog::choose(QTreeWidgetItem* item) {
    // Null items and top-level items (the type headings) change nothing.
    if (!item || !item->parent()) {
        return;  // a type heading
    }
    // The text is set first so that a type missing from the list still shows. When findText finds
    // it, ignoring case, that item is selected and its spelling is taken.
    type_->setEditText(item->data(0, kTypeRole).toString());
    const int index = type_->findText(item->data(0, kTypeRole).toString(), Qt::MatchFixedString);
    if (index >= 0) {
        type_->setCurrentIndex(index);
    }
    text_->setPlainText(item->data(0, kActivityRole).toString());
    text_->setFocus();
}

bool SiteActivityDialog::addActivity() {
    const QString text = text_->toPlainText().trimmed();
    if (text.isEmpty()) {
        util::Seams::prompts().warning(posui::title(), kEmptyText);
        return false;
    }
    // The type may be empty; only the activity text is required.
    const QString type = type_->currentText().trimmed();
    bool duplicate = false;
    try {
        duplicate =
            store::PosSiteActivities::add(db_, idpos_, type, text) == store::PosSiteActivities::Result::Duplicate;
    } catch (const store::DatabaseError& error) {
        util::Seams::prompts().error(posui::title(), error.message());
        return false;
    }
    // On a duplicate the text is cleared and the catalogue refreshed, but the types are not
    // reloaded and no signal is emitted.
    if (duplicate) {
        util::Seams::prompts().warning(posui::title(), kDuplicate);
        text_->clear();
        reloadCatalogue();
        return false;
    }
    text_->clear();
    reloadTypes();
    reloadCatalogue();
    Q_EMIT activityAdded();
    text_->setFocus();
    return true;
}

}  // namespace pos
