#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>

#include "store/DatabaseError.h"
#include "store/DbRow.h"

struct sqlite3;
struct sqlite3_stmt;

namespace store {

using Params = QVariantList;

// One open, keyed SQLCipher database file. Statements are SQL constants with bound parameters;
// prepared statements are kept for reuse. Bound values follow the store's conventions: a
// bool is written -1 / 0, a QDate as ISO text, an invalid QVariant as Null.
//
// Other programs may use the same file at the same time (another user of the computer, a
// command-line print or import): every connection waits up to lockWait() for a lock another
// program holds, from its very first read on, and when the wait runs out the DatabaseError says
// that the data are in use (Reason::InUse), never that the password is wrong.
class Database {
public:
    enum class OpenMode { ReadWrite, ReadOnly, Create };

    // Opens the file with the password. Throws DatabaseError, naming the file, when it is
    // missing, is not a database, the password is wrong or another program keeps it locked.
    static std::unique_ptr<Database> open(const QString& path, const QString& password,
                                          OpenMode mode = OpenMode::ReadWrite);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    QList<DbRow> select(const char* sql, const Params& params = {});
    std::optional<DbRow> selectOne(const char* sql, const Params& params = {});
    // The first column of the first row, or an invalid QVariant when there is no row.
    QVariant scalar(const char* sql, const Params& params = {});
    // Runs a statement that returns no rows; gives the number of rows it changed.
    qint64 execute(const char* sql, const Params& params = {});
    // Runs several statements separated by semicolons, without parameters (schema files).
    void executeScript(const QString& script);
    // The same, one statement at a time: before each, refusal gets the statement's text and
    // gives the reason to refuse it (the script stops there with a DatabaseError), or nothing.
    void executeScript(const QString& script, const std::function<QString(const QString& statement)>& refusal);
    // Autoincrement key of the row just added on this connection.
    qint64 lastInsertId() const;
    // Stops the statement running on this connection as soon as the engine can, from any thread:
    // the statement throws DatabaseError. Nothing starts or waits.
    void interrupt();
    // Re-keys the file, then copies the write-ahead log into it (see checkpoint()).
    void rekey(const QString& newPassword);

    // Writes a copy of the file as it is at the start of the copy into a new file keyed with the
    // password (this file's own): page by page through the engine's online backup, while this
    // connection and other programs go on reading and writing. progress gets the pages copied and
    // the pages in all. Throws DatabaseError; a failed copy leaves no target file.
    void copyTo(const QString& targetPath, const QString& password,
                const std::function<void(int done, int total)>& progress = {});

    // Puts the file in write-ahead-log mode, so that readers never wait for a writer and a
    // writer never waits for readers; false when the file stays in its journal mode (read-only
    // file, or another program kept it locked). The mode is the file's, kept from then on.
    bool useWriteAheadLog();
    QString journalMode();
    // Copies every committed change from the write-ahead log into the file itself and empties
    // the log; false when other programs kept it from finishing within the lock wait. Every
    // commit already does this when no one is reading (a copy of the file alone is complete).
    bool checkpoint();
    // From now on the connection refuses every write (the lookup database in the program).
    void setQueryOnly();
    bool isReadOnly() const;

    const QString& path() const { return path_; }
    bool inTransaction() const;

    // How long a connection waits for a lock held by another program: 10 seconds unless set.
    // Applies to the connections opened afterwards.
    static int lockWait();
    static void setLockWait(int milliseconds);
    // The message for a lock that outlasted the wait.
    static QString inUseMessage(const QString& path);

private:
    Database(sqlite3* handle, QString path);
    sqlite3_stmt* prepared(const char* sql);
    void bindAll(sqlite3_stmt* statement, const Params& params, const char* sql);
    [[noreturn]] void fail(const QString& what) const;
    [[noreturn]] void fail(const QString& what, int code, const QString& engineMessage) const;

    friend class Transaction;
    sqlite3* handle_ = nullptr;
    QString path_;
    QHash<QByteArray, sqlite3_stmt*> statements_;
    int savepointDepth_ = 0;
    bool queryOnly_ = false;
};

}  // namespace store
