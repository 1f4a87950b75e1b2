#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QVariantList>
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
class Database {
public:
    enum class OpenMode { ReadWrite, ReadOnly, Create };

    // Opens the file with the password. Throws DatabaseError, naming the file, when it is
    // missing, is not a database or the password is wrong.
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
    // Autoincrement key of the row just added on this connection.
    qint64 lastInsertId() const;
    void rekey(const QString& newPassword);

    const QString& path() const { return path_; }
    bool inTransaction() const;

private:
    Database(sqlite3* handle, QString path);
    sqlite3_stmt* prepared(const char* sql);
    void bindAll(sqlite3_stmt* statement, const Params& params, const char* sql);
    [[noreturn]] void fail(const QString& what) const;

    friend class Transaction;
    sqlite3* handle_ = nullptr;
    QString path_;
    QHash<QByteArray, sqlite3_stmt*> statements_;
    int savepointDepth_ = 0;
};

}  // namespace store
