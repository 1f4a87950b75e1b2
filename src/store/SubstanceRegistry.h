#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "store/DbRow.h"

namespace store {

class Database;

// A hazardous substance or mixture of the registry (SOSTANZEPER) with its CLP label.
struct Substance {
    qint64 id = 0;
    QString name;
    QString typology;
    QString producer;
    QStringList pictograms;  // "GHS01" ... "GHS09"
    QString signalWord;      // "Pericolo", "Attenzione" or empty
    QString dpi;             // what the safety data sheet requires
    QString safetySheet;     // file name in the data root's folder of data sheets; empty: none
};

// The substance registry and the hazard phrases linked to each substance (SOSTANZEPER_FRASI)
// from the shared catalogue (FRASI_RISCHIO). A substance is the same as another when name,
// typology and producer are equal; a phrase is linked once per substance; deleting a link or a
// substance never touches the catalogue. Every function throws DatabaseError.
class SubstanceRegistry {
public:
    enum class Save { Saved, MissingNameOrProducer, Duplicate };
    enum class Link { Linked, NothingChosen, Incomplete, Duplicate };

    static const QStringList kFamilies;     // the four phrase families, in catalogue order
    static const QStringList kPictograms;   // "GHS01" ... "GHS09"
    static const QStringList kSignalWords;  // "Pericolo", "Attenzione"

    // Every substance: ID_S, SOSTANZA, tipologia, PRODUTTORE, ordered by name, typology, producer.
    static QList<DbRow> rows(Database& db);
    static std::optional<Substance> read(Database& db, qint64 id);
    // The choices of the window: names and producers, typologies recorded for a name.
    static QStringList names(Database& db);
    static QStringList producers(Database& db);
    static QStringList typologies(Database& db, const QString& name);

    // Adds the substance and sets its id, unless refused.
    static Save insert(Database& db, Substance& substance);
    // Writes the substance of substance.id; an empty typology keeps the stored one.
    static Save update(Database& db, const Substance& substance);
    // Deletes the substance with its phrase links (the catalogue keeps its phrases).
    static void remove(Database& db, qint64 id);
    // How many POS list the substance.
    static int posCount(Database& db, qint64 id);

    // The phrases of a substance: Id (of the link), ID_F, TIPO_F, COD_F, DESCRIZIONE, by family and code.
    static QList<DbRow> phrases(Database& db, qint64 id);
    // The whole catalogue: ID_F, TIPO_F, COD_F, DESCRIZIONE, by family, code and id.
    static QList<DbRow> catalogue(Database& db);
    // Links the phrase of the family and code with the text as completed: the catalogue row with that
    // code and exactly that text, added when there is none. phraseId receives the row linked.
    static Link link(Database& db, qint64 substanceId, const QString& family, const QString& code, const QString& text,
                     qint64* phraseId = nullptr);
    static void unlink(Database& db, qint64 linkId);
};

}  // namespace store
