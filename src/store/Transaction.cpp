#include "store/Transaction.h"

#include <sqlcipher/sqlite3.h>

namespace store {

Transaction::Transaction(Database& db) : db_(db) {
    if (db_.inTransaction()) {
        name_ = "vellaro_sp" + QByteArray::number(db_.savepointDepth_);
        db_.executeScript(QString::fromLatin1("SAVEPOINT " + name_));
    } else {
        // A read-only connection has no write lock to take.
        db_.executeScript(db_.isReadOnly() ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE"));
    }
    ++db_.savepointDepth_;
}

Transaction::~Transaction() {
    if (done_) {
        return;
    }
    --db_.savepointDepth_;
    // Never throw from here: a failed rollback leaves the engine's own recovery to do its work.
    const QByteArray sql = name_.isEmpty() ? QByteArray("ROLLBACK") : "ROLLBACK TO " + name_ + "; RELEASE " + name_;
    sqlite3_exec(db_.handle_, sql.constData(), nullptr, nullptr, nullptr);
}

void Transaction::commit() {
    if (done_) {
        return;
    }
    db_.executeScript(name_.isEmpty() ? QStringLiteral("COMMIT") : QString::fromLatin1("RELEASE " + name_));
    done_ = true;
    --db_.savepointDepth_;
}

}  // namespace store
