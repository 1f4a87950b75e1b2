/*
 * Keeps the ATTREZZATURE registry: it validates, saves, deletes and reads an EquipmentItem, and
 * lists rows for the checks, for the name, maker and model choices, and for a group of typologies.
 * An item's Tipologia decides its COD_A through typologies() and codeOf(), and COD_A decides its
 * Group, whose code range ofGroup() selects. save() runs refusal() before it opens its
 * transaction. values() gives the parameters in the column order that kInsert and kUpdate share.
 */
#include "store/EquipmentRegistry.h"

#include "store/Database.h"
#include "store/DatabaseError.h"
#include "store/DbRow.h"
#include "store/Transaction.h"
#include "util/BlankRule.h"

namespace store {

namespace {

// Fifteen parameters, in the order values() builds them.
const char* const kInsert =
    "INSERT INTO ATTREZZATURE (Attrezzatura, Marca, Modello, Tipologia, COD_A, NUMERO_SERIE, ANNO, MARCATURA_CE, "
    "MATRICOLA_INAIL, ID_CORSO_TIPO, ID_VERIFICA_TIPO, DATA_VERIFICA, RUMORE_DBA, VIBRAZIONI_MS2, VIBRAZIONI_TIPO) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
// The same fifteen columns as kInsert, then id_a, which save() appends to values().
const char* const kUpdate =
    "UPDATE ATTREZZATURE SET Attrezzatura = ?, Marca = ?, Modello = ?, Tipologia = ?, COD_A = ?, NUMERO_SERIE = ?, "
    "ANNO = ?, MARCATURA_CE = ?, MATRICOLA_INAIL = ?, ID_CORSO_TIPO = ?, ID_VERIFICA_TIPO = ?, DATA_VERIFICA = ?, "
    "RUMORE_DBA = ?, VIBRAZIONI_MS2 = ?, VIBRAZIONI_TIPO = ? WHERE id_a = ?";
const char* const kExists = "SELECT count(*) FROM ATTREZZATURE WHERE id_a = ?";
const char* const kDelete = "DELETE FROM ATTREZZATURE WHERE id_a = ?";
const char* const kPosCount = "SELECT count(DISTINCT IDPOS) FROM POS_ATTREZZATURE WHERE id_a = ?";
// The LEFT JOINs keep items without a course type or check kind, with CORSO, VERIFICA and MESI
// Null.
const char* const kRows =
    "SELECT A.*, C.NOME AS CORSO, V.NOME AS VERIFICA, V.MESI AS MESI FROM ATTREZZATURE A "
    "LEFT JOIN CORSI_TIPI C ON C.ID = A.ID_CORSO_TIPO LEFT JOIN VERIFICHE_TIPI V ON V.ID = A.ID_VERIFICA_TIPO "
    "ORDER BY A.Tipologia, A.id_a, A.Attrezzatura, A.Marca, A.Modello";
const char* const kRowOf =
    "SELECT A.*, C.NOME AS CORSO, V.NOME AS VERIFICA, V.MESI AS MESI FROM ATTREZZATURE A "
    "LEFT JOIN CORSI_TIPI C ON C.ID = A.ID_CORSO_TIPO LEFT JOIN VERIFICHE_TIPI V ON V.ID = A.ID_VERIFICA_TIPO "
    "WHERE A.id_a = ?";
// fromRow() reads only ATTREZZATURE columns, so read() needs no join.
const char* const kRead = "SELECT * FROM ATTREZZATURE WHERE id_a = ?";
const char* const kNames = "SELECT Attrezzatura FROM ATTREZZATURE ORDER BY Attrezzatura, Marca, Modello";
// DISTINCT works over three columns, so a maker listed under two COD_A comes back twice.
const char* const kMakers =
    "SELECT DISTINCT Marca, Attrezzatura, COD_A FROM ATTREZZATURE WHERE Attrezzatura = ? ORDER BY Marca, COD_A";
const char* const kModels =
    "SELECT DISTINCT Modello, Marca, Attrezzatura, COD_A FROM ATTREZZATURE WHERE Attrezzatura = ? AND Marca = ? "
    "ORDER BY Modello, COD_A";

// The earliest construction year refusal() accepts; the latest it accepts is today's year.
constexpr int kFirstYear = 1900;
constexpr double kMostNoise = 200.0;      // dB(A); beyond any machine
constexpr double kMostVibration = 100.0;  // m/s2

// Trims the text and stores blank text as Null, not as an empty string.
QVariant textOrNull(const QString& text) {
    return text.trimmed().isEmpty() ? QVariant() : QVariant(text.trimmed());
}

QVariant numberOrNull(const std::optional<double>& number) {
    return number ? QVariant(*number) : QVariant();
}

// Zero or a negative key, meaning no link, becomes Null.
QVariant keyOrNull(qint64 key) {
    return key > 0 ? QVariant(key) : QVariant();
}

// Name, maker, model and typology go in as given, without textOrNull's trimming. COD_A is
// recomputed from the typology on every save, and a year of 0 becomes Null.
QVariantList values(const EquipmentItem& item) {
    return {item.name,
            item.maker,
            item.model,
            item.typology,
            EquipmentRegistry::codeOf(item.typology),
            textOrNull(item.serialNumber),
            item.year > 0 ? QVariant(item.year) : QVariant(),
            item.ceMarking ? QVariant(*item.ceMarking) : QVariant(),
            textOrNull(item.inailNumber),
            keyOrNull(item.courseType),
            keyOrNull(item.checkKind),
            item.lastCheck.isValid() ? QVariant(item.lastCheck) : QVariant(),
            numberOrNull(item.noise),
            numberOrNull(item.vibration),
            textOrNull(item.vibrationKind)};
}

// A column the row gives as an invalid variant becomes no value rather than 0.0.
std::optional<double> optionalNumber(const DbRow& row, const char* column) {
    const QVariant value = row.value(QLatin1String(column));
    return value.isValid() ? std::optional<double>(value.toDouble()) : std::nullopt;
}

QStringList firstColumn(const QList<DbRow>& rows) {
    QStringList texts;
    texts.reserve(rows.size());
    for (const DbRow& row : rows) {
        // Null texts come back as empty strings.
        texts.append(row.at(0).isValid() ? row.at(0).toString() : QString());
    }
    return texts;
}

// The registry's items of a group (COD_A between the two bounds), in the order they were recorded.
const char* const kOfGroup =
    "SELECT id_a, Attrezzatura, Marca, Modello, Tipologia, COD_A FROM ATTREZZATURE WHERE COD_A BETWEEN ? AND ? "
    "ORDER BY id_a, Attrezzatura, Marca, Modello";

}  // namespace

// Joins the trimmed name, maker and model with single spaces, skipping any part BlankRule counts
// as blank.
QString EquipmentItem::description() const {
    QStringList parts;
    for (const QString& part : {name, maker, model}) {
        if (!util::BlankRule::isBlank(part.trimmed())) {
            parts.append(part.trimmed());
        }
    }
    return parts.join(u' ');
}

const QString EquipmentRegistry::kMissingData = QStringLiteral("Attenzione è necessario inserire tutti i dati!");

const QList<EquipmentRegistry::Typology>& EquipmentRegistry::typologies() {
    // The five typologies and their COD_A codes, 1 to 5, built once on the first call.
    static const QList<Typology> list{
        {QStringLiteral("Opere Provvisionali"), 1}, {QStringLiteral("Attrezzature"), 2}, {QStringLiteral("Veicoli"), 3},
        {QStringLiteral("Macchine Operatrici"), 4}, {QStringLiteral("Impianti"), 5},
    };
    return list;
}

// Matched ignoring case and outer blanks, so " veicoli " gives 3; an unknown typology gives 0,
// which refusal() rejects.
int EquipmentRegistry::codeOf(const QString& typology) {
    for (const Typology& t : typologies()) {
        if (t.name.compare(typology.trimmed(), Qt::CaseInsensitive) == 0) {
            return t.code;
        }
    }
    return 0;
}

EquipmentRegistry::Group EquipmentRegistry::groupOf(int code) {
    // Code 1 is its own group and so is 5; every other code, 0 included, counts as Machines.
    if (code == 1) {
        return Group::ProvisionalWorks;
    }
    return code == 5 ? Group::Installations : Group::Machines;
}

// Together with lastCode(), gives the COD_A range of each group: Machines spans 2 to 4, and each
// other group has a single code.
int EquipmentRegistry::firstCode(Group group) {
    switch (group) {
        case Group::ProvisionalWorks:
            return 1;
        case Group::Machines:
            return 2;
        case Group::Installations:
            break;
    }
    return 5;
}

int EquipmentRegistry::lastCode(Group group) {
    return group == Group::Machines ? 4 : firstCode(group);
}

const QStringList& EquipmentRegistry::vibrationKinds() {
    static const QStringList kinds{QStringLiteral("mano-braccio"), QStringLiteral("corpo intero")};
    return kinds;
}

QString EquipmentRegistry::refusal(const EquipmentItem& item, const QDate& today) {
    if (util::BlankRule::isBlank(item.name) || util::BlankRule::isBlank(item.maker) ||
        util::BlankRule::isBlank(item.model) || codeOf(item.typology) == 0) {
        return kMissingData;
    }
    // A year of 0 means none was given and passes. The checks run in order and the first refusal
    // wins, so an item with no maker and too much noise reports only kMissingData.
    if (item.year != 0 && (item.year < kFirstYear || item.year > today.year())) {
        return QStringLiteral("Attenzione! L'anno di costruzione deve essere compreso tra il %1 e il %2.")
            .arg(kFirstYear)
            .arg(today.year());
    }
    if (item.lastCheck.isValid() && item.lastCheck > today) {
        return QStringLiteral("Attenzione! La data dell'ultima verifica non può essere successiva a oggi.");
    }
    // The range excludes 0 and includes the top: 200 passes, while 0 and 200.1 are refused.
    if (item.noise && (*item.noise <= 0.0 || *item.noise > kMostNoise)) {
        return QStringLiteral("Attenzione! Il rumore dichiarato deve essere un valore in dB(A) tra 0 e 200.");
    }
    if (item.vibration && (*item.vibration <= 0.0 || *item.vibration > kMostVibration)) {
        return QStringLiteral("Attenzione! Le vibrazioni dichiarate devono essere un valore in m/s² tra 0 e 100.");
    }
    // Compared exactly as written, so "Mano-braccio" or a trailing blank is refused.
    if (!item.vibrationKind.isEmpty() && !vibrationKinds().contains(item.vibrationKind)) {
        return QStringLiteral("Attenzione! Le vibrazioni sono «mano-braccio» o «corpo intero».");
    }
    return {};
}

qint64 EquipmentRegistry::save(Database& db, const EquipmentItem& item, const QDate& today) {
    // Validated before the transaction opens, so a refused item writes nothing.
    if (const QString refused = refusal(item, today); !refused.isEmpty()) {
        throw DatabaseError(refused);
    }
    Transaction transaction(db);
    qint64 id = item.id;
    // An id not found in the table, such as that of a deleted row, gets a new row; the id the
    // engine assigns to it is returned.
    if (id > 0 && db.scalar(kExists, {id}).toInt() > 0) {
        db.execute(kUpdate, values(item) << id);
    } else {
        db.execute(kInsert, values(item));
        id = db.lastInsertId();
    }
    transaction.commit();
    return id;
}

bool EquipmentRegistry::remove(Database& db, qint64 id) {
    // False when no row had that id_a.
    return db.execute(kDelete, {id}) > 0;
}

// Counts distinct POS, so one POS using the item twice counts once.
int EquipmentRegistry::posCount(Database& db, qint64 id) {
    return db.scalar(kPosCount, {id}).toInt();
}

std::optional<EquipmentItem> EquipmentRegistry::read(Database& db, qint64 id) {
    if (const auto row = db.selectOne(kRead, {id})) {
        return fromRow(*row);
    }
    return std::nullopt;
}

EquipmentItem EquipmentRegistry::fromRow(const DbRow& row) {
    EquipmentItem item;
    item.id = row.integer(QStringLiteral("id_a"));
    item.name = row.text(QStringLiteral("Attrezzatura"));
    item.maker = row.text(QStringLiteral("Marca"));
    item.model = row.text(QStringLiteral("Modello"));
    item.typology = row.text(QStringLiteral("Tipologia"));
    item.serialNumber = row.text(QStringLiteral("NUMERO_SERIE"));
    item.year = static_cast<int>(row.integer(QStringLiteral("ANNO")));
    // A Null MARCATURA_CE leaves ceMarking unset, which keeps unknown apart from false; any
    // nonzero value reads as true.
    if (!row.isNull(QStringLiteral("MARCATURA_CE"))) {
        item.ceMarking = row.integer(QStringLiteral("MARCATURA_CE")) != 0;
    }
    item.inailNumber = row.text(QStringLiteral("MATRICOLA_INAIL"));
    item.courseType = row.integer(QStringLiteral("ID_CORSO_TIPO"));
    item.checkKind = row.integer(QStringLiteral("ID_VERIFICA_TIPO"));
    item.lastCheck = row.date(QStringLiteral("DATA_VERIFICA"));
    item.noise = optionalNumber(row, "RUMORE_DBA");
    item.vibration = optionalNumber(row, "VIBRAZIONI_MS2");
    item.vibrationKind = row.text(QStringLiteral("VIBRAZIONI_TIPO"));
    return item;
}

QList<DbRow> EquipmentRegistry::rows(Database& db) {
    return db.select(kRows);
}

std::optional<DbRow> EquipmentRegistry::rowOf(Database& db, qint64 id) {
    return db.selectOne(kRowOf, {id});
}

// kNames is sorted by name, so dropping a name equal to the previous one removes every duplicate:
// Gru, Gru, Trapano gives Gru, Trapano.
QStringList EquipmentRegistry::names(Database& db) {
    QStringList names;
    for (const QString& name : firstColumn(db.select(kNames))) {
        if (names.isEmpty() || names.last() != name) {
            names.append(name);
        }
    }
    return names;
}

QStringList EquipmentRegistry::makers(Database& db, const QString& name) {
    return firstColumn(db.select(kMakers, {name}));
}

QStringList EquipmentRegistry::models(Database& db, const QString& name, const QString& maker) {
    return firstColumn(db.select(kModels, {name, maker}));
}

// BETWEEN includes both ends, so the range runs from firstCode() to lastCode() inclusive.
QList<DbRow> EquipmentRegistry::ofGroup(Database& db, Group group) {
    return db.select(kOfGroup, {firstCode(group), lastCode(group)});
}

}  // namespace store
