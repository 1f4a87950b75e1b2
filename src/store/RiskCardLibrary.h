#pragma once

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

#include "store/Database.h"

namespace store {

// What a risk card says: its title, the entries of its five sections (by section key, in order)
// and its supplementary text.
struct CardContent {
    QString title;
    QMap<QString, QStringList> sections;
    QString integrative;

    QStringList entries(const QString& section) const { return sections.value(section); }
    bool isEmpty() const;
    bool operator==(const CardContent& other) const;
};

// The shared library of numbered risk cards (`SCHEDE`, `SCHEDE_VOCI`, `SCHEDE_INTEGRATIVE`) and the
// links that tie a POS to them (`POS_SCHEDE_LAVORAZIONI`, `POS_SCHEDE`). A card may exist in several
// versions, rows of `SCHEDE` with the same number and title; the current version is the one with the
// highest `ID`. A POS links to one version of each card and keeps it until told otherwise.
//
// Every function throws DatabaseError; those that write several rows do it in one transaction.
class RiskCardLibrary {
public:
    // The link texts of a POS's card: all its work phases, or none (left out of the printed cards).
    static const QString kAll;   // "Tutte"
    static const QString kNone;  // "Nessuna"
    // The work phases of a card's link as printed: "Tutte le lavorazioni del cantiere" or
    // "Attività n. " and the activity numbers.
    static QString phasesCaption(const QString& phases);
    // The same naming each phase by its activity, "3 - Montaggio ponteggio", one per line; names
    // holds the activities' texts by number in lower case (phaseNames). A number the POS no longer
    // has reads "Attività n. " and the number.
    static QString phasesCaption(const QString& phases, const QHash<QString, QString>& names);
    // The texts of the POS's activities (firm's and self-employed's) by their number in lower case.
    static QHash<QString, QString> phaseNames(Database& db, qint64 idpos);

    // The section keys of `SCHEDE_VOCI.SEZIONE`, in print order, and their printed titles.
    static const QStringList& sectionKeys();
    static QString sectionTitle(const QString& section);
    static QString integrativeTitle();

    // The card version of that ID (columns ID, NUM_S, Scheda), if any.
    static std::optional<DbRow> card(Database& db, qint64 id);
    // The versions of the card of that version ID (same number and title), oldest first.
    static QList<DbRow> versions(Database& db, qint64 id);
    // The current version of the card of that version ID.
    static qint64 currentVersion(Database& db, qint64 id);
    // The number a new card gets: one more than the highest in the library.
    static int nextFreeNumber(Database& db);
    static CardContent content(Database& db, qint64 id);
    // How many POS link to that version.
    static int posCount(Database& db, qint64 id);

    // Adds a card to the library with its content, and lists it in every POS as "Nessuna", so
    // that each can link it to its own work phases. Returns its ID.
    static qint64 addCard(Database& db, int number, const CardContent& content);
    // A new version of the card, copying the entries and supplementary text of version fromId.
    static qint64 newVersion(Database& db, qint64 fromId);
    // Replaces the entries and supplementary text of a version (the title is not changed).
    static void writeContent(Database& db, qint64 id, const CardContent& content);
    // Moves the POS's link, with its chosen work phases, from one version of a card to another.
    static void moveLink(Database& db, qint64 idpos, qint64 fromId, qint64 toId);
    // Edits a card for this POS and the ones created after it: a new version with that content
    // becomes current and the POS links to it; other POS keep their version. Returns the new ID.
    static qint64 editForPos(Database& db, qint64 idpos, qint64 id, const CardContent& content);

    // Links the POS's card to its work phases: "Tutte", "Nessuna" or the chosen activities
    // (`POS_ATTIVITA.ID`) with their numbers joined by ", " as the text.
    static void setPhases(Database& db, qint64 idpos, qint64 cardId, const QString& phases,
                          const QList<qint64>& activityIds = {});
    // Deletes an activity of a POS (`POS_ATTIVITA.ID`) and takes it out of the work phases of the
    // POS's cards: its number leaves their texts once for each time the card chose it, and a card
    // left with no phase concerns none ("Nessuna"). The other activities keep their numbers.
    static void deleteActivity(Database& db, qint64 activityId);

    // The POS's cards: ID (the link), ID_SCHEDA, NUM_S, Scheda, Lavorazioni, by number.
    static QList<DbRow> cardsOfPos(Database& db, qint64 idpos);
    // The work phases text of the POS's card; empty when the POS does not list the card.
    static QString phasesOf(Database& db, qint64 idpos, qint64 cardId);
    // The activities the POS's card chose: ID_SCHEDA, ID_POS, ID, NUM, ATTIVITA, by number.
    static QList<DbRow> chosenActivities(Database& db, qint64 idpos, qint64 cardId);
};

}  // namespace store
