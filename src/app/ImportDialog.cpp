/*
 * Imports one registry's rows. loadCsv or loadDatabase turns a source into ImportRow values, and
 * RegistryImport::plan marks each row as new, duplicate or rejected. The dialog shows the column
 * mapping and a preview, and importRows writes the result. rows_, plan_, table_, fromCsv_ and
 * report_ are the shared state. Every read, check and write goes through runJob on BackgroundWork,
 * and its work lambdas fill only locals. The members are replaced afterwards on the window thread,
 * so a failed or cancelled job leaves the previous source on screen. Changing a mapping box
 * re-runs the check through replan.
 */
#include "app/ImportDialog.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/BackgroundWork.h"
#include "app/ImportPreviewModel.h"
#include "store/ArchiveKey.h"
#include "store/DataStore.h"
#include "store/Database.h"
#include "store/DatabaseError.h"
#include "util/AppPaths.h"
#include "util/Seams.h"
#include "util/TextBytes.h"
#include "util/widgets/DialogParts.h"

namespace app {

namespace {

// The first entry of every mapping box. It carries no registry column as its data, and a box whose
// guessed column is not among the profile's fields falls back to it.
const QString kNotImported = QStringLiteral("(non importare)");
// How many report lines are shown after the first one in the final message. For example, a 40-line
// report keeps its first 31 lines and adds "altre 9".
constexpr int kReportLines = 30;

// A read-only grid with one column per heading, no rows yet and no row numbers. Its last column
// stretches to the width.
QTableWidget* table(QWidget* parent, const QString& objectName, const QStringList& headings) {
    auto* grid = new QTableWidget(0, int(headings.size()), parent);
    grid->setObjectName(objectName);
    grid->setHorizontalHeaderLabels(headings);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

}  // namespace

// The widgets are laid out in reading order: source buttons, source line, mapping, preview,
// summary, then the skip/update choice. Import starts disabled, and showPlan enables it once a
// plan has rows to add or already present. The background work's percent is passed on as the
// dialog's own progressed signal.
ImportDialog::ImportDialog(const store::ImportProfile& profile, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      profile_(profile),
      source_(new QLabel(QStringLiteral("Scegliere da dove importare."), this)),
      mapping_(table(this, QStringLiteral("colonne"),
                     {QStringLiteral("Colonna del file"), QStringLiteral("Va in"), QStringLiteral("Primo valore")})),
      preview_(new QTableView(this)),
      previewRows_(new ImportPreviewModel(this)),
      summary_(new QLabel(this)),
      skip_(new QRadioButton(QStringLiteral("Salta le righe già presenti"), this)),
      update_(new QRadioButton(QStringLiteral("Aggiorna le righe già presenti con i dati importati"), this)),
      import_(util::dialogButton(this, QStringLiteral("Importa"), QStringLiteral("importa"))),
      work_(new BackgroundWork(this, QStringLiteral("Importa %1").arg(profile.caption))) {
    setObjectName(QStringLiteral("Importazione"));
    setWindowTitle(QStringLiteral("Importa %1").arg(profile.caption));
    auto* layout = new QVBoxLayout(this);
    auto* fromDatabase =
        util::dialogButton(this, QStringLiteral("Da un altro archivio di Vellaro..."), QStringLiteral("daArchivio"));
    auto* fromCsv = util::dialogButton(this, QStringLiteral("Da un file CSV..."), QStringLiteral("daCsv"));
    auto* sources = new QHBoxLayout;
    sources->addWidget(fromDatabase);
    sources->addWidget(fromCsv);
    sources->addStretch(1);
    layout->addLayout(sources);
    source_->setObjectName(QStringLiteral("origine"));
    source_->setWordWrap(true);
    layout->addWidget(source_);
    layout->addWidget(util::fieldCaption(QStringLiteral("Colonne del file CSV"), mapping_, this));
    mapping_->setMaximumHeight(170);
    layout->addWidget(mapping_);
    preview_->setObjectName(QStringLiteral("anteprima"));
    preview_->setModel(previewRows_);
    preview_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    preview_->verticalHeader()->hide();
    preview_->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(util::fieldCaption(QStringLiteral("Anteprima"), preview_, this));
    layout->addWidget(preview_, 1);
    summary_->setObjectName(QStringLiteral("riepilogo"));
    summary_->setWordWrap(true);
    layout->addWidget(summary_);
    skip_->setObjectName(QStringLiteral("salta"));
    update_->setObjectName(QStringLiteral("aggiorna"));
    // Skip is the default, so rows already present stay as they are unless the user picks update.
    skip_->setChecked(true);
    layout->addWidget(skip_);
    layout->addWidget(update_);
    auto* close = util::dialogButton(this, QStringLiteral("Chiudi"), QStringLiteral("chiudi"));
    layout->addLayout(util::buttonRow({import_, close}));
    import_->setEnabled(false);
    connect(fromDatabase, &QPushButton::clicked, this, &ImportDialog::chooseDatabase);
    connect(fromCsv, &QPushButton::clicked, this, &ImportDialog::chooseCsv);
    connect(import_, &QPushButton::clicked, this, &ImportDialog::importRows);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(work_, &BackgroundWork::progressed, this, &ImportDialog::progressed);
    resize(760, 620);
}

// The job's connection goes with the dialog, on the window thread, once no job runs.
ImportDialog::~ImportDialog() = default;

// The first call comes from inside a job's work, so the connection is opened there. Later jobs
// reuse it until the dialog is destroyed.
store::Database& ImportDialog::connection() {
    if (!connection_) {
        connection_ = store::DataStore::openWorkConnection();
    }
    return *connection_;
}

// A Failed outcome is reported here as `failed` followed by the failure's own message. A Cancelled
// outcome is left to the caller. A caller passing an empty `failed` gets the bare message.
BackgroundWork::Outcome ImportDialog::runJob(const QString& label, const BackgroundWork::Work& work,
                                             const QString& failed) {
    const BackgroundWork::Result result = work_->exec(label, work);
    if (result.outcome == BackgroundWork::Outcome::Failed) {
        util::Seams::prompts().error(windowTitle(), failed + result.failure->message());
    }
    return result.outcome;
}

// Rescales the plan's own done/total count into the range from..100, multiplying before dividing.
// For example, from 50 and 3 of 6 rows checked gives 50 + 50*3/6 = 75 percent.
QList<store::PlannedRow> ImportDialog::planOf(const QList<store::ImportRow>& rows,
                                              const BackgroundWork::Progress& progress, int from) {
    return store::RegistryImport(connection(), profile_).plan(rows, [&progress, from](int done, int total) {
        progress(from + (100 - from) * done / total);
    });
}

void ImportDialog::chooseCsv() {
    const QString path =
        util::Seams::files().openFile(windowTitle(), QDir::homePath(), QStringLiteral("File CSV (*.csv *.txt)"));
    // An empty path means the file chooser was cancelled, and nothing changes.
    if (!path.isEmpty()) {
        loadCsv(path);
    }
}

void ImportDialog::chooseDatabase() {
    const QString path = util::Seams::files().openFile(windowTitle(), QDir::homePath(),
                                                       QStringLiteral("Archivio di Vellaro (dblavori.qmt *.qmt)"));
    if (!path.isEmpty()) {
        loadDatabase(path);
    }
}

// Reading reports 0 to 50 percent and checking reports 50 to 100. The members are replaced only
// when the job ended Done and left no error message.
bool ImportDialog::loadCsv(const QString& path) {
    const QString name = QDir::toNativeSeparators(path);
    store::ImportSource::Table read;
    QStringList guessed;
    QList<store::ImportRow> rows;
    QList<store::PlannedRow> plan;
    QString error;
    const BackgroundWork::Outcome outcome = runJob(
        QStringLiteral("Lettura del file CSV in corso..."),
        [&](const BackgroundWork::Progress& progress) {
            QFile file(path);
            // A file that cannot be opened is not a job failure. Its message goes into `error` and
            // is shown after the job, in the same wording as the failure prefix.
            if (!file.open(QIODevice::ReadOnly)) {
                error = QStringLiteral("Il file «%1» non è stato importato: %2.")
                            .arg(name, util::TextBytes::whyUnreadable(path));
                return;
            }
            const QByteArray bytes = file.readAll();
            // An empty file reports 50 at once rather than dividing by its size. Otherwise, 300 of
            // 1200 bytes read gives 12 percent.
            const auto reading = [&progress](qsizetype at, qsizetype size) {
                progress(size > 0 ? int(at * 50 / size) : 50);
            };
            // A false return ends the work, and whatever readCsv put into `error` is shown once
            // the job is over.
            if (!store::ImportSource::readCsv(bytes, name, &read, &error, reading)) {
                return;
            }
            // The guessed mapping builds the first rows and presets the mapping boxes. Later
            // changes rebuild the rows in replan.
            guessed = store::ImportSource::guessMapping(read, profile_);
            rows = store::ImportSource::rowsOf(read, guessed);
            plan = planOf(rows, progress, 50);
        },
        QStringLiteral("Il file «%1» non è stato importato: ").arg(name));
    if (outcome != BackgroundWork::Outcome::Done) {
        return false;
    }
    if (!error.isEmpty()) {
        util::Seams::prompts().error(windowTitle(), error);
        return false;
    }
    table_ = std::move(read);
    rows_ = std::move(rows);
    plan_ = std::move(plan);
    fromCsv_ = true;
    // The report of an earlier import belongs to the previous source and is dropped.
    report_ = {};
    source_->setText(QStringLiteral("File CSV «%1» (%2, separatore «%3», %4 righe).")
                         .arg(name, table_.encoding, table_.separator)
                         .arg(table_.records.size()));
    showMapping(guessed);
    showPlan();
    return true;
}

bool ImportDialog::loadDatabase(const QString& path) {
    // Paths are compared in canonical form, so a link or a relative path to the archive in use is
    // also refused.
    if (QFileInfo(path).canonicalFilePath() ==
        QFileInfo(store::DataStore::workPath(util::AppPaths::dataRoot())).canonicalFilePath()) {
        util::Seams::prompts().warning(windowTitle(),
                                       QStringLiteral("Attenzione! Il file scelto è l'archivio in uso: scegliere "
                                                      "l'archivio dell'altra installazione."));
        return false;
    }
    const store::ArchiveKey::Result current = store::ArchiveKey::current();
    QList<store::ImportRow> rows;
    QList<store::PlannedRow> plan;
    bool wrongPassword = false;
    // Each call resets wrongPassword and returns false only when the job failed or was cancelled.
    // A wrong password still returns true, with wrongPassword set.
    const auto read = [&](const QString& password) {
        wrongPassword = false;
        const BackgroundWork::Outcome outcome = runJob(
            QStringLiteral("Lettura dell'archivio in corso..."),
            [&](const BackgroundWork::Progress& progress) {
                try {
                    rows = store::ImportSource::rowsOfDatabase(path, password, profile_);
                } catch (const store::DatabaseError& e) {
                    if (e.reason() != store::DatabaseError::Reason::WrongPassword) {
                        // Only a wrong password is handled here. Any other database error makes
                        // the job fail, and runJob reports it with no prefix.
                        throw;
                    }
                    wrongPassword = true;
                    return;
                }
                // Reading the archive counts as the first 30 percent, and checking fills 30 to
                // 100.
                progress(30);
                plan = planOf(rows, progress, 30);
            },
            QString());
        return outcome == BackgroundWork::Outcome::Done;
    };
    if (!read(current.password)) {
        return false;
    }
    if (wrongPassword) {
        const auto typed = util::Seams::prompts().password(
            windowTitle(), QStringLiteral("L'archivio è protetto da una password diversa da quella in uso.\n"
                                          "Scrivere la password dell'altra installazione (o la chiave di "
                                          "ripristino del suo foglio di ripristino):"));
        // The typed text goes through keyOfOtherArchive before the second try. A cancelled prompt
        // ends without a message.
        if (!typed || !read(store::ArchiveKey::keyOfOtherArchive(path, *typed))) {
            return false;
        }
        // A second wrong password ends the attempt with an error; the user is asked only once.
        if (wrongPassword) {
            util::Seams::prompts().error(
                windowTitle(), QStringLiteral("La password non apre l'archivio «%1», oppure il file non è un archivio "
                                              "di Vellaro. Nulla è stato importato.")
                                   .arg(QDir::toNativeSeparators(path)));
            return false;
        }
    }
    rows_ = std::move(rows);
    plan_ = std::move(plan);
    fromCsv_ = false;
    // A database source has no CSV columns, so the table is emptied and showMapping then clears
    // and disables the mapping grid.
    table_ = {};
    report_ = {};
    source_->setText(
        QStringLiteral("Archivio di Vellaro «%1» (%2 righe).").arg(QDir::toNativeSeparators(path)).arg(rows_.size()));
    showMapping({});
    showPlan();
    return true;
}

QComboBox* ImportDialog::mappingBox(int heading) const {
    // The combo box in column 1 of row `heading`, or null when that cell holds none.
    return qobject_cast<QComboBox*>(mapping_->cellWidget(heading, 1));
}

// Rebuilds the grid from scratch for every CSV load. Each box lists the profile's fields with
// their column as data, and the guess is found by that data. findData gives -1 for a missing or
// unknown guess, and qMax turns it into the "non importare" entry.
void ImportDialog::showMapping(const QStringList& guessed) {
    mapping_->setRowCount(0);
    mapping_->setEnabled(fromCsv_);
    if (!fromCsv_) {
        return;
    }
    // The "first value" column comes from the first record without a refusal, cut to 80
    // characters. If every record was refused, the column stays empty.
    const auto first = std::find_if(table_.records.cbegin(), table_.records.cend(),
                                    [](const auto& record) { return record.refusal.isEmpty(); });
    mapping_->setRowCount(int(table_.headings.size()));
    for (int i = 0; i < table_.headings.size(); ++i) {
        mapping_->setItem(i, 0, new QTableWidgetItem(table_.headings.at(i)));
        auto* box = new QComboBox(mapping_);
        box->setObjectName(QStringLiteral("colonna%1").arg(i));
        box->setAccessibleName(QStringLiteral("Colonna di destinazione di %1").arg(table_.headings.at(i)));
        box->addItem(kNotImported, QString());
        for (const store::ImportField& field : profile_.fields) {
            box->addItem(field.caption, field.column);
        }
        box->setCurrentIndex(qMax(0, box->findData(guessed.value(i))));
        // Connected after the guess is set, so presetting the boxes does not trigger one recheck
        // per column.
        connect(box, &QComboBox::currentIndexChanged, this, &ImportDialog::replan);
        mapping_->setCellWidget(i, 1, box);
        mapping_->setItem(
            i, 2, new QTableWidgetItem(first == table_.records.cend() ? QString() : first->fields.value(i).left(80)));
    }
    mapping_->resizeColumnsToContents();
}

// For a CSV source, the rows are rebuilt from table_ with the boxes' current columns. For a
// database source, rows_ is checked again as it is.
void ImportDialog::replan() {
    QStringList mapping;
    for (int i = 0; fromCsv_ && i < table_.headings.size(); ++i) {
        mapping << mappingBox(i)->currentData().toString();
    }
    QList<store::ImportRow> rows = rows_;
    QList<store::PlannedRow> plan;
    const BackgroundWork::Outcome outcome = runJob(
        QStringLiteral("Controllo delle righe in corso..."),
        [&](const BackgroundWork::Progress& progress) {
            if (fromCsv_) {
                rows = store::ImportSource::rowsOf(table_, mapping);
            }
            plan = planOf(rows, progress, 0);
        },
        QString());
    const bool done = outcome == BackgroundWork::Outcome::Done;
    rows_ = std::move(rows);
    // An interrupted check keeps no plan. The counts are then zero, showPlan disables Import, and
    // the summary asks for a new choice.
    plan_ = done ? std::move(plan) : QList<store::PlannedRow>();
    report_ = {};
    showPlan();
    if (!done) {
        summary_->setText(
            QStringLiteral("Controllo delle righe interrotto: scegliere di nuovo le colonne per rifarlo."));
    }
}

// Counts the plan by status for the summary and the Import button. For example, 0 new, 0 present
// and 3 rejected leaves Import disabled, while 0 new and 2 present enables it because those rows
// can be skipped or updated.
void ImportDialog::showPlan() {
    int added = 0;
    int duplicates = 0;
    int rejected = 0;
    for (const store::PlannedRow& row : std::as_const(plan_)) {
        added += row.status == store::PlannedRow::Status::New ? 1 : 0;
        duplicates += row.status == store::PlannedRow::Status::Duplicate ? 1 : 0;
        rejected += row.status == store::PlannedRow::Status::Rejected ? 1 : 0;
    }
    previewRows_->setPlan(plan_);
    summary_->setText(
        QStringLiteral("Da aggiungere: %1. Già presenti: %2. Scartate: %3.").arg(added).arg(duplicates).arg(rejected));
    import_->setEnabled(added + duplicates > 0);
}

bool ImportDialog::importRows() {
    const auto duplicates =
        update_->isChecked() ? store::RegistryImport::Duplicates::Update : store::RegistryImport::Duplicates::Skip;
    store::ImportReport report;
    // The job works on a copy of the plan taken before it starts.
    const QList<store::PlannedRow> plan = plan_;
    // All or nothing: a cancel unwinds the work before its transaction commits.
    const BackgroundWork::Outcome outcome = runJob(
        QStringLiteral("Importazione in corso..."),
        [this, &plan, duplicates, &report](const BackgroundWork::Progress& progress) {
            report =
                store::RegistryImport(connection(), profile_).apply(plan, duplicates, [&progress](int at, int total) {
                    // Percent of plan rows written. For example, 25 of 200 gives 12.
                    progress(at * 100 / total);
                });
        },
        QStringLiteral("Importazione non riuscita, nulla è stato scritto: "));
    if (outcome == BackgroundWork::Outcome::Cancelled) {
        summary_->setText(QStringLiteral("Importazione annullata: nulla è stato scritto."));
    }
    // After a cancel or a failure, the plan stays and Import stays enabled, so the same rows can
    // be tried again.
    if (outcome != BackgroundWork::Outcome::Done) {
        return false;
    }
    report_ = report;
    // Disabled so the same plan is not applied twice. A new load or a mapping change makes a new
    // plan.
    import_->setEnabled(false);
    summary_->setText(QStringLiteral("Importazione completata: ") + report.text().section(u'\n', 0, 0));
    QStringList lines = report.text().split(u'\n');
    // Keeps the report's first line plus kReportLines lines and counts the rest.
    if (lines.size() > kReportLines + 1) {
        const qsizetype more = lines.size() - kReportLines - 1;
        lines = lines.mid(0, kReportLines + 1);
        lines << QStringLiteral("... e altre %1 righe scartate (elencate nell'anteprima).").arg(more);
    }
    util::Seams::prompts().information(windowTitle(), QStringLiteral("Importazione completata.\n") + lines.join(u'\n'));
    return true;
}

}  // namespace app
