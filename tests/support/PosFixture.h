#pragma once

#include <QString>
#include <QStringList>

namespace store {
class Database;
}

// One complete POS in the work database (opened with TestDataRoot::openStore()): a firm, a client,
// a work with every datum the print requires, workers with their DPI and courses, a self-employed,
// emergency teams, activities with a special risk, site activities, equipment, substances with
// phrases, noise and vibration bands, linked risk cards, procedures and attachments. The counts
// make it as big as a test or a benchmark needs. Texts carry apostrophes and accents.
class PosFixture {
public:
    struct Options {
        QString workCode = QStringLiteral("ES24.001");
        int workers = 4;
        int activities = 3;
        int cards = 4;  // at most the cards of the library
        int substances = 2;
        int phrasesPerSubstance = 3;
        bool withSiteDirector = true;  // the first worker is the site director
        bool withVibrations = true;
    };

    // Writes the POS in one transaction; throws store::DatabaseError. Firm, client and
    // self-employed are shared by the POS built in the same database.
    static PosFixture build(store::Database& db, const Options& options);
    static PosFixture build(store::Database& db);

    static const QString kFirm;  // "Edil Sant'Anna S.r.l."

    qint64 idpos = 0;
    QString workCode;
    QStringList workers;   // "Cognome Nome", in the order they were added
    QString siteDirector;  // "Cognome Nome"; empty without one
    QStringList cards;     // titles of the cards linked to work phases
    QString phrase;        // the description of a phrase of the first substance
    QString dpi;           // a DPI handed to every worker
    QString course;        // a course every worker attended
};
