#pragma once

#include <QList>
#include <QString>

namespace store {

class Database;

// The program's two database files.
enum class Schema { Work, Lookup };

// The schema versions of a database file and the steps between them. Version 1 is the released
// schema (data/schema/work.sql and lookup.sql, never edited again); version N is reached from
// N - 1 by the step file data/schema/upgrades/<work|lookup>/NNNN.sql, built into the program. A
// file records its version in PRAGMA user_version (the released files carry 0, read as 1), and
// the program's version of a schema is its last step's (1 without steps).
//
// An upgrade needs no other program to be writing: it waits for the write lock, makes a safety
// copy of the file beside it (dblavori.qmt.v1.bak: the file as it was at version 1), runs every
// missing step and records the new version, all in one transaction. If a step fails, nothing of
// the upgrade stays and the file is left byte for byte as it was.
class SchemaUpgrade {
public:
    // The program's own steps for the schema.
    explicit SchemaUpgrade(Schema schema);
    // The steps NNNN.sql of a folder (the seed builder's data folder, a test's own). Throws
    // DatabaseError when they are not numbered 0002, 0003, ... without gaps.
    explicit SchemaUpgrade(const QString& stepsFolder);

    int latestVersion() const { return 1 + static_cast<int>(steps_.size()); }
    static int versionOf(Database& db);

    // Throws DatabaseError (Reason::TooNew) when the file is of a later version than the
    // program's, without touching it.
    void refuseNewer(Database& db) const;
    bool isUpToDate(Database& db) const;

    struct Outcome {
        int from = 0;
        int to = 0;
        QString safetyCopy;  // empty when the file was already up to date (and nothing was copied)
    };
    // Brings a file opened for writing, outside any transaction, to the latest version. Throws
    // DatabaseError: TooNew (untouched), InUse (another program kept it locked; untouched),
    // UpgradeFailed (a step failed or the safety copy could not be written; untouched).
    Outcome bringUpToDate(Database& db) const;
    // Runs every step on a file just built at version 1, and records the version: the seed
    // builder's way to the latest version. No safety copy.
    void applySteps(Database& db) const;

    static QString safetyCopyPath(const QString& databasePath, int version);

    // Where the built-in steps are read: a folder with work/ and lookup/ in it. Tests point it at
    // their own steps; an empty folder restores the program's.
    static void setBuiltInStepsRoot(const QString& folder);

private:
    struct Step {
        int version = 0;
        QString name;  // "0002.sql"
        QString sql;
    };

    void load(const QString& stepsFolder);
    void runSteps(Database& db, int from) const;
    QString upgradeFailed(Database& db, int from, const QString& why) const;

    QList<Step> steps_;
};

}  // namespace store
