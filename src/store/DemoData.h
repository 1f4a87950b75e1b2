#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace store {

class Database;

// The demonstration data ("Carica dati dimostrativi", `vellaro demo`): one invented building firm
// with three clients, two self-employed, fifteen workers with job roles, courses, DPI and health
// checks, its equipment with the periodic checks, its substances, and two POS complete enough to
// print at once. Dates are counted back from the day of loading, so that on any day a few
// deadlines fall within the warning window and two equipment checks have expired. The rows are
// data shipped with the program (data/demo, bundled as ":/demo"); this class only runs them.
class DemoData {
public:
    // Why the demonstration data are not loaded into a work database that already has a firm.
    static const QString kRefusal;

    struct Result {
        QStringList workCodes;  // the codes of the two POS, in order; empty when refused
        bool loaded() const { return !workCodes.isEmpty(); }
    };

    // Loads everything in one transaction, with dates relative to today; nothing is written when
    // the database holds a firm (the result is empty) or when a statement fails (DatabaseError).
    static Result load(Database& db, const QDate& today);
    static bool hasFirm(Database& db);
};

}  // namespace store
