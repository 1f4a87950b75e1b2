/*
 * Tests the POS coherence check against the fixture POS in a fresh data store. The word-matching
 * rows call PosCoherenceCheck::mentions directly. Each rule row first confirms that the unchanged
 * fixture raises no warning, then applies one change through the SQL statements below. It then
 * expects exactly the warning given for that row, or none, and expects the same text among the
 * completeness check's missing items. Rules can also come from a CSV file written into the data
 * root, and a rule that cannot be read is reported beside the built-in warnings. init opens a new
 * store before each test and cleanup closes it before the data root is dropped.
 */
#include <QDir>
#include <QFile>
#include <QTest>
#include <functional>

#include "PosFixture.h"
#include "TestDataRoot.h"
#include "output/PosCoherenceCheck.h"
#include "output/PosCompletenessCheck.h"
#include "store/DataStore.h"
#include "store/Database.h"
#include "store/RiskCardLibrary.h"
#include "util/AppPaths.h"

using output::PosCoherenceCheck;

namespace {

// Adds a catalogue activity with COD_AT fixed at 1; addActivity runs it only when no catalogue
// entry has the same text.
const char* const kAddCatalogueActivity = "INSERT INTO ATTIVITA (ATTIVITA, COD_AT) VALUES (?, 1)";
// ORDER BY ID LIMIT 1 takes the oldest of duplicate entries, so a repeated text always resolves to
// the same catalogue row.
const char* const kCatalogueActivity = "SELECT ID FROM ATTIVITA WHERE ATTIVITA = ? ORDER BY ID LIMIT 1";
// Each added activity is numbered '9', which is why the expected warnings read "attività 9 - "
// followed by the activity text.
const char* const kAddActivity = "INSERT INTO POS_ATTIVITA (ID_POS, ID_ATTIVITA, NUM) VALUES (?, ?, '9')";
// Removes from the POS every linked piece of equipment whose name matches the LIKE pattern, so the
// rule that requires it finds nothing.
const char* const kDropEquipmentLike =
    "DELETE FROM POS_ATTREZZATURE WHERE IDPOS = ? AND id_a IN (SELECT id_a FROM ATTREZZATURE WHERE ATTREZZATURA LIKE "
    "?)";
// The SELECT yields the POS id beside the first matching attachment; when no attachment matches,
// nothing is inserted.
const char* const kLinkAttachmentLike =
    "INSERT INTO POS_ALLEGATI (ID_POS, ID_ALLEGATO) SELECT ?, ID FROM ALLEGATI WHERE Allegato LIKE ? LIMIT 1";
// Parameters in order: the new phases value, the POS id, then the LIKE pattern for the card name.
const char* const kSetCardPhases =
    "UPDATE POS_SCHEDE_LAVORAZIONI SET Lavorazioni = ? WHERE ID_POS = ? AND ID_SCHEDA IN "
    "(SELECT ID FROM SCHEDE WHERE Scheda LIKE ?)";
// Links set to 'Nessuna' keep that value, so only cards that are already linked move to 'Tutte'.
const char* const kAllLinkedToAll =
    "UPDATE POS_SCHEDE_LAVORAZIONI SET Lavorazioni = 'Tutte' WHERE ID_POS = ? AND Lavorazioni <> 'Nessuna'";
// ?1 is bound once and used twice; every activity of the POS except the one with the lowest ID is
// deleted.
const char* const kKeepOneActivity =
    "DELETE FROM POS_ATTIVITA WHERE ID_POS = ?1 AND ID <> (SELECT min(ID) FROM POS_ATTIVITA WHERE ID_POS = ?1)";

// Valid only between init and cleanup, which open and close the work store.
store::Database& db() {
    return store::DataStore::work();
}

// Adds to the POS an activity of that text as activity "9", taking it from the catalogue or adding it.
void addActivity(qint64 idpos, const QString& text) {
    QVariant id = db().scalar(kCatalogueActivity, {text});
    // An invalid id means the text is not in the catalogue yet, so it is added and the new row's
    // id is linked instead.
    if (!id.isValid()) {
        db().execute(kAddCatalogueActivity, {text});
        id = db().lastInsertId();
    }
    db().execute(kAddActivity, {idpos, id});
}

void writeUserRules(const QByteArray& csv) {
    // The rules file lives inside the test's data root, so each test starts without one and rules
    // written here do not outlive cleanup.
    const QString path = util::AppPaths::inDataRoot(PosCoherenceCheck::kUserRules);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // QVERIFY returns from this helper on failure, so the file stays unwritten and the test is
    // marked failed.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(csv);
}

using Change = std::function<void(qint64 idpos)>;

}  // namespace

// Registers the callable so it can be a test-data column and be read back with QFETCH.
Q_DECLARE_METATYPE(Change)

class CoherenceTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void wordsMatchWholeWordsOrTheirStart_data();
    void wordsMatchWholeWordsOrTheirStart();
    void eachRuleFiresAndStaysQuiet_data();
    void eachRuleFiresAndStaysQuiet();
    void brokenRulesAreNamedAndTheOthersStillHold();

private:
    std::unique_ptr<TestDataRoot> root_;
};

void CoherenceTest::init() {
    root_ = std::make_unique<TestDataRoot>();
    root_->openStore();
}

void CoherenceTest::cleanup() {
    store::DataStore::close();
    root_.reset();
}

void CoherenceTest::wordsMatchWholeWordsOrTheirStart_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("words");
    QTest::addColumn<bool>("mentioned");
    // "gru" must match as a whole word, but not as the start of "gruppo" in the next row.
    QTest::newRow("parola intera") << "Installazione della gru a torre"
                                   << "gru" << true;
    QTest::newRow("non dentro un'altra parola") << "Posa del gruppo elettrogeno"
                                                << "gru" << false;
    // A trailing star allows any ending, but only at a word's start: "montaggi*" matches
    // "Montaggio" yet not the middle of "Smontaggio".
    QTest::newRow("inizio di parola") << "Montaggio dei ponteggi"
                                      << "ponteggi*" << true;
    QTest::newRow("inizio, non metà") << "Smontaggio"
                                      << "montaggi*" << false;
    QTest::newRow("maiuscole e accenti") << "SOLLEVAMENTO CON AUTOGRÙ"
                                         << "autogrù" << true;
    // The text has two spaces between "Ponti" and "su", and the words still match in sequence; an
    // extra word in between breaks the match.
    QTest::newRow("più parole di seguito") << "Ponti  su ruote a torre"
                                           << "ponti su ruote" << true;
    QTest::newRow("più parole non di seguito") << "Ponti mobili su ruote"
                                               << "ponti su ruote" << false;
    QTest::newRow("una delle parole") << "Rimozione di lastre di cemento-amianto"
                                      << "eternit|amianto" << true;
}

void CoherenceTest::wordsMatchWholeWordsOrTheirStart() {
    QFETCH(QString, text);
    QFETCH(QString, words);
    QFETCH(bool, mentioned);
    // Alternatives are separated by '|', so "eternit|amianto" is mentioned when either word
    // appears.
    QCOMPARE(PosCoherenceCheck::mentions(text, words.split(QLatin1Char('|'))), mentioned);
}

void CoherenceTest::eachRuleFiresAndStaysQuiet_data() {
    QTest::addColumn<Change>("change");
    QTest::addColumn<QString>("warning");  // empty: none of the coherence warnings
    const QString scaffold = QStringLiteral("Montaggio e smontaggio del ponteggio metallico fisso");
    const QString crane = QStringLiteral("Installazione e smontaggio della gru a torre");
    const QString asbestos = QStringLiteral("Rimozione di coperture in lastre di cemento-amianto");

    // Baseline row: with no change, the fixture POS raises no coherence warning.
    QTest::newRow("il POS di prova è coerente") << Change([](qint64) {}) << QString();
    QTest::newRow("ponteggio senza ponteggio") << Change([scaffold](qint64 id) {
        addActivity(id, scaffold);
        db().execute(kDropEquipmentLike, {id, QStringLiteral("Ponteggio%")});
    }) << QStringLiteral("Nessun ponteggio tra le opere provvisionali per l'attività 9 - ") + scaffold;
    // Without the drop, the fixture's scaffold equipment satisfies the rule, so no warning is
    // expected.
    QTest::newRow("ponteggio con ponteggio")
        << Change([scaffold](qint64 id) { addActivity(id, scaffold); }) << QString();
    QTest::newRow("gru senza sollevamento") << Change([crane](qint64 id) {
        addActivity(id, crane);
        db().execute(kDropEquipmentLike, {id, QStringLiteral("Autogr%")});
    }) << QStringLiteral("Nessun apparecchio di sollevamento tra le attrezzature per l'attività 9 - ") + crane;
    QTest::newRow("gru con l'autogrù") << Change([crane](qint64 id) { addActivity(id, crane); }) << QString();
    // Lifting equipment is removed here too, yet "gruppo" must not count as a crane, so the check
    // stays quiet.
    QTest::newRow("gruppo non è gru") << Change([](qint64 id) {
        addActivity(id, QStringLiteral("Posa del gruppo elettrogeno"));
        db().execute(kDropEquipmentLike, {id, QStringLiteral("Autogr%")});
    }) << QString();
    QTest::newRow("amianto senza piano") << Change([asbestos](qint64 id) { addActivity(id, asbestos); })
                                         << QStringLiteral(
                                                "Manca tra gli allegati il piano di lavoro per l'amianto "
                                                "(D.Lgs. 81/2008 art. 256) per l'attività 9 - ") +
                                                asbestos;
    QTest::newRow("amianto con piano") << Change([asbestos](qint64 id) {
        addActivity(id, asbestos);
        db().execute(kLinkAttachmentLike, {id, QStringLiteral("Piano di lavoro per la rimozione%amianto%")});
    }) << QString();
    QTest::newRow("rischio 1B senza scheda")
        << Change([](qint64 id) {
               // Sets the phases of the fixture's fall-from-height card to kNone, so the 1B risk
               // is left without any card applying.
               db().execute(kSetCardPhases, {store::RiskCardLibrary::kNone, id, QStringLiteral("Caduta dall'alto")});
           })
        << QStringLiteral(
               "Rischio particolare 1B (caduta dall'alto) senza una scheda di rischio sulla caduta "
               "dall'alto");
    QTest::newRow("rischio 1B con scheda") << Change([](qint64) {}) << QString();
    QTest::newRow("tutte le schede su «Tutte»")
        << Change([](qint64 id) { db().execute(kAllLinkedToAll, {id}); })
        << QStringLiteral(
               "Tutte le schede di rischio valgono per «Tutte» le lavorazioni: collegare ogni scheda alle "
               "sue fasi di lavoro");
    // The same 'Tutte' links with only one activity left raise no warning.
    QTest::newRow("«Tutte» con una sola attività") << Change([](qint64 id) {
        db().execute(kAllLinkedToAll, {id});
        db().execute(kKeepOneActivity, {id});
    }) << QString();
    QTest::newRow("regola aggiunta nella cartella dei dati") << Change([](qint64) {
        // A line starting with '#' and a header line come before the rule. %1 in the message
        // becomes the activity's number and text, as in the expected "2 - Realizzazione della
        // recinzione e degli accessi di cantiere".
        writeUserRules(
            "# regole dell'impresa\nORIGINE,PAROLE,CERCA_IN,RICHIESTO,AVVISO\n"
            "attivita,recinzione,attrezzature,cancello*,\"Cancello assente per %1\"\n");
    }) << QStringLiteral("Cancello assente per 2 - Realizzazione della recinzione e degli accessi di cantiere");
}

void CoherenceTest::eachRuleFiresAndStaysQuiet() {
    QFETCH(Change, change);
    QFETCH(QString, warning);
    const PosFixture pos = PosFixture::build(db());
    // The fixture must be coherent before the change; otherwise the comparison after it would mix
    // in unrelated warnings.
    const QStringList before = PosCoherenceCheck::warnings(db(), pos.idpos);
    QCOMPARE(before, QStringList());
    change(pos.idpos);
    const QStringList after = PosCoherenceCheck::warnings(db(), pos.idpos);
    QCOMPARE(after, warning.isEmpty() ? QStringList() : QStringList{warning});
    // The warnings join the items of the check before printing.
    const QStringList missing = output::PosCompletenessCheck::missing(db(), pos.idpos);
    // For quiet rows the expected string is empty, and no missing item may equal it.
    QCOMPARE(missing.contains(warning), !warning.isEmpty());
}

void CoherenceTest::brokenRulesAreNamedAndTheOthersStillHold() {
    const PosFixture pos = PosFixture::build(db());
    addActivity(pos.idpos, QStringLiteral("Rimozione di coperture in lastre di cemento-amianto"));
    // CERCA_IN is "magazzino" here, where the working rule used "attrezzature"; the reader must
    // report this rule and still apply the built-in ones.
    writeUserRules("ORIGINE,PAROLE,CERCA_IN,RICHIESTO,AVVISO\nattivita,recinzione,magazzino,cancello,Avviso\n");
    const QStringList warnings = PosCoherenceCheck::warnings(db(), pos.idpos);
    // Exactly two warnings, in this order: the asbestos rule first, then the unreadable rule.
    QCOMPARE(warnings.size(), 2);
    QVERIFY2(warnings.at(0).startsWith(QStringLiteral("Manca tra gli allegati il piano di lavoro per l'amianto")),
             qPrintable(warnings.at(0)));
    QVERIFY2(warnings.at(1).startsWith(QStringLiteral("Regole di coerenza non lette da ")), qPrintable(warnings.at(1)));
    QVERIFY2(warnings.at(1).contains(QStringLiteral("riga 2")) && warnings.at(1).contains(QStringLiteral("magazzino")),
             qPrintable(warnings.at(1)));
}

QTEST_MAIN(CoherenceTest)
#include "tst_coherence.moc"
