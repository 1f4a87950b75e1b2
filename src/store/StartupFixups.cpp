/*
 * Applies data corrections at start-up, all inside one transaction that is committed at the end.
 * When the manager role still sits at Liv2, it moves the manager and a fixed set of supervisor and
 * worker roles to new levels. It adds the eight road-works roles when the first of them is
 * missing, and deletes the placeholder company. Each step checks the data first or matches
 * nothing, so a repeat run leaves the data as it is.
 */
#include "store/StartupFixups.h"

#include "store/Transaction.h"

namespace store {

namespace {

const char* const kRoleLevel = "SELECT MANSIONE FROM QUALIFICA WHERE QUALIFICA.QUALIFICA = ?";
const char* const kSetRoleLevel = "UPDATE QUALIFICA SET MANSIONE = ? WHERE QUALIFICA.QUALIFICA = ?";
const char* const kAddRole = "INSERT INTO QUALIFICA (QUALIFICA, MANSIONE) VALUES (?, 'Liv3')";
const char* const kRemovePlaceholderCompany = "DELETE FROM ANAAZIENDE WHERE RAG_SOCIALE = 'aaa'";

}  // namespace

const QStringList StartupFixups::kRoadWorksRoles{QStringLiteral("Asfaltista"),
                                                 QStringLiteral("Addetto Macchine Operatrici"),
                                                 QStringLiteral("Escavatorista"),
                                                 QStringLiteral("Palista"),
                                                 QStringLiteral("Addetto Rullo Compressore"),
                                                 QStringLiteral("Addetto Finitrice"),
                                                 QStringLiteral("Addetto Fresatrice"),
                                                 QStringLiteral("Addetto Spazzatrice")};

void StartupFixups::run(Database& db) {
    Transaction transaction(db);

    // Older data kept the manager at the supervisors' level.
    const auto manager = db.selectOne(kRoleLevel, {QStringLiteral("Dirigente")});
    // A Liv2 manager marks the old levels; after the reset to Liv1 this branch no longer runs. A
    // missing Dirigente row skips the whole remap.
    if (manager && manager->text(QStringLiteral("MANSIONE")) == QStringLiteral("Liv2")) {
        db.execute(kSetRoleLevel, {QStringLiteral("Liv1"), QStringLiteral("Dirigente")});
        for (const char* role :
             {"Preposto A - Direttore di Cantiere", "Preposto B - Capocantiere", "Preposto C - Caposquadra"}) {
            // A role with no row is left alone, because its UPDATE matches nothing.
            db.execute(kSetRoleLevel, {QStringLiteral("Liv2"), QString::fromUtf8(role)});
        }
        for (const char* role : {"Operaio Specializzato Carpentiere", "Autista", "Idraulico", "Elettricista"}) {
            db.execute(kSetRoleLevel, {QStringLiteral("Liv3"), QString::fromUtf8(role)});
        }
    }

    // Only the first role is checked. If it exists nothing is added, even when others are missing;
    // if it is absent, all eight are inserted at Liv3.
    if (!db.selectOne(kRoleLevel, {kRoadWorksRoles.first()})) {
        for (const QString& role : kRoadWorksRoles) {
            db.execute(kAddRole, {role});
        }
    }

    // Runs at every start; when no "aaa" company exists it deletes nothing.
    db.execute(kRemovePlaceholderCompany);
    transaction.commit();
}

}  // namespace store
