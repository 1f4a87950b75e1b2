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
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/BackgroundWork.h"
#include "store/ArchiveKey.h"
#include "store/DataStore.h"
#include "store/DatabaseError.h"
#include "util/AppPaths.h"
#include "util/Seams.h"
#include "util/widgets/DialogParts.h"

namespace app {

namespace {

const QString kNotImported = QStringLiteral("(non importare)");
constexpr int kReportLines = 30;

QTableWidget* table(QWidget* parent, const QString& objectName, const QStringList& headings) {
    auto* grid = new QTableWidget(0, int(headings.size()), parent);
    grid->setObjectName(objectName);
    grid->setHorizontalHeaderLabels(headings);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

QString statusText(store::PlannedRow::Status status) {
    switch (status) {
        case store::PlannedRow::Status::New:
            return QStringLiteral("da aggiungere");
        case store::PlannedRow::Status::Duplicate:
            return QStringLiteral("già presente");
        case store::PlannedRow::Status::Rejected:
            break;
    }
    return QStringLiteral("scartata");
}

}  // namespace

ImportDialog::ImportDialog(const store::ImportProfile& profile, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      profile_(profile),
      source_(new QLabel(QStringLiteral("Scegliere da dove importare."), this)),
      mapping_(table(this, QStringLiteral("colonne"),
                     {QStringLiteral("Colonna del file"), QStringLiteral("Va in"), QStringLiteral("Primo valore")})),
      preview_(
          table(this, QStringLiteral("anteprima"),
                {QStringLiteral("Riga"), QStringLiteral("Esito"), QStringLiteral("Dati"), QStringLiteral("Note")})),
      summary_(new QLabel(this)),
      skip_(new QRadioButton(QStringLiteral("Salta le righe già presenti"), this)),
      update_(new QRadioButton(QStringLiteral("Aggiorna le righe già presenti con i dati importati"), this)),
      import_(util::dialogButton(this, QStringLiteral("Importa"), QStringLiteral("importa"))) {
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
    layout->addWidget(util::fieldCaption(QStringLiteral("Anteprima"), preview_, this));
    layout->addWidget(preview_, 1);
    summary_->setObjectName(QStringLiteral("riepilogo"));
    summary_->setWordWrap(true);
    layout->addWidget(summary_);
    skip_->setObjectName(QStringLiteral("salta"));
    update_->setObjectName(QStringLiteral("aggiorna"));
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
    resize(760, 620);
}

void ImportDialog::chooseCsv() {
    const QString path =
        util::Seams::files().openFile(windowTitle(), QDir::homePath(), QStringLiteral("File CSV (*.csv *.txt)"));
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

bool ImportDialog::loadCsv(const QString& path) {
    QFile file(path);
    store::ImportSource::Table read;
    QString error;
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
    } else {
        store::ImportSource::readCsv(file.readAll(), &read, &error);
    }
    if (!error.isEmpty()) {
        util::Seams::prompts().error(
            windowTitle(),
            QStringLiteral("Il file «%1» non è stato importato: %2.").arg(QDir::toNativeSeparators(path), error));
        return false;
    }
    table_ = read;
    fromCsv_ = true;
    source_->setText(QStringLiteral("File CSV «%1» (%2, separatore «%3», %4 righe).")
                         .arg(QDir::toNativeSeparators(path), table_.encoding, table_.separator)
                         .arg(table_.records.size()));
    showMapping();
    replan();
    return true;
}

bool ImportDialog::loadDatabase(const QString& path) {
    if (QFileInfo(path).canonicalFilePath() ==
        QFileInfo(store::DataStore::workPath(util::AppPaths::dataRoot())).canonicalFilePath()) {
        util::Seams::prompts().warning(windowTitle(),
                                       QStringLiteral("Attenzione! Il file scelto è l'archivio in uso: scegliere "
                                                      "l'archivio dell'altra installazione."));
        return false;
    }
    const store::ArchiveKey::Result current = store::ArchiveKey::current();
    QList<store::ImportRow> rows;
    try {
        try {
            rows = store::ImportSource::rowsOfDatabase(path, current.password, profile_);
        } catch (const store::DatabaseError& e) {
            if (e.reason() != store::DatabaseError::Reason::WrongPassword) {
                throw;
            }
            const auto typed = util::Seams::prompts().password(
                windowTitle(), QStringLiteral("L'archivio è protetto da una password diversa da quella in uso.\n"
                                              "Scrivere la password dell'altra installazione (o la chiave di "
                                              "ripristino del suo foglio di ripristino):"));
            if (!typed) {
                return false;
            }
            rows =
                store::ImportSource::rowsOfDatabase(path, store::ArchiveKey::keyOfOtherArchive(path, *typed), profile_);
        }
    } catch (const store::DatabaseError& e) {
        util::Seams::prompts().error(windowTitle(), e.message());
        return false;
    }
    rows_ = rows;
    fromCsv_ = false;
    table_ = {};
    source_->setText(
        QStringLiteral("Archivio di Vellaro «%1» (%2 righe).").arg(QDir::toNativeSeparators(path)).arg(rows_.size()));
    showMapping();
    replan();
    return true;
}

QComboBox* ImportDialog::mappingBox(int heading) const {
    return qobject_cast<QComboBox*>(mapping_->cellWidget(heading, 1));
}

void ImportDialog::showMapping() {
    mapping_->setRowCount(0);
    mapping_->setEnabled(fromCsv_);
    if (!fromCsv_) {
        return;
    }
    const QStringList guessed = store::ImportSource::guessMapping(table_, profile_);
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
        box->setCurrentIndex(qMax(0, box->findData(guessed.at(i))));
        connect(box, &QComboBox::currentIndexChanged, this, &ImportDialog::replan);
        mapping_->setCellWidget(i, 1, box);
        const auto first = std::find_if(table_.records.cbegin(), table_.records.cend(),
                                        [](const auto& record) { return record.refusal.isEmpty(); });
        mapping_->setItem(
            i, 2, new QTableWidgetItem(first == table_.records.cend() ? QString() : first->fields.value(i).left(80)));
    }
    mapping_->resizeColumnsToContents();
}

void ImportDialog::replan() {
    if (fromCsv_) {
        QStringList mapping;
        for (int i = 0; i < table_.headings.size(); ++i) {
            mapping << mappingBox(i)->currentData().toString();
        }
        rows_ = store::ImportSource::rowsOf(table_, mapping);
    }
    try {
        plan_ = store::RegistryImport(store::DataStore::work(), profile_).plan(rows_);
    } catch (const store::DatabaseError& e) {
        util::Seams::prompts().error(windowTitle(), e.message());
        plan_.clear();
    }
    report_ = {};
    showPlan();
}

void ImportDialog::showPlan() {
    int added = 0;
    int duplicates = 0;
    int rejected = 0;
    preview_->setRowCount(int(plan_.size()));
    for (int i = 0; i < plan_.size(); ++i) {
        const store::PlannedRow& row = plan_.at(i);
        added += row.status == store::PlannedRow::Status::New ? 1 : 0;
        duplicates += row.status == store::PlannedRow::Status::Duplicate ? 1 : 0;
        rejected += row.status == store::PlannedRow::Status::Rejected ? 1 : 0;
        preview_->setItem(i, 0, new QTableWidgetItem(QString::number(row.line)));
        preview_->setItem(i, 1, new QTableWidgetItem(statusText(row.status)));
        preview_->setItem(i, 2, new QTableWidgetItem(row.label.left(120)));
        preview_->setItem(i, 3, new QTableWidgetItem(row.reason));
    }
    summary_->setText(
        QStringLiteral("Da aggiungere: %1. Già presenti: %2. Scartate: %3.").arg(added).arg(duplicates).arg(rejected));
    import_->setEnabled(added + duplicates > 0);
}

bool ImportDialog::importRows() {
    const auto duplicates =
        update_->isChecked() ? store::RegistryImport::Duplicates::Update : store::RegistryImport::Duplicates::Skip;
    store::ImportReport report;
    const QList<store::PlannedRow> plan = plan_;
    const auto failure = BackgroundWork::run(
        this, windowTitle(), QStringLiteral("Importazione in corso..."),
        [this, &plan, duplicates, &report](const BackgroundWork::Progress& progress) {
            report = store::RegistryImport(store::DataStore::work(), profile_)
                         .apply(plan, duplicates, [&progress](int done, int total) { progress(done * 100 / total); });
        });
    if (failure) {
        util::Seams::prompts().error(
            windowTitle(),
            QStringLiteral("Importazione non riuscita, nulla è stato scritto: %1").arg(failure->message()));
        return false;
    }
    report_ = report;
    import_->setEnabled(false);
    summary_->setText(QStringLiteral("Importazione completata: ") + report.text().section(u'\n', 0, 0));
    QStringList lines = report.text().split(u'\n');
    if (lines.size() > kReportLines + 1) {
        const qsizetype more = lines.size() - kReportLines - 1;
        lines = lines.mid(0, kReportLines + 1);
        lines << QStringLiteral("... e altre %1 righe scartate (elencate nell'anteprima).").arg(more);
    }
    util::Seams::prompts().information(windowTitle(), QStringLiteral("Importazione completata.\n") + lines.join(u'\n'));
    return true;
}

}  // namespace app
