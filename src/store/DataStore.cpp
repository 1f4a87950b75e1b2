#include "store/DataStore.h"

#include <QDir>
#include <QFileInfo>

#include "store/SchemaUpgrade.h"

namespace store {

namespace {

std::unique_ptr<Database>& workDb() {
    static std::unique_ptr<Database> db;
    return db;
}

std::unique_ptr<Database>& lookupDb() {
    static std::unique_ptr<Database> db;
    return db;
}

// The password the files were opened with, for the further connections.
QString& openPassword() {
    static QString password;
    return password;
}

}  // namespace

QString DataStore::workPath(const QString& dataRoot) {
    return QDir(dataRoot).filePath(QStringLiteral("dbase/dblavori.qmt"));
}

QString DataStore::lookupPath(const QString& dataRoot) {
    // The lookup file has been shipped under both spellings; on Windows they are the same file.
    const QDir dbase(QDir(dataRoot).filePath(QStringLiteral("dbase")));
    const QString mixedCase = dbase.filePath(QStringLiteral("CapBanca.qmt"));
    const QString lowerCase = dbase.filePath(QStringLiteral("capbanca.qmt"));
    return QFileInfo::exists(lowerCase) || !QFileInfo::exists(mixedCase) ? lowerCase : mixedCase;
}

const QString DataStore::kUpgradingStatus = QStringLiteral("... Aggiornamento degli archivi in corso...");

void DataStore::open(const QString& dataRoot, const QString& password,
                     const std::function<void(const QString& status)>& status) {
    // The lookup file is opened for writing to be upgraded and to set its journal mode; the program
    // then only reads it.
    auto work = Database::open(workPath(dataRoot), password, Database::OpenMode::ReadWrite);
    auto lookup = Database::open(lookupPath(dataRoot), password, Database::OpenMode::ReadWrite);
    const SchemaUpgrade workSteps(Schema::Work);
    const SchemaUpgrade lookupSteps(Schema::Lookup);
    // A file of a newer program stops everything before the other file is upgraded.
    workSteps.refuseNewer(*work);
    lookupSteps.refuseNewer(*lookup);
    if (status && (!workSteps.isUpToDate(*work) || !lookupSteps.isUpToDate(*lookup))) {
        status(kUpgradingStatus);
    }
    workSteps.bringUpToDate(*work);
    lookupSteps.bringUpToDate(*lookup);
    work->useWriteAheadLog();
    lookup->useWriteAheadLog();
    lookup->setQueryOnly();
    workDb() = std::move(work);
    lookupDb() = std::move(lookup);
    openPassword() = password;
}

void DataStore::close() {
    workDb().reset();
    lookupDb().reset();
    openPassword().clear();
}

bool DataStore::isOpen() {
    return workDb() != nullptr;
}

Database& DataStore::work() {
    if (!workDb()) {
        throw DatabaseError(QStringLiteral("Il database dei lavori non è aperto."));
    }
    return *workDb();
}

std::unique_ptr<Database> DataStore::openWorkConnection() {
    return workConnectionOpener()();
}

std::function<std::unique_ptr<Database>()> DataStore::workConnectionOpener() {
    return [path = work().path(), password = openPassword()] {
        return Database::open(path, password, Database::OpenMode::ReadWrite);
    };
}

Database& DataStore::lookup() {
    if (!lookupDb()) {
        throw DatabaseError(QStringLiteral("Il database dei comuni e delle banche non è aperto."));
    }
    return *lookupDb();
}

}  // namespace store
