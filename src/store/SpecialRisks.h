#pragma once

#include <QList>
#include <QString>

namespace store {

class Database;

// The twelve special risks (`POS_ATTIVITA_RISCHIO`) that every POS has for the firm's work
// (`cod_at` 1) and for the self-employed's (`cod_at` 2), each present or not.
class SpecialRisks {
public:
    static constexpr int kFirm = 1;
    static constexpr int kSelfEmployed = 2;

    struct Risk {
        QString num;
        QString description;
    };
    // The twelve risks in their order, as they are stored.
    static const QList<Risk>& list();

    // Creates the twelve risks of each side of a new POS, not present. A side that already has
    // its risks is left as it is. Runs in one transaction; throws DatabaseError.
    static void seed(Database& db, qint64 idpos);
    // The same, for a POS being opened: an older POS without its risks gets them now.
    static void ensure(Database& db, qint64 idpos);

    // Flips the "present" mark of one risk row (`POS_ATTIVITA_RISCHIO.id`).
    static void toggle(Database& db, qint64 id);
};

}  // namespace store
