#pragma once

#include <QString>
#include <optional>

namespace store {

class Database;

// The few facts of a firm (ANAAZIENDE) that prints and checks read beside the registry window:
// its owner, its logo file, the firm that names a printed list. Every function throws DatabaseError.
class FirmLookup {
public:
    // The owner (Titolare) of the firm of that name; empty when there is no such firm.
    static QString owner(Database& db, const QString& firmName);
    // The logo file of the firm of that name, or of the firm whose work codes start with the
    // prefix: its folder (immaginedir) and file (Immagine) joined; nothing when the firm is not
    // there or either of the two is Null.
    static std::optional<QString> logoFile(Database& db, const QString& firmName);
    static std::optional<QString> logoFileOfPrefix(Database& db, const QString& prefix);
    // The name of the firm a printed list is headed with: the first active one by work-code
    // prefix and name; empty when there is none.
    static QString firstActiveName(Database& db);
};

}  // namespace store
