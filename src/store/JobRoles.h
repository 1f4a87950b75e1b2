#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "store/DbRow.h"

namespace store {

class Database;

// The job roles (`QUALIFICA`): the shipped ones with their levels ("Liv1" management, "Liv2"
// supervisors, "Liv3" every kind of operaio and addetto) and those the user adds, which always
// take the lowest level. Names are unique, compared as the database compares text (case aside).
// Failures throw DatabaseError.
class JobRoles {
public:
    enum class Added { Done, Exists, Empty };

    static constexpr int kNameLimit = 100;
    static const QString kUserLevel;  // "Liv3"

    // Adds a role named as typed; an empty or blank name and an existing one are refused.
    static Added add(Database& db, const QString& name);
    // Every role's name, by name; the newest role (the largest key).
    static QStringList names(Database& db);
    static QString newest(Database& db);
    // Every role's key and name (ID_Q, QUALIFICA), by name.
    static QList<DbRow> rows(Database& db);
};

}  // namespace store
