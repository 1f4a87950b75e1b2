#pragma once

#include <QString>

// Builds the shipped data folder: the keyed work and lookup databases from the schema files, the
// CSV rows and the schema upgrade steps under data/ (at the program's latest schema version, in
// write-ahead-log mode), and the help texts folder.
class SeedBuilder {
public:
    SeedBuilder(QString dataFolder, QString password);

    // Writes outFolder/dbase/dblavori.qmt, outFolder/dbase/capbanca.qmt and outFolder/Testi.
    // Throws store::DatabaseError or std::runtime_error with a message on a bad input file.
    void build(const QString& outFolder) const;

private:
    void buildDatabase(const QString& target, const QString& schemaFile, const QString& rowsFolder,
                       const QString& stepsFolder) const;
    void copyHelpTexts(const QString& outFolder) const;

    QString data_;
    QString password_;
};
