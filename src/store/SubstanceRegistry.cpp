/*
 * Stores hazardous substances in SOSTANZEPER and links them to hazard and precaution phrases
 * through SOSTANZEPER_FRASI and the FRASI_RISCHIO catalogue. Saves first reject a missing name or
 * producer, then trim the text and store blank optional fields as Null. insert refuses a second
 * row with the same name, typology and producer, and remove deletes a substance's links before the
 * substance itself. link finds a catalogue phrase by code and exact text, or adds it, then links
 * it once. Pictograms are kept as one space-separated text.
 */
#include "store/SubstanceRegistry.h"

#include "store/Database.h"
#include "store/PhraseGap.h"
#include "store/Transaction.h"

namespace store {

namespace {

const char* const kRows =
    "SELECT ID_S, SOSTANZA, tipologia, PRODUTTORE FROM SOSTANZEPER ORDER BY SOSTANZA, tipologia, PRODUTTORE";
const char* const kRead =
    "SELECT ID_S, SOSTANZA, tipologia, PRODUTTORE, PITTOGRAMMI, AVVERTENZA, DPI, SCHEDA_SICUREZZA FROM SOSTANZEPER "
    "WHERE ID_S = ?";
const char* const kNames = "SELECT DISTINCT SOSTANZA FROM SOSTANZEPER ORDER BY SOSTANZA";
const char* const kProducers = "SELECT DISTINCT PRODUTTORE FROM SOSTANZEPER ORDER BY PRODUTTORE";
const char* const kTypologies =
    "SELECT DISTINCT tipologia FROM SOSTANZEPER WHERE SOSTANZA = ? AND trim(ifnull(tipologia, '')) <> '' "
    "ORDER BY tipologia";
// ifnull lets a stored Null typology match the empty text that insert binds when no typology is
// given.
const char* const kSame =
    "SELECT count(*) FROM SOSTANZEPER WHERE SOSTANZA = ? AND ifnull(tipologia, '') = ? AND PRODUTTORE = ?";
const char* const kInsert =
    "INSERT INTO SOSTANZEPER (SOSTANZA, tipologia, PRODUTTORE, PITTOGRAMMI, AVVERTENZA, DPI, SCHEDA_SICUREZZA) "
    "VALUES (?, ?, ?, ?, ?, ?, ?)";
// tipologia is left out here; update sets it separately, and only when it is not blank.
const char* const kUpdate =
    "UPDATE SOSTANZEPER SET SOSTANZA = ?, PRODUTTORE = ?, PITTOGRAMMI = ?, AVVERTENZA = ?, DPI = ?, "
    "SCHEDA_SICUREZZA = ? WHERE ID_S = ?";
const char* const kUpdateTypology = "UPDATE SOSTANZEPER SET tipologia = ? WHERE ID_S = ?";
const char* const kDelete = "DELETE FROM SOSTANZEPER WHERE ID_S = ?";
const char* const kDeleteLinks = "DELETE FROM SOSTANZEPER_FRASI WHERE ID_S = ?";
// Counts POSes, not rows: a substance listed twice in one POS counts once.
const char* const kPosCount = "SELECT count(DISTINCT ID_POS) FROM POS_SOSTANZEPER WHERE id_S = ?";
const char* const kPhrases =
    "SELECT L.Id, F.ID_F, F.TIPO_F, F.COD_F, F.DESCRIZIONE FROM SOSTANZEPER_FRASI L "
    "INNER JOIN SOSTANZEPER S ON S.ID_S = L.ID_S INNER JOIN FRASI_RISCHIO F ON F.ID_F = L.ID_F "
    "WHERE L.ID_S = ? ORDER BY F.TIPO_F, F.COD_F, F.ID_F";
const char* const kCatalogue =
    "SELECT ID_F, TIPO_F, COD_F, DESCRIZIONE FROM FRASI_RISCHIO ORDER BY TIPO_F, COD_F, ID_F";
// Letter case counts in the text (the columns compare without it).
const char* const kSameText =
    "SELECT ID_F FROM FRASI_RISCHIO WHERE COD_F = ? AND DESCRIZIONE = ? COLLATE BINARY ORDER BY ID_F LIMIT 1";
const char* const kAddPhrase = "INSERT INTO FRASI_RISCHIO (TIPO_F, COD_F, DESCRIZIONE) VALUES (?, ?, ?)";
const char* const kLinked = "SELECT count(*) FROM SOSTANZEPER_FRASI WHERE ID_S = ? AND ID_F = ?";
const char* const kLink = "INSERT INTO SOSTANZEPER_FRASI (ID_S, ID_F) VALUES (?, ?)";
const char* const kUnlink = "DELETE FROM SOSTANZEPER_FRASI WHERE Id = ?";

// Keeps column 0, dropping blank values and any value equal to the one before it. On sorted input
// this leaves each value once: "A", "A", " ", "B" gives "A", "B". Values that differ in case or
// trailing spaces stay separate.
QStringList column(const QList<DbRow>& rows) {
    QStringList values;
    for (const DbRow& row : rows) {
        const QString value = row.at(0).toString();
        if (!value.trimmed().isEmpty() && (values.isEmpty() || values.last() != value)) {
            values.append(value);
        }
    }
    return values;
}

// Blank text becomes Null, and any other text is stored trimmed.
QVariant orNull(const QString& text) {
    return text.trimmed().isEmpty() ? QVariant() : QVariant(text.trimmed());
}

bool incomplete(const Substance& s) {
    return s.name.trimmed().isEmpty() || s.producer.trimmed().isEmpty();
}

}  // namespace

const QStringList SubstanceRegistry::kFamilies{QStringLiteral("Consigli P - Consigli di Prudenza"),
                                               QStringLiteral("Frasi H - Indicazioni di Pericolo"),
                                               QStringLiteral("Frasi R"), QStringLiteral("Frasi S")};
const QStringList SubstanceRegistry::kPictograms{
    QStringLiteral("GHS01"), QStringLiteral("GHS02"), QStringLiteral("GHS03"),
    QStringLiteral("GHS04"), QStringLiteral("GHS05"), QStringLiteral("GHS06"),
    QStringLiteral("GHS07"), QStringLiteral("GHS08"), QStringLiteral("GHS09")};
const QStringList SubstanceRegistry::kSignalWords{QStringLiteral("Pericolo"), QStringLiteral("Attenzione")};

QList<DbRow> SubstanceRegistry::rows(Database& db) {
    return db.select(kRows);
}

std::optional<Substance> SubstanceRegistry::read(Database& db, qint64 id) {
    const auto row = db.selectOne(kRead, {id});
    if (!row) {
        return std::nullopt;
    }
    Substance s;
    s.id = id;
    s.name = row->text(QStringLiteral("SOSTANZA"));
    s.typology = row->text(QStringLiteral("tipologia"));
    s.producer = row->text(QStringLiteral("PRODUTTORE"));
    // Split on spaces with empty parts skipped, the inverse of the join used in insert and update.
    s.pictograms = row->text(QStringLiteral("PITTOGRAMMI")).split(u' ', Qt::SkipEmptyParts);
    s.signalWord = row->text(QStringLiteral("AVVERTENZA"));
    s.dpi = row->text(QStringLiteral("DPI"));
    s.safetySheet = row->text(QStringLiteral("SCHEDA_SICUREZZA"));
    return s;
}

QStringList SubstanceRegistry::names(Database& db) {
    return column(db.select(kNames));
}

QStringList SubstanceRegistry::producers(Database& db) {
    return column(db.select(kProducers));
}

QStringList SubstanceRegistry::typologies(Database& db, const QString& name) {
    return column(db.select(kTypologies, {name}));
}

SubstanceRegistry::Save SubstanceRegistry::insert(Database& db, Substance& s) {
    if (incomplete(s)) {
        return Save::MissingNameOrProducer;
    }
    // The duplicate check and the insert run in the same transaction.
    Transaction transaction(db);
    const QString typology = s.typology.trimmed();
    // Compared after trimming: "Acetone", no typology, producer X blocks a new "Acetone " from X
    // that also has no typology.
    if (db.scalar(kSame, {s.name.trimmed(), typology, s.producer.trimmed()}).toInt() > 0) {
        return Save::Duplicate;
    }
    db.execute(kInsert, {s.name.trimmed(), typology, s.producer.trimmed(), orNull(s.pictograms.join(u' ')),
                         orNull(s.signalWord), orNull(s.dpi), orNull(s.safetySheet)});
    // s is taken by reference so the caller receives the new ID_S.
    s.id = db.lastInsertId();
    transaction.commit();
    return Save::Saved;
}

SubstanceRegistry::Save SubstanceRegistry::update(Database& db, const Substance& s) {
    if (incomplete(s)) {
        return Save::MissingNameOrProducer;
    }
    Transaction transaction(db);
    db.execute(kUpdate, {s.name.trimmed(), s.producer.trimmed(), orNull(s.pictograms.join(u' ')), orNull(s.signalWord),
                         orNull(s.dpi), orNull(s.safetySheet), s.id});
    // A blank typology leaves the stored one as it is.
    if (!s.typology.trimmed().isEmpty()) {
        db.execute(kUpdateTypology, {s.typology.trimmed(), s.id});
    }
    transaction.commit();
    return Save::Saved;
}

void SubstanceRegistry::remove(Database& db, qint64 id) {
    Transaction transaction(db);
    // The links are deleted first, so no SOSTANZEPER_FRASI row is left pointing at the removed
    // ID_S. POS_SOSTANZEPER is not touched; posCount tells how many POSes use the substance.
    db.execute(kDeleteLinks, {id});
    db.execute(kDelete, {id});
    transaction.commit();
}

int SubstanceRegistry::posCount(Database& db, qint64 id) {
    return db.scalar(kPosCount, {id}).toInt();
}

QList<DbRow> SubstanceRegistry::phrases(Database& db, qint64 id) {
    return db.select(kPhrases, {id});
}

QList<DbRow> SubstanceRegistry::catalogue(Database& db) {
    return db.select(kCatalogue);
}

SubstanceRegistry::Link SubstanceRegistry::link(Database& db, qint64 substanceId, const QString& family,
                                                const QString& code, const QString& text, qint64* phraseId) {
    // NothingChosen when the text or code is blank, or when family is not exactly one of
    // kFamilies' four texts.
    if (text.trimmed().isEmpty() || code.trimmed().isEmpty() || !kFamilies.contains(family)) {
        return Link::NothingChosen;
    }
    // Text that PhraseGap judges incomplete is refused before anything is written.
    if (!PhraseGap::isComplete(text)) {
        return Link::Incomplete;
    }
    Transaction transaction(db);
    // The lookup uses code and exact text, whatever the family. A hit reuses that phrase; a miss
    // adds a new one under the given family.
    QVariant id = db.scalar(kSameText, {code, text});
    if (!id.isValid()) {
        db.execute(kAddPhrase, {family, code, text});
        id = db.lastInsertId();
    }
    // phraseId is optional; it receives the phrase id whether the phrase was found, added or
    // already linked.
    if (phraseId) {
        *phraseId = id.toLongLong();
    }
    if (db.scalar(kLinked, {substanceId, id}).toInt() > 0) {
        transaction.commit();  // a completed text joins the catalogue even when already linked
        return Link::Duplicate;
    }
    // Adds a new link row; its Id is the value unlink takes.
    db.execute(kLink, {substanceId, id});
    transaction.commit();
    return Link::Linked;
}

// Deletes one link by its own Id, not by substance and phrase; the catalogue phrase stays.
void SubstanceRegistry::unlink(Database& db, qint64 linkId) {
    db.execute(kUnlink, {linkId});
}

}  // namespace store
