/*
 * Lists the versions of the card the POS links to, labelling the last as current and the linked
 * one as in use in this POS, with a preview of the selected version's text. chosen_ starts as the
 * linked id and then follows the current row through choose(). A double click takes the id from
 * its row and accepts at once; "Usa questa Versione" accepts with whatever choose() last set.
 * load() runs at the end of the constructor, once the grid and preview exist, since it selects the
 * linked row and fills the preview. Database errors are reported and leave the rows read before
 * them on show.
 */
#include "pos/CardVersionDialog.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "pos/ActivitiesTab.h"
#include "pos/PosWidgets.h"
#include "store/Database.h"
#include "store/RiskCardLibrary.h"
#include "util/Seams.h"
#include "util/widgets/DialogParts.h"
#include "util/widgets/QueryGrid.h"

namespace pos {

namespace {

// The field names are kept in one static list that every row shares, and they match the grid's
// column fields; the third of versions 12, 40 and 57, used by 2 POS, becomes {"3", 57, 2,
// "attuale"}.
store::DbRow versionRow(int ordinal, qint64 id, int posCount, const QString& state) {
    static const auto names = QSharedPointer<const QStringList>::create(
        QStringList{QStringLiteral("versione"), QStringLiteral("id"), QStringLiteral("pos"), QStringLiteral("stato")});
    return store::DbRow(names, {QString::number(ordinal), id, posCount, state});
}

}  // namespace

CardVersionDialog::CardVersionDialog(store::Database& db, qint64 idpos, qint64 linkedId, QWidget* parent)
    : QDialog(parent), db_(db), idpos_(idpos), linked_(linkedId), chosen_(linkedId) {
    setObjectName(QStringLiteral("Pos_Scheda_Versioni"));
    setWindowTitle(QStringLiteral("Scegli altra Versione"));
    setModal(true);
    resize(900, 600);

    auto* layout = new QVBoxLayout(this);
    title_ = TabParts::dialogTitle(this);
    layout->addWidget(title_);
    layout->addWidget(posui::paragraph(
        QStringLiteral("Selezionare la versione della scheda da usare in questo POS; il testo della versione "
                       "selezionata è mostrato a destra. Gli altri POS non cambiano."),
        this));

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    // Field names "versione", "id", "pos" and "stato" must match those of versionRow().
    versions_ = new util::QueryGrid({{QStringLiteral("Versione"), QStringLiteral("versione"), 70},
                                     {QStringLiteral("ID"), QStringLiteral("id"), 60},
                                     {QStringLiteral("POS collegati"), QStringLiteral("pos"), 100},
                                     {QStringLiteral("Stato"), QStringLiteral("stato")}},
                                    splitter);
    versions_->setObjectName(QStringLiteral("versioni"));
    preview_ = new QTextBrowser(splitter);
    preview_->setObjectName(QStringLiteral("anteprima"));
    splitter->addWidget(versions_);
    splitter->addWidget(preview_);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({430, 450});
    layout->addWidget(splitter, 1);

    use_ = util::dialogButton(this, QStringLiteral("Usa questa Versione"), QStringLiteral("usa"));
    close_ = util::dialogButton(this, QStringLiteral("Chiudi"), QStringLiteral("chiudi"));
    layout->addLayout(util::buttonRow({use_, close_}));

    // Follows the current row, whether moved by mouse or keyboard; an invalid index, as when the
    // rows are cleared, is ignored.
    connect(versions_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid()) {
                    choose(current.row());
                }
            });
    // The id is read straight from the row, so accepting does not wait for the preview to load.
    connect(versions_, &util::QueryGrid::rowDoubleClicked, this, [this](const store::DbRow& row) {
        chosen_ = row.integer(QStringLiteral("id"));
        accept();
    });
    connect(use_, &QPushButton::clicked, this, &QDialog::accept);
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);

    load();
}

void CardVersionDialog::load() {
    QList<store::DbRow> rows;
    // Stays 0 when the linked id is not among the versions, so the first row is selected then.
    int linkedRow = 0;
    try {
        // The heading shows the card's number and title as "NUM_S - Scheda".
        if (const auto card = store::RiskCardLibrary::card(db_, linked_)) {
            title_->setText(card->text(QStringLiteral("NUM_S")) + QStringLiteral(" - ") +
                            card->text(QStringLiteral("Scheda")).trimmed());
        }
        const QList<store::DbRow> versions = store::RiskCardLibrary::versions(db_, linked_);
        for (int i = 0; i < versions.size(); ++i) {
            const qint64 id = versions.at(i).integer(QStringLiteral("ID"));
            QStringList state;
            // Versions are numbered in the order versions() returns them and the last one is
            // labelled "attuale"; a row can carry both labels, joined by ", ".
            if (i == versions.size() - 1) {
                state.append(QStringLiteral("attuale"));
            }
            if (id == linked_) {
                state.append(QStringLiteral("in uso in questo POS"));
                linkedRow = i;
            }
            // posCount() runs once per version.
            rows.append(
                versionRow(i + 1, id, store::RiskCardLibrary::posCount(db_, id), state.join(QStringLiteral(", "))));
        }
    } catch (const store::DatabaseError& error) {
        util::Seams::prompts().error(posui::title(), error.message());
    }
    versions_->setRows(rows);
    if (!rows.isEmpty()) {
        versions_->setCurrentIndex(versions_->model()->index(linkedRow, 0));
        // The explicit call keeps the preview and chosen_ on the linked row even when setting the
        // current index emits no row change.
        choose(linkedRow);
    }
}

void CardVersionDialog::choose(int row) {
    const QList<store::DbRow>& rows = versions_->rows();
    // An out-of-range row leaves chosen_ and the preview as they were.
    if (row < 0 || row >= rows.size()) {
        return;
    }
    // chosen_ changes before the text is read, so a failed read still changes the chosen id while
    // the preview keeps the earlier text.
    chosen_ = rows.at(row).integer(QStringLiteral("id"));
    try {
        preview_->setHtml(previewHtml(store::RiskCardLibrary::content(db_, chosen_)));
    } catch (const store::DatabaseError& error) {
        util::Seams::prompts().error(posui::title(), error.message());
    }
}

// Every piece of text is HTML-escaped; sections without entries are left out, and the
// supplementary text appears, as one paragraph, only when it is not blank once trimmed.
QString CardVersionDialog::previewHtml(const store::CardContent& content) {
    QString html = QStringLiteral("<h3>%1</h3>").arg(content.title.toHtmlEscaped());
    for (const QString& key : store::RiskCardLibrary::sectionKeys()) {
        const QStringList entries = content.entries(key);
        if (entries.isEmpty()) {
            continue;
        }
        html += QStringLiteral("<p><b>%1</b></p><ul>").arg(store::RiskCardLibrary::sectionTitle(key).toHtmlEscaped());
        for (const QString& entry : entries) {
            html += QStringLiteral("<li>%1</li>").arg(entry.toHtmlEscaped());
        }
        html += QStringLiteral("</ul>");
    }
    if (!content.integrative.trimmed().isEmpty()) {
        html +=
            QStringLiteral("<p><b>%1</b></p><p>%2</p>")
                .arg(store::RiskCardLibrary::integrativeTitle().toHtmlEscaped(), content.integrative.toHtmlEscaped());
    }
    return html;
}

}  // namespace pos
