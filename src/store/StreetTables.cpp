/*
 * Maps city names to the lookup database's street tables through a compile-time array. Each entry
 * carries the comune name, the table name and four SQL texts that the macro builds from that name.
 * forComune and forName scan the array in order and return a pointer into it, which stays valid
 * for the program's life. streets runs the select of the chosen entry.
 */
#include "store/StreetTables.h"

#include <array>

#include "store/Database.h"

namespace store {

namespace {

// #table turns the argument into a string, so each statement is built from that argument alone.
// For example, ("LA SPEZIA", LASPEZIA) gives "SELECT Via, Prov, Cap FROM LASPEZIA ORDER BY
// LASPEZIA.Via".
#define VELLARO_STREET_TABLE(comune, table)                                                                     \
    StreetTable {                                                                                               \
        comune, #table, "SELECT Via, Prov, Cap FROM " #table " ORDER BY " #table ".Via", "DELETE FROM " #table, \
            "INSERT INTO " #table " (Via, Prov, Cap) VALUES (?, ?, ?)", "SELECT count(*) FROM " #table          \
    }

// Deduced as std::array<StreetTable, 27>; all() yields the entries in this order.
constexpr std::array kCities{
    VELLARO_STREET_TABLE("MILANO", Milano),
    VELLARO_STREET_TABLE("ANCONA", Ancona),
    VELLARO_STREET_TABLE("BARI", BARI),
    VELLARO_STREET_TABLE("BERGAMO", BERGAMO),
    VELLARO_STREET_TABLE("BOLOGNA", BOLOGNA),
    VELLARO_STREET_TABLE("BRESCIA", BRESCIA),
    VELLARO_STREET_TABLE("CAGLIARI", CAGLIARI),
    VELLARO_STREET_TABLE("CATANIA", CATANIA),
    VELLARO_STREET_TABLE("FIRENZE", FIRENZE),
    VELLARO_STREET_TABLE("GENOVA", GENOVA),
    VELLARO_STREET_TABLE("LA SPEZIA", LASPEZIA),
    VELLARO_STREET_TABLE("LIVORNO", LIVORNO),
    VELLARO_STREET_TABLE("MESSINA", MESSINA),
    VELLARO_STREET_TABLE("MESTRE", MESTRE),
    VELLARO_STREET_TABLE("NAPOLI", NAPOLI),
    VELLARO_STREET_TABLE("PADOVA", PADOVA),
    VELLARO_STREET_TABLE("PALERMO", PALERMO),
    VELLARO_STREET_TABLE("PERUGIA", PERUGIA),
    VELLARO_STREET_TABLE("PESCARA", PESCARA),
    VELLARO_STREET_TABLE("PISA", PISA),
    VELLARO_STREET_TABLE("REGGIO CALABRIA", REGGIOCALABRIA),
    VELLARO_STREET_TABLE("ROMA", ROMA),
    VELLARO_STREET_TABLE("SALERNO", SALERNO),
    VELLARO_STREET_TABLE("TORINO", TORINO),
    VELLARO_STREET_TABLE("TRIESTE", TRIESTE),
    VELLARO_STREET_TABLE("VENEZIA", VENEZIA),
    VELLARO_STREET_TABLE("VERONA", VERONA),
};

#undef VELLARO_STREET_TABLE

}  // namespace

std::span<const StreetTable> StreetTables::all() {
    return kCities;
}

const StreetTable* StreetTables::forComune(const QString& comune) {
    // Only the input is upper-cased, and the stored names are already upper-case, so "la spezia"
    // matches but " La Spezia" with a leading space does not.
    const QString upper = comune.toUpper();
    for (const StreetTable& city : kCities) {
        if (upper == QLatin1String(city.comune)) {
            return &city;
        }
    }
    return nullptr;
}

const StreetTable* StreetTables::forName(const QString& name) {
    for (const StreetTable& city : kCities) {
        // Either spelling finds the city: "laspezia" matches the table and "La Spezia" matches the
        // comune. The first matching entry wins.
        if (name.compare(QLatin1String(city.table), Qt::CaseInsensitive) == 0 ||
            name.compare(QLatin1String(city.comune), Qt::CaseInsensitive) == 0) {
            return &city;
        }
    }
    return nullptr;
}

QList<DbRow> StreetTables::streets(Database& lookup, const StreetTable& city) {
    return lookup.select(city.selectSql);
}

}  // namespace store
