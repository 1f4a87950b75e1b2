/*
 * Fills an empty work database with the demonstration data inside one transaction. load() refuses
 * when ANAAZIENDE already has a row. Otherwise it runs the bundled anagrafiche.sql, reads the
 * first firm and its safety fields, and makes one POS per row of pos.csv through WorkCodeNumbering
 * and PosRecord, as the POS window would. Each new POS is paired with its row's n in a temporary
 * list before pos.sql runs, and that list is emptied again before the commit.
 */
#include "store/DemoData.h"

#include <QFile>

#include "store/Database.h"
#include "store/PosRecord.h"
#include "store/Transaction.h"
#include "store/WorkCodeNumbering.h"
#include "util/CsvReader.h"

namespace store {

namespace {

const char* const kFirmCount = "SELECT count(*) FROM ANAAZIENDE";
const char* const kDemoFirm = "SELECT RAG_SOCIALE, COD_LAVORI FROM ANAAZIENDE ORDER BY COD_AZIENDA LIMIT 1";
const char* const kClientCode = "SELECT COD_CLI FROM ANACLIENTI WHERE RAG_SOCIALE = ?";
// Temporary, so the pairs of n and idpos stay out of the work file; IF NOT EXISTS lets a second
// load on the same connection reuse the table.
const char* const kMakeList = "CREATE TEMP TABLE IF NOT EXISTS demo_pos (n INTEGER, idpos INTEGER)";
// Emptied before the rows are added, so pairs left by an earlier load on the same connection
// cannot mix with this load's.
const char* const kEmptyList = "DELETE FROM temp.demo_pos";
const char* const kListPos = "INSERT INTO temp.demo_pos (n, idpos) VALUES (?, ?)";

// A missing resource throws before load() reaches its commit, naming the path in the message.
QString resourceText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw DatabaseError(QStringLiteral("Dati dimostrativi mancanti: %1").arg(path));
    }
    return QString::fromUtf8(file.readAll());
}

// The rows of pos.csv, by their heading's names.
QList<QHash<QString, QString>> posRows() {
    QList<util::CsvReader::Record> records;
    QString error;
    if (!util::CsvReader::parse(resourceText(QStringLiteral(":/demo/pos.csv")).toUtf8(), &records, &error)) {
        throw DatabaseError(QStringLiteral("Dati dimostrativi non validi: %1").arg(error));
    }
    QList<QHash<QString, QString>> rows;
    // The first record is the heading, and each later record becomes a map from heading names to
    // its fields. A record shorter than the heading gets empty text for the missing columns, and a
    // file with only the heading gives no rows.
    for (qsizetype i = 1; i < records.size(); ++i) {
        QHash<QString, QString> row;
        for (qsizetype c = 0; c < records.first().size(); ++c) {
            row.insert(records.first().fields.at(c), records.at(i).fields.value(c));
        }
        rows.append(row);
    }
    return rows;
}

}  // namespace

const QString DemoData::kRefusal = QStringLiteral(
    "Attenzione! I dati dimostrativi si caricano solo in un archivio ancora vuoto: è già presente un'azienda.");

// True as soon as ANAAZIENDE has any row.
bool DemoData::hasFirm(Database& db) {
    return db.scalar(kFirmCount).toLongLong() > 0;
}

DemoData::Result DemoData::load(Database& db, const QDate& today) {
    // Opened before the check, so the check and every write below share one transaction; a throw
    // anywhere below leaves it uncommitted.
    Transaction transaction(db);
    if (hasFirm(db)) {
        // An empty Result, whose loaded() is false; no script has run.
        return {};
    }
    db.executeScript(resourceText(QStringLiteral(":/demo/anagrafiche.sql")));
    // The firm with the lowest COD_AZIENDA, in an archive that had none before the script ran.
    const std::optional<DbRow> firm = db.selectOne(kDemoFirm);
    const std::optional<FirmSafetyFields> safety =
        PosRecord::firmSafetyFields(db, firm->text(QStringLiteral("RAG_SOCIALE")));

    db.execute(kMakeList);
    db.execute(kEmptyList);
    Result result;
    for (const QHash<QString, QString>& row : posRows()) {
        // A new code is asked for each row, from the firm's COD_LAVORI and today's year, in the
        // order of pos.csv; a refusal aborts the whole load.
        const WorkCodeNumbering::Result code =
            WorkCodeNumbering::next(db, firm->text(QStringLiteral("COD_LAVORI")), today.year());
        if (!code.ok()) {
            throw DatabaseError(code.refusal);
        }
        // The giorni_ columns hold offsets in days from today: -30 gives the day thirty days
        // before today, and a blank one reads as 0, giving today.
        const auto day = [&row, &today](const char* column) {
            return today.addDays(row.value(QString::fromLatin1(column)).toInt());
        };
        PosGeneralData data;
        data.firmName = firm->text(QStringLiteral("RAG_SOCIALE"));
        data.clientName = row.value(QStringLiteral("committente"));
        data.clientCode = db.scalar(kClientCode, {data.clientName});
        data.description = row.value(QStringLiteral("descrizione"));
        data.object = row.value(QStringLiteral("oggetto"));
        data.address = row.value(QStringLiteral("indirizzo"));
        data.postalCode = row.value(QStringLiteral("cap"));
        data.comune = row.value(QStringLiteral("comune"));
        data.province = row.value(QStringLiteral("provincia"));
        data.startDate = day("giorni_inizio");
        data.draftedDate = day("giorni_redazione");
        data.phone = row.value(QStringLiteral("telefono"));
        data.designCoordinator = row.value(QStringLiteral("coordinatore_progettazione"));
        data.executionCoordinator = row.value(QStringLiteral("coordinatore_esecuzione"));
        data.istat = safety->istat;
        data.rls = safety->rls;
        data.rspp = safety->rspp;
        data.doctor = safety->doctor;
        data.shift1 = PosRecord::kDefaultFirstShift;
        data.proceduresOption = 5;
        data.noiseAssessor = safety->rspp;
        data.noiseDate = day("giorni_rumore");
        data.vibrationAssessor = safety->rspp;
        data.vibrationDate = day("giorni_vibrazioni");
        // As the POS window makes a new POS: special risks, default cards, mandatory attachments.
        const qint64 idpos = PosRecord::create(db, code.code, data);
        // Written again through save() with the same code and data, after create() has added the
        // POS.
        PosRecord::save(db, code.code, data);
        // Records which POS the row's n became, before pos.sql runs.
        db.execute(kListPos, {row.value(QStringLiteral("n")).toInt(), idpos});
        result.workCodes.append(code.code);
    }
    // Runs while the pairs are in temp.demo_pos; the list is emptied right after, before the
    // commit.
    db.executeScript(resourceText(QStringLiteral(":/demo/pos.sql")));
    db.execute(kEmptyList);
    transaction.commit();
    return result;
}

}  // namespace store
