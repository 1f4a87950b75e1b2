/*
 * Builds the shipped work and lookup databases and copies the help texts. For each database,
 * buildDatabase creates a file beside the target, runs the schema script, loads every CSV of the
 * rows folder into the table named after the file, applies the upgrade steps, vacuums, switches to
 * write-ahead logging and only then renames the file over the target. Failures are thrown; one
 * thrown before the rename leaves the old target untouched.
 */
#include "SeedBuilder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

#include "store/Database.h"
#include "store/SchemaUpgrade.h"
#include "store/Transaction.h"
#include "util/CsvReader.h"

namespace {

// Throws instead of returning an error so loadCsv and buildDatabase read files without checking
// each result.
QByteArray readAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error(("cannot read " + path).toStdString());
    }
    return file.readAll();
}

// Wraps a name in double quotes, doubling any quote inside: my"t becomes "my""t".
QString quotedIdentifier(const QString& name) {
    QString escaped = name;
    escaped.replace(u'"', QStringLiteral("\"\""));
    return u'"' + escaped + u'"';
}

void loadCsv(store::Database& db, const QString& csvPath) {
    QList<util::CsvReader::Record> records;
    QString error;
    if (!util::CsvReader::parse(readAll(csvPath), &records, &error)) {
        throw std::runtime_error((csvPath + ": " + error).toStdString());
    }
    // An empty file names no columns and inserts nothing.
    if (records.isEmpty()) {
        return;
    }
    // The table is the file name without its last extension: items.csv fills table items.
    const QString table = QFileInfo(csvPath).completeBaseName();
    QStringList columns;
    QStringList marks;
    // The first record is the header; its trimmed names become the quoted column list, with one ?
    // mark each.
    for (const QString& name : std::as_const(records.first().fields)) {
        columns << quotedIdentifier(name.trimmed());
        marks << QStringLiteral("?");
    }
    // The seed builder is the one place that writes a table named by a file: the name comes
    // from the project's own data folder, never from a user.
    const QByteArray sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(quotedIdentifier(table), columns.join(u','), marks.join(u','))
                               .toUtf8();
    // All rows of one file go in one transaction, and commit is reached only after every row is
    // inserted; a row whose field count differs from the header's throws first.
    store::Transaction transaction(db);
    for (qsizetype r = 1; r < records.size(); ++r) {
        const util::CsvReader::Record& record = records.at(r);
        if (record.size() != columns.size()) {
            throw std::runtime_error(QStringLiteral("%1: line %2 has %3 fields, the header %4")
                                         .arg(csvPath)
                                         .arg(record.line)
                                         .arg(record.size())
                                         .arg(columns.size())
                                         .toStdString());
        }
        db.execute(sql.constData(), record.values());
    }
    transaction.commit();
}

}  // namespace

SeedBuilder::SeedBuilder(QString dataFolder, QString password)
    : data_(std::move(dataFolder)), password_(std::move(password)) {}

void SeedBuilder::build(const QString& outFolder) const {
    const QDir out(outFolder);
    out.mkpath(QStringLiteral("dbase"));
    buildDatabase(out.filePath(QStringLiteral("dbase/dblavori.qmt")), QStringLiteral("schema/work.sql"),
                  QStringLiteral("catalogues"), QStringLiteral("schema/upgrades/work"));
    buildDatabase(out.filePath(QStringLiteral("dbase/capbanca.qmt")), QStringLiteral("schema/lookup.sql"),
                  QStringLiteral("lookup"), QStringLiteral("schema/upgrades/lookup"));
    copyHelpTexts(outFolder);
}

void SeedBuilder::buildDatabase(const QString& target, const QString& schemaFile, const QString& rowsFolder,
                                const QString& stepsFolder) const {
    const QDir data(data_);
    // Build beside the target and move it in place only when complete.
    const QString partial = target + QStringLiteral(".partial");
    // A partial file left by an earlier failed run is removed so the database is created afresh.
    QFile::remove(partial);
    {
        auto db = store::Database::open(partial, password_, store::Database::OpenMode::Create);
        db->executeScript(QString::fromUtf8(readAll(data.filePath(schemaFile))));
        const QDir rows(data.filePath(rowsFolder));
        // Files load in name order, so every build runs the same inserts in the same order.
        const QStringList files = rows.entryList({QStringLiteral("*.csv")}, QDir::Files, QDir::Name);
        for (const QString& file : files) {
            loadCsv(*db, rows.filePath(file));
        }
        // Version 1 with its rows, as released; then the same steps that upgrade the users' files.
        store::SchemaUpgrade(data.filePath(stepsFolder)).applySteps(*db);
        db->executeScript(QStringLiteral("VACUUM"));
        if (!db->useWriteAheadLog()) {
            throw std::runtime_error(("cannot put " + partial + " in write-ahead-log mode").toStdString());
        }
    }
    // The inner block ends the database object's life before the file is moved; QFile::rename does
    // not overwrite, hence the old target is removed first.
    QFile::remove(target);
    if (!QFile::rename(partial, target)) {
        throw std::runtime_error(("cannot write " + target).toStdString());
    }
}

void SeedBuilder::copyHelpTexts(const QString& outFolder) const {
    const QDir help(QDir(data_).filePath(QStringLiteral("help")));
    const QDir testi(QDir(outFolder).filePath(QStringLiteral("Testi")));
    testi.mkpath(QStringLiteral("."));
    for (const QString& file : help.entryList({QStringLiteral("*.rtf")}, QDir::Files)) {
        // QFile::copy does not overwrite an existing file, so an earlier copy is removed first;
        // only .rtf files are copied.
        QFile::remove(testi.filePath(file));
        if (!QFile::copy(help.filePath(file), testi.filePath(file))) {
            throw std::runtime_error(("cannot copy " + file).toStdString());
        }
    }
}
