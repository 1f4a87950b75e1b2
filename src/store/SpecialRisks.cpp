/*
 * Holds the fixed list of twelve special risks and the per-POS rows built from it in
 * POS_ATTIVITA_RISCHIO. seed copies the list for each of the two sides, firm and self-employed,
 * and skips a side that already has any row, so calling it again adds nothing. ensure is the same
 * call for a POS being opened. toggle flips the present mark of a single stored row by its id. New
 * rows take num and description from list() in its order, and each starts as not present.
 */
#include "store/SpecialRisks.h"

#include "store/Database.h"
#include "store/Transaction.h"

namespace store {

namespace {

// Counts one side's rows; any count above zero leaves that side alone, even when it holds fewer
// than twelve rows.
const char* const kCount = "SELECT count(*) FROM POS_ATTIVITA_RISCHIO WHERE ID_POS = ? AND cod_at = ?";
const char* const kAdd =
    "INSERT INTO POS_ATTIVITA_RISCHIO (ID_POS, cod_at, num, Descrizione, presente) VALUES (?, ?, ?, ?, ?)";
// A Null mark reads as present, so the flip starts from the value as the lists read it.
const char* const kToggle =
    "UPDATE POS_ATTIVITA_RISCHIO SET presente = CASE WHEN coalesce(presente, -1) = 0 THEN -1 ELSE 0 END WHERE id = ?";

}  // namespace

// A function-local static, built on the first call and then shared; callers receive a const
// reference to it.
const QList<SpecialRisks::Risk>& SpecialRisks::list() {
    static const QList<Risk> risks{
        {QStringLiteral("1A"),
         QStringLiteral("Lavori che espongono i lavoratori a rischi di seppellimento o di sprofondamento a profondità "
                        "superiore a m 1,5, se particolarmente aggravati dalla natura dell'attività o dei procedimenti "
                        "attuati oppure dalle condizioni ambientali del posto di lavoro o dell'opera.")},
        {QStringLiteral("1B"),
         QStringLiteral("Lavori che espongono i lavoratori a rischi di caduta dall'alto da altezza superiore a m 2, se "
                        "particolarmente aggravati dalla natura dell'attività o dei procedimenti attuati oppure dalle "
                        "condizioni ambientali del posto di lavoro o dell'opera.")},
        {QStringLiteral("2A"),
         QStringLiteral(
             "Lavori che espongono i lavoratori a sostanze chimiche che presentano rischi particolari per la "
             "sicurezza e la salute dei lavoratori oppure comportano un'esigenza legale di sorveglianza "
             "sanitaria.")},
        {QStringLiteral("2B"),
         QStringLiteral(
             "Lavori che espongono i lavoratori a sostanze biologiche che presentano rischi particolari per la "
             "sicurezza e la salute dei lavoratori oppure comportano un'esigenza legale di sorveglianza "
             "sanitaria.")},
        {QStringLiteral("3"),
         QStringLiteral(
             "Lavori con radiazioni ionizzanti che esigono la designazione di zone controllate o sorvegliate, "
             "quali definite dalla vigente normativa in materia di protezione dei lavoratori dalle "
             "radiazioni ionizzanti.")},
        {QStringLiteral("4"),
         QStringLiteral("Lavori in prossimità di linee elettriche aree a conduttori nudi in tensione.")},
        {QStringLiteral("5"), QStringLiteral("Lavori che espongono ad un rischio di annegamento.")},
        {QStringLiteral("6"), QStringLiteral("Lavori in pozzi, sterri sotterranei e gallerie.")},
        {QStringLiteral("7"), QStringLiteral("Lavori subacquei con respiratori.")},
        {QStringLiteral("8"), QStringLiteral("Lavori in cassoni ad aria compressa.")},
        {QStringLiteral("9"), QStringLiteral("Lavori comportanti l'impiego di esplosivi.")},
        {QStringLiteral("10"), QStringLiteral("Lavori di montaggio o smontaggio di elementi prefabbricati pesanti.")},
    };
    return risks;
}

void SpecialRisks::seed(Database& db, qint64 idpos) {
    // The checks and inserts for both sides share one transaction, which is committed only after
    // both sides are done.
    Transaction transaction(db);
    for (const int side : {kFirm, kSelfEmployed}) {
        if (db.scalar(kCount, {idpos, side}).toInt() > 0) {
            continue;
        }
        for (const Risk& risk : list()) {
            // A new POS ends up with 24 rows: twelve with cod_at 1 and twelve with cod_at 2, each
            // in list() order.
            db.execute(kAdd, {idpos, side, risk.num, risk.description, false});
        }
    }
    transaction.commit();
}

// Identical to seed; the per-side count check is what leaves an older POS's existing risks as they
// are.
void SpecialRisks::ensure(Database& db, qint64 idpos) {
    seed(db, idpos);
}

// Touches only the row with that id; an unknown id updates nothing.
void SpecialRisks::toggle(Database& db, qint64 id) {
    db.execute(kToggle, {id});
}

}  // namespace store
