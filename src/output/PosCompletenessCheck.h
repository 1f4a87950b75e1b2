#pragma once

#include <QString>
#include <QStringList>

namespace store {
class Database;
}

namespace output {

// The mandatory data a POS may still lack when it is printed. The items come in a fixed order:
// first what the plan is about - the object of the works, the site's address (street and comune),
// at least one activity and one worker on the site -, then "Titolare", "Data Inizio Lavori", "Data Valutazione Rumore",
// "Data Redazione POS", "Medico", "RSPP", "RLS", the two coordinators, "Turno 1", the two emergency teams, and
// "Valutazione Rumore Incompleta" when a noise row has no band. A text counts as missing when it
// is Null or blank. After them come warnings that never stop a print: roles in noise band 3 or 4
// without hearing protectors, phrases with a gap to fill, and the coherence warnings
// (PosCoherenceCheck).
class PosCompletenessCheck {
public:
    // firm: the firm whose owner is checked; empty means the firm the POS row names.
    // Throws store::DatabaseError.
    static QStringList missing(store::Database& db, qint64 idpos, const QString& firm = {});
    // The question asked before printing a POS that lacks those items.
    static QString question(const QStringList& missing);
};

}  // namespace output
