// The registries' records in the store: the learnt lists' numbering and a record saved with the
// typology typed for it, all or nothing.
#include <QTest>

#include "TestDataRoot.h"
#include "store/Clients.h"
#include "store/DataStore.h"
#include "store/Database.h"
#include "store/LearntLists.h"
#include "store/RegistryRecords.h"

using store::Database;
using store::LearntLists;
using store::RegistryRecords;

// Needed so that QTest data columns can hold LearntLists::List values.
Q_DECLARE_METATYPE(LearntLists::List)

namespace {

const char* const kTypologyCount = "SELECT count(*) FROM TIPOLOGIE WHERE DESCRIZIONE = ?";
const char* const kClientCount = "SELECT count(*) FROM ANACLIENTI WHERE RAG_SOCIALE = ?";
// The TEMP trigger aborts every insert into ANACLIENTI on this connection, which makes the client
// row fail inside RegistryRecords::insert.
const char* const kFailingInsert =
    "CREATE TEMP TRIGGER registry_store_failure BEFORE INSERT ON ANACLIENTI "
    "BEGIN SELECT RAISE(ABORT, 'disco pieno'); END";
const char* const kNoFailure = "DROP TRIGGER IF EXISTS registry_store_failure";

// The values of a client's insert: the name, then the window's 26 fields.
QVariantList clientValues(const QString& name, const QString& typology) {
    // The name and the typology come first, followed by 25 nulls, for 27 values in all. The
    // typology is the first of the window's 26 fields.
    QVariantList values{name, typology};
    while (values.size() < 27) {
        values.append(QVariant());
    }
    return values;
}

}  // namespace

class RegistryStoreTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void learntNumbersStayUniqueAfterADeletion_data();
    void learntNumbersStayUniqueAfterADeletion();
    void aRecordAndItsTypologyAreSavedTogether_data();
    void aRecordAndItsTypologyAreSavedTogether();

private:
    Database& db() { return *db_; }
    std::unique_ptr<TestDataRoot> root_;
    std::unique_ptr<Database> db_;
};

void RegistryStoreTest::init() {
    root_ = std::make_unique<TestDataRoot>();
    root_->installData();
    db_ = Database::open(store::DataStore::workPath(root_->dataRoot()), TestDataRoot::defaultPassword());
}

void RegistryStoreTest::cleanup() {
    db_.reset();
    root_.reset();
}

void RegistryStoreTest::learntNumbersStayUniqueAfterADeletion_data() {
    // Each row names a learnt list together with its table, its number column and its text column,
    // since the four lists keep these under different names.
    QTest::addColumn<LearntLists::List>("list");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("text");
    QTest::newRow("typologies") << LearntLists::List::Typologies << "TIPOLOGIE"
                                << "COD_TIPOLOGIA"
                                << "DESCRIZIONE";
    QTest::newRow("hiring types") << LearntLists::List::HiringTypes << "assunzione"
                                  << "ID"
                                  << "assunzione";
    QTest::newRow("education titles") << LearntLists::List::EducationTitles << "Titolo"
                                      << "ID"
                                      << "Titolo";
    QTest::newRow("employment offices") << LearntLists::List::EmploymentOffices << "Ufficio"
                                        << "ID"
                                        << "Ufficio";
}

void RegistryStoreTest::learntNumbersStayUniqueAfterADeletion() {
    QFETCH(LearntLists::List, list);
    QFETCH(QString, table);
    QFETCH(QString, number);
    QFETCH(QString, text);
    // In this query %1 is the number column, %2 the table and %3 the text column. In deleteLowest
    // below, "%2 … %1" still takes the number as %1 and the table as %2.
    const QByteArray numberOf = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(number, table, text).toUtf8();
    const QByteArray deleteLowest =
        QStringLiteral("DELETE FROM %2 WHERE %1 = (SELECT min(%1) FROM %2)").arg(number, table).toUtf8();
    const QByteArray deleteAll = QStringLiteral("DELETE FROM %1").arg(table).toUtf8();
    const QByteArray sameNumber = QStringLiteral("SELECT count(*) FROM %2 WHERE %1 = ?").arg(number, table).toUtf8();

    LearntLists::add(db(), list, QStringLiteral("Zeta uno"));
    LearntLists::add(db(), list, QStringLiteral("Zeta due"));
    const qint64 first = db().scalar(numberOf.constData(), {QStringLiteral("Zeta uno")}).toLongLong();
    // Two additions in a row get consecutive numbers.
    QCOMPARE(db().scalar(numberOf.constData(), {QStringLiteral("Zeta due")}).toLongLong(), first + 1);

    // A row below the highest goes: counting the rows would give the highest number again.
    db().execute(deleteLowest.constData());
    LearntLists::add(db(), list, QStringLiteral("Zeta tre"));
    const qint64 third = db().scalar(numberOf.constData(), {QStringLiteral("Zeta tre")}).toLongLong();
    QCOMPARE(third, first + 2);
    // No other row may share the new number.
    QCOMPARE(db().scalar(sameNumber.constData(), {third}).toInt(), 1);
    // The new text must also be visible through texts().
    QVERIFY(LearntLists::texts(db(), list).contains(QStringLiteral("Zeta tre")));

    db().execute(deleteAll.constData());
    // Once the table is empty, numbering restarts at 1.
    LearntLists::add(db(), list, QStringLiteral("Zeta quattro"));
    QCOMPARE(db().scalar(numberOf.constData(), {QStringLiteral("Zeta quattro")}).toLongLong(), 1);
}

void RegistryStoreTest::aRecordAndItsTypologyAreSavedTogether_data() {
    QTest::addColumn<bool>("failing");
    QTest::newRow("saved") << false;
    // In this row the trigger refuses the client's insert, so RegistryRecords::insert throws
    // DatabaseError.
    QTest::newRow("refused by the engine") << true;
}

void RegistryStoreTest::aRecordAndItsTypologyAreSavedTogether() {
    QFETCH(bool, failing);
    const QString name = QStringLiteral("Parrocchia San Rocco");
    const QString typology = QStringLiteral("Zzz Ente Nuovo");
    if (failing) {
        db().execute(kFailingInsert);
    }
    bool refused = false;
    try {
        // The record goes in with the typology to learn. If the client row fails, the typology
        // must not be added either.
        RegistryRecords::insert(db(), store::Clients::table(), clientValues(name, typology),
                                {LearntLists::List::Typologies, typology});
    } catch (const store::DatabaseError&) {
        refused = true;
    }
    // The trigger is dropped before the checks. IF EXISTS keeps this harmless in the "saved" row,
    // where the trigger was never created.
    db().execute(kNoFailure);
    QCOMPARE(refused, failing);
    const int expected = failing ? 0 : 1;
    // The counts are 1 and 1 when the record is saved, and 0 and 0 when it is refused: all or
    // nothing.
    QCOMPARE(db().scalar(kClientCount, {name}).toInt(), expected);
    QCOMPARE(db().scalar(kTypologyCount, {typology}).toInt(), expected);
    QCOMPARE(RegistryRecords::names(db(), store::Clients::table()).contains(name), !failing);
}

QTEST_GUILESS_MAIN(RegistryStoreTest)
#include "tst_registrystore.moc"
