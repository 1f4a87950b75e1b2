/*
 * Builds a modal picker over the phrase catalogue and links the chosen, completed phrase to one
 * substance. fillCatalogue reads the catalogue and groups it under bold family headings. choose
 * copies a phrase's family, code and text into the hidden family label, the code label and the
 * edit box. guardEditing wipes any typing while the family label holds no known family. addChosen
 * checks the text for gaps, asks SubstanceRegistry::link to store it, then rebuilds the catalogue
 * and emits phrasesChanged so the owning window reloads its list. The dialog stays open between
 * additions.
 */
#include "registries/SubstancePhraseDialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "store/Database.h"
#include "store/DatabaseError.h"
#include "store/PhraseGap.h"
#include "store/SubstanceRegistry.h"
#include "util/ProgramName.h"
#include "util/Seams.h"
#include "util/widgets/DialogParts.h"
#include "util/widgets/HintIcon.h"
#include "util/widgets/MainEntry.h"

namespace registries {

namespace {

// Both roles are set on column 0 of phrase rows only; family headings carry neither.
constexpr int kIdRole = Qt::UserRole;
constexpr int kFamilyRole = Qt::UserRole + 1;

}  // namespace

const QString SubstancePhraseDialog::kTitle = QStringLiteral("Selezione Frasi R e S");
const QString SubstancePhraseDialog::kNothingChosen =
    QStringLiteral("Attenzione è necessario selezionare una Frase R o S prima di continuare!");
const QString SubstancePhraseDialog::kFillDots =
    QStringLiteral("Al posto di ... è necessario inserire, l'elemento richiesto dal Produttore al punto 15!");
const QString SubstancePhraseDialog::kFillInstruction = QStringLiteral(
    "Al posto del testo tra < > è necessario inserire l'elemento indicato dal Produttore nella "
    "scheda di sicurezza!");
const QString SubstancePhraseDialog::kDuplicate = QStringLiteral("Questa Frase è già stata aggiunta!");
const QString SubstancePhraseDialog::kChooseFirst =
    QStringLiteral("È necessario scegliere una frase prima di modificarla!");

SubstancePhraseDialog::SubstancePhraseDialog(store::Database& db, qint64 substanceId, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      db_(db),
      substanceId_(substanceId) {
    setObjectName(QStringLiteral("Sostanzeper_Frasi"));
    setWindowTitle(kTitle);
    setModal(true);
    resize(860, 620);

    catalogue_ = new QTreeWidget(this);
    catalogue_->setObjectName(QStringLiteral("catalogo"));
    catalogue_->setAccessibleName(QStringLiteral("Catalogo delle frasi"));
    catalogue_->setHeaderLabels({QStringLiteral("Codice"), QStringLiteral("Descrizione")});
    catalogue_->setUniformRowHeights(true);
    catalogue_->setAlternatingRowColors(true);
    catalogue_->setExpandsOnDoubleClick(false);
    // The code column is as wide as a long combined code, so joined codes such as three P codes
    // fit without eliding.
    catalogue_->header()->resizeSection(0, fontMetrics().horizontalAdvance(QStringLiteral("P370+P380+P375+P000")));
    catalogue_->header()->setStretchLastSection(true);

    code_ = new QLabel(this);
    code_->setObjectName(QStringLiteral("codice"));
    QFont bold = code_->font();
    bold.setBold(true);
    code_->setFont(bold);
    family_ = new QLabel(this);
    family_->setObjectName(QStringLiteral("famiglia"));
    // Kept hidden: its text is the chosen family passed to link and tested by guardEditing, and an
    // empty label means no phrase is chosen.
    family_->hide();
    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("testo"));
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text_->setTabChangesFocus(true);
    // Five text lines plus 12 pixels for the frame and margins.
    text_->setFixedHeight(text_->fontMetrics().lineSpacing() * 5 + 12);
    util::MainEntry::mark(text_);
    add_ = util::dialogButton(this, QStringLiteral("Aggiungi e Continua"), QStringLiteral("aggiungi"));
    close_ = util::dialogButton(this, QStringLiteral("Chiudi"), QStringLiteral("chiudi"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(catalogue_, 1);
    auto* chosen = new QHBoxLayout();
    chosen->addWidget(util::fieldCaption(QStringLiteral("Frase Selezionata"), text_, this));
    chosen->addWidget(code_);
    chosen->addStretch(1);
    chosen->addWidget(util::hintIcon(
        QStringLiteral("info"), QStringLiteral("FRASI R/S"),
        {QStringLiteral("Le Frasi R e S si trovano nella scheda di sicurezza fornita dal produttore al punto 15")},
        this));
    layout->addLayout(chosen);
    layout->addWidget(text_);
    layout->addLayout(util::buttonRow({add_, close_}));

    // The double-clicked column is dropped; choose only needs the item.
    connect(catalogue_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { choose(item); });
    connect(text_, &QPlainTextEdit::textChanged, this, &SubstancePhraseDialog::guardEditing);
    connect(add_, &QPushButton::clicked, this, &SubstancePhraseDialog::addChosen);
    // Closing only accepts: each phrase has already been stored by its own "Aggiungi e Continua".
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);
    fillCatalogue();
}

// On a read error the message is shown and the return comes before clear(), so the tree keeps its
// previous rows.
void SubstancePhraseDialog::fillCatalogue() {
    QList<store::DbRow> rows;
    try {
        rows = store::SubstanceRegistry::catalogue(db_);
    } catch (const store::DatabaseError& error) {
        util::Seams::prompts().error(kTitle, error.message());
        return;
    }
    // Kept so that the refill after each addition leaves the view where the user was, not at the
    // top.
    const int scrolled = catalogue_->verticalScrollBar()->value();
    catalogue_->setUpdatesEnabled(false);
    catalogue_->clear();
    QTreeWidgetItem* group = nullptr;
    QList<QTreeWidgetItem*> groups;
    for (const store::DbRow& row : rows) {
        const QString family = row.text(QStringLiteral("TIPO_F"));
        // A new heading starts whenever the family differs, ignoring case, from the previous
        // row's. A family that appears again after another one therefore gets a second heading.
        if (!group || group->text(0).compare(family, Qt::CaseInsensitive) != 0) {
            // Headings are built without a parent and added to the tree together after the loop.
            group = new QTreeWidgetItem(QStringList{family});
            group->setFirstColumnSpanned(true);
            QFont font = group->font(0);
            font.setBold(true);
            group->setFont(0, font);
            groups.append(group);
        }
        auto* item =
            new QTreeWidgetItem(group, {row.text(QStringLiteral("COD_F")), row.text(QStringLiteral("DESCRIZIONE"))});
        item->setData(0, kIdRole, row.integer(QStringLiteral("ID_F")));
        item->setData(0, kFamilyRole, family);
        item->setToolTip(1, item->text(1));
    }
    catalogue_->addTopLevelItems(groups);
    // The span is set again once the headings belong to the tree, where the view applies it.
    for (QTreeWidgetItem* g : groups) {
        g->setFirstColumnSpanned(true);
    }
    catalogue_->expandAll();
    catalogue_->verticalScrollBar()->setValue(scrolled);
    catalogue_->setUpdatesEnabled(true);
}

void SubstancePhraseDialog::choose(QTreeWidgetItem* item) {
    // Headings have no parent and cannot be chosen.
    if (!item || !item->parent()) {
        return;  // a family heading
    }
    family_->setText(item->data(0, kFamilyRole).toString());
    code_->setText(item->text(0));
    // A text filled in by the program must not go through guardEditing.
    const QSignalBlocker quiet(text_);
    text_->setPlainText(item->text(1));
}

void SubstancePhraseDialog::guardEditing() {
    // The check is against the known families. Example: after a successful link the family label
    // is cleared, so a typed letter is wiped and the warning shown until a new phrase is
    // double-clicked.
    if (!store::SubstanceRegistry::kFamilies.contains(family_->text()) && !text_->toPlainText().isEmpty()) {
        {
            // Blocked so that clearing the box does not call this method again.
            const QSignalBlocker quiet(text_);
            text_->clear();
        }
        util::Seams::prompts().warning(util::programTitle(), kChooseFirst);
    }
}

bool SubstancePhraseDialog::addChosen() {
    const QString text = text_->toPlainText();
    // Checked on the trimmed text, so spaces or line breaks alone count as nothing chosen.
    if (text.trimmed().isEmpty()) {
        util::Seams::prompts().information(util::programTitle(), kNothingChosen);
        return false;
    }
    // Only the first gap is handled; the user fills it and presses the button again for the next
    // one.
    if (const store::PhraseGap gap = store::PhraseGap::first(text); gap.found()) {
        // The dots case is recognised by the three characters at the gap's start being "...".
        const bool dots = text.mid(gap.start, 3) == QLatin1String("...");
        util::Seams::prompts().warning(util::programTitle(), dots ? kFillDots : kFillInstruction);
        // The dots stand before the producer's instruction: both are replaced; an instruction in
        // brackets is replaced alone.
        QTextCursor cursor(text_->document());
        cursor.setPosition(gap.start);
        // With dots the selection runs from the gap to the end of the text; otherwise it covers
        // exactly the gap. Example: dots at 20 in a 45-character text select 20 to 45, while a
        // bracketed gap of length 12 at 20 selects 20 to 32.
        cursor.setPosition(dots ? static_cast<int>(text.size()) : gap.start + gap.length, QTextCursor::KeepAnchor);
        text_->setTextCursor(cursor);
        text_->setFocus();
        // The owner reloads its phrase list even though nothing was linked here.
        Q_EMIT phrasesChanged();
        return false;
    }
    store::SubstanceRegistry::Link result = store::SubstanceRegistry::Link::NothingChosen;
    try {
        // The family and code come from the labels set by choose; the text is the edited one,
        // which may differ from the catalogue's.
        result = store::SubstanceRegistry::link(db_, substanceId_, family_->text(), code_->text(), text);
    } catch (const store::DatabaseError& error) {
        util::Seams::prompts().error(
            kTitle,
            QStringLiteral("Impossibile aggiungere la frase: il testo resta nella finestra.\r\n") + error.message());
        return false;
    }
    switch (result) {
        case store::SubstanceRegistry::Link::Linked: {
            // Clearing the labels as well means further typing is wiped by guardEditing until
            // another phrase is chosen.
            const QSignalBlocker quiet(text_);
            text_->clear();
            code_->clear();
            family_->clear();
            break;
        }
        case store::SubstanceRegistry::Link::Duplicate:
            util::Seams::prompts().information(util::programTitle(), kDuplicate);
            break;
        case store::SubstanceRegistry::Link::NothingChosen:
        // An incomplete result gets the same message as no choice.
        case store::SubstanceRegistry::Link::Incomplete:
            util::Seams::prompts().information(util::programTitle(), kNothingChosen);
            break;
    }
    // Rebuilt after every outcome, not only Linked.
    fillCatalogue();  // a completed text has joined it
    Q_EMIT phrasesChanged();
    // Only Linked counts as success for callers.
    return result == store::SubstanceRegistry::Link::Linked;
}

}  // namespace registries
