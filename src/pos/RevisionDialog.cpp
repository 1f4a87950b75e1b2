/*
 * Records a new revision of a POS. The grid lists the revisions already stored, a label shows the
 * next number, and the date, description and author fields describe the new one. load fills the
 * grid and keeps the last revision as current_. record checks the dates, asks the revisions store
 * for a refusal against current_, then stores the revision in recorded_. The dialog is accepted
 * only when record succeeds.
 */
#include "pos/RevisionDialog.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "pos/PosWidgets.h"
#include "store/Database.h"
#include "store/DatabaseError.h"
#include "util/Seams.h"
#include "util/widgets/DatePicker.h"
#include "util/widgets/DialogParts.h"
#include "util/widgets/MainEntry.h"
#include "util/widgets/QueryGrid.h"

namespace pos {

namespace {

// This is the maximum length of the description line edit, which cuts longer typing.
constexpr int kDescriptionLimit = 255;

store::DbRow revisionRow(const store::PosRevision& revision) {
    // One list of column names is built once and shared by every row; its names match the grid's
    // column keys below.
    static const auto names = QSharedPointer<const QStringList>::create(QStringList{
        QStringLiteral("revisione"), QStringLiteral("data"), QStringLiteral("descrizione"), QStringLiteral("autore")});
    return store::DbRow(names,
                        {store::PosRevisions::label(revision.number),
                         revision.date.isValid() ? revision.date.toString(QStringLiteral("dd/MM/yyyy")) : QString(),
                         revision.description, revision.author});
}

}  // namespace

RevisionDialog::RevisionDialog(store::Database& db, qint64 idpos, const QString& author, QWidget* parent)
    : QDialog(parent), db_(db), idpos_(idpos) {
    setObjectName(QStringLiteral("Pos_Revisione"));
    setWindowTitle(QStringLiteral("Nuova Revisione"));
    setModal(true);
    resize(760, 480);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(posui::paragraph(
        QStringLiteral("Le revisioni del POS, stampate in copertina. La nuova revisione vale per le stampe "
                       "successive: il piè di pagina riporta la revisione in vigore."),
        this));
    revisions_ = new util::QueryGrid({{QStringLiteral("Revisione"), QStringLiteral("revisione"), 80},
                                      {QStringLiteral("Data"), QStringLiteral("data"), 90},
                                      {QStringLiteral("Descrizione"), QStringLiteral("descrizione"), 360},
                                      {QStringLiteral("Redatta da"), QStringLiteral("autore")}},
                                     this);
    revisions_->setObjectName(QStringLiteral("revisioni"));
    revisions_->setAccessibleName(QStringLiteral("Revisioni del POS"));
    layout->addWidget(revisions_, 1);

    auto* form = new QFormLayout();
    next_ = new QLabel(this);
    next_->setObjectName(QStringLiteral("numero"));
    form->addRow(util::fieldCaption(QStringLiteral("Nuova revisione"), next_, this), next_);
    date_ = new util::DatePicker(this);
    date_->setObjectName(QStringLiteral("data"));
    date_->setDate(QDate::currentDate());
    form->addRow(util::fieldCaption(QStringLiteral("Data"), date_, this), date_);
    description_ = new QLineEdit(this);
    description_->setObjectName(QStringLiteral("descrizione"));
    description_->setMaxLength(kDescriptionLimit);
    description_->setPlaceholderText(QStringLiteral("che cosa cambia: nuove lavorazioni, nuove imprese, ..."));
    util::MainEntry::mark(description_);
    form->addRow(util::fieldCaption(QStringLiteral("Descrizione"), description_, this), description_);
    author_ = new QLineEdit(author, this);
    author_->setObjectName(QStringLiteral("autore"));
    form->addRow(util::fieldCaption(QStringLiteral("Redatta da"), author_, this), author_);
    layout->addLayout(form);

    record_ = util::dialogButton(this, QStringLiteral("Registra Revisione"), QStringLiteral("registra"));
    cancel_ = util::dialogButton(this, QStringLiteral("Annulla"), QStringLiteral("annulla"));
    layout->addLayout(util::buttonRow({record_, cancel_}));
    // accept runs only after a successful record, so a refused or failed record keeps the dialog
    // open with its typed values.
    connect(record_, &QPushButton::clicked, this, [this] {
        if (record()) {
            accept();
        }
    });
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    load();
    description_->setFocus();
}

void RevisionDialog::load() {
    QList<store::DbRow> rows;
    try {
        const QList<store::PosRevision> revisions = store::PosRevisions::list(db_, idpos_);
        for (const store::PosRevision& revision : revisions) {
            rows.append(revisionRow(revision));
        }
        // current_ becomes the last revision returned, which the next label and the refusal check
        // build on. If the last is number 2, the label shows the label of 3.
        current_ = revisions.constLast();
    } catch (const store::DatabaseError& error) {
        util::Seams::prompts().error(posui::title(), error.message());
        // After a read failure the grid is emptied and recording is disabled.
        record_->setEnabled(false);
    }
    revisions_->setRows(rows);
    next_->setText(store::PosRevisions::label(current_.number + 1));
}

bool RevisionDialog::record() {
    // Stops here when acceptAll returns false for the dialog's date pickers, before the store is
    // asked anything.
    if (!util::DatePicker::acceptAll(this, posui::title())) {
        return false;
    }
    // An empty refusal means the store accepts the date and description against current_;
    // otherwise its text is shown as a warning and nothing is stored.
    const QString refusal = store::PosRevisions::refusal(current_, date_->dateOrEmpty(), description_->text());
    if (!refusal.isEmpty()) {
        util::Seams::prompts().warning(posui::title(), refusal);
        return false;
    }
    try {
        // recorded_ changes only here, on success, so recorded() holds the new revision once the
        // dialog is accepted.
        recorded_ =
            store::PosRevisions::record(db_, idpos_, date_->dateOrEmpty(), description_->text(), author_->text());
    } catch (const store::DatabaseError& error) {
        util::Seams::prompts().error(posui::title(), error.message());
        return false;
    }
    return true;
}

}  // namespace pos
