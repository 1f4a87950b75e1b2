#pragma once

#include <QString>
#include <QStringList>

namespace store {

class Database;

// The lists that learn what the user types: the registries' typologies (TIPOLOGIE) and the
// workers' hiring types (assunzione), education titles (Titolo) and employment offices (Ufficio).
// Each row is a number and a text. Every function throws DatabaseError.
class LearntLists {
public:
    enum class List { Typologies, HiringTypes, EducationTitles, EmploymentOffices };

    // The texts of the list in text order.
    static QStringList texts(Database& db, List list);
    // Stores the text with the number above the highest stored one (1 for an empty list), so a
    // number is never given twice, also after a row was deleted.
    static void add(Database& db, List list, const QString& text);
};

}  // namespace store
