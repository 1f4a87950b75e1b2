/*
 * Wraps one SQLCipher connection and turns every engine failure into a DatabaseError with a user
 * message. open() checks that the file exists, opens it with flags chosen by the mode, sets the
 * lock wait and per-commit checkpointing, applies the key and runs a probe read, since only
 * reading a page shows whether the key fits. Queries go through prepared(), which caches each
 * compiled statement by its SQL text, then bindAll(), with a StatementReset guard that readies the
 * cached statement for its next use even when a step throws. Failures are routed through fail(),
 * which logs the engine's text and always reports a busy code as the in-use message. copyTo(),
 * checkpoint() and rekey() deal with the backup and the write-ahead log.
 */
#include "store/Database.h"

#include <sqlcipher/sqlite3.h>

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <atomic>

#include "store/EngineFailure.h"

namespace store {

namespace {

// Any read of the schema table forces the first page to be decrypted, so getting a row back proves
// the key; open() uses it for that, and copyTo() uses it to start its read transaction.
const char* const kProbeSql = "SELECT count(*) FROM sqlite_master";
// Setting the mode returns the mode now in force as a one-row result, which useWriteAheadLog()
// compares with "wal"; a file that cannot switch answers with its old mode.
const char* const kUseWal = "PRAGMA journal_mode = WAL";
const char* const kJournalMode = "PRAGMA journal_mode";

// Shared by all threads and read by each open() when it sets the busy timeout, so a change reaches
// only connections opened later.
std::atomic<int> lockWaitMilliseconds{10000};

// Busy: another connection holds the lock (the engine's wait ran out).
bool isBusy(int code) {
    // Extended codes keep the primary code in the low byte, so SQLITE_BUSY_SNAPSHOT, for example,
    // also counts as busy.
    return (code & 0xff) == SQLITE_BUSY;
}

QString engineMessage(sqlite3* handle) {
    return QString::fromUtf8(sqlite3_errmsg(handle));
}

// fail() names only the file, while open() and copyTo() put the full path in their messages.
QString nativeName(const QString& path) {
    return QFileInfo(path).fileName();
}

// The engine's own words, in English, with its code: only for whoever turns this category on
// (QT_LOGGING_RULES="vellaro.engine.info=true"); the user reads the Italian cause.
Q_LOGGING_CATEGORY(engineLog, "vellaro.engine", QtWarningMsg)

void logEngineFailure(const QString& path, int code, const QString& engineText) {
    qCInfo(engineLog, "%s: code %d: %s", qPrintable(path), code, qPrintable(engineText));
}

// Scope guard for the cached statements in select() and execute(): however they are left,
// including by a throw from bindAll() or fail(), the statement is reset and its bindings are
// cleared, so the next caller that gets it from prepared() finds it ready.
class StatementReset {
public:
    explicit StatementReset(sqlite3_stmt* statement) : statement_(statement) {}
    ~StatementReset() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }

private:
    sqlite3_stmt* statement_;
};

// Converts by the storage type of the value in this row, not by the declared column type, so one
// column can give different QVariant types from row to row. NULL falls to the default case and
// gives an invalid QVariant, which DbRow reads as Null. Text and blobs are copied with their byte
// length.
QVariant columnValue(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER:
            return QVariant(static_cast<qlonglong>(sqlite3_column_int64(statement, column)));
        case SQLITE_FLOAT:
            return QVariant(sqlite3_column_double(statement, column));
        case SQLITE_TEXT:
            return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                                              sqlite3_column_bytes(statement, column)));
        case SQLITE_BLOB:
            return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(statement, column)),
                                       sqlite3_column_bytes(statement, column)));
        default:
            return QVariant();
    }
}

}  // namespace

// Except in Create mode, a path that is not a regular file is refused with its own message before
// any engine call.
std::unique_ptr<Database> Database::open(const QString& path, const QString& password, OpenMode mode) {
    if (mode != OpenMode::Create && !QFileInfo(path).isFile()) {
        throw DatabaseError(QStringLiteral("Il file di database «%1» non esiste.").arg(path));
    }
    // FULLMUTEX puts the connection in serialized mode, so the engine serializes calls made on it
    // from several threads.
    int flags = SQLITE_OPEN_FULLMUTEX;
    switch (mode) {
        case OpenMode::ReadOnly:
            flags |= SQLITE_OPEN_READONLY;
            break;
        case OpenMode::ReadWrite:
            flags |= SQLITE_OPEN_READWRITE;
            break;
        case OpenMode::Create:
            flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
            break;
    }
    sqlite3* handle = nullptr;
    const QByteArray nativePath = path.toUtf8();
    // On failure the engine usually still hands back a handle that holds the error. The code and
    // text are read from it, and it must be closed. Without a handle only the primary rc is known.
    if (const int rc = sqlite3_open_v2(nativePath.constData(), &handle, flags, nullptr); rc != SQLITE_OK) {
        const int code = handle ? sqlite3_extended_errcode(handle) : rc;
        const int systemError = handle ? sqlite3_system_errno(handle) : 0;
        logEngineFailure(path, code, handle ? engineMessage(handle) : QString());
        // Closing a null handle is a harmless no-op in SQLite.
        sqlite3_close(handle);
        throw DatabaseError(QStringLiteral("Impossibile aprire il file di database «%1»: %2.")
                                .arg(path, EngineFailure::cause(code, systemError)),
                            EngineFailure::reason(code));
    }
    // From here the unique_ptr owns the handle, so every later throw in open() closes it, and
    // finalizes any statements, through the destructor.
    std::unique_ptr<Database> db(new Database(handle, path));
    // Another program may be writing: wait for its lock from the first read on (the key check).
    sqlite3_busy_timeout(handle, lockWait());
    // Each commit copies the log into the file when no one is reading (see checkpoint()).
    sqlite3_wal_autocheckpoint(handle, 1);
    const QByteArray key = password.toUtf8();
    // With an empty password no key is set, and the file is read as an unencrypted database.
    if (!key.isEmpty() && sqlite3_key(handle, key.constData(), static_cast<int>(key.size())) != SQLITE_OK) {
        logEngineFailure(path, sqlite3_extended_errcode(handle), engineMessage(handle));
        throw DatabaseError(QStringLiteral("Impossibile aprire il file di database «%1»: la chiave non è stata "
                                           "accettata.")
                                .arg(path));
    }
    // The key is only checked when the first page is read.
    sqlite3_stmt* probe = nullptr;
    // A row from the probe means the key decrypted the first page. Any other outcome is sorted out
    // below, after the statement is finalized.
    int rc = sqlite3_prepare_v2(handle, kProbeSql, -1, &probe, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(probe);
    }
    sqlite3_finalize(probe);
    if (rc == SQLITE_ROW) {
        return db;
    }
    // Checked first: a lock held past the wait also fails the probe, and it must not fall through
    // to the key or file-format causes below.
    if (isBusy(rc)) {
        throw DatabaseError(inUseMessage(path), DatabaseError::Reason::InUse);
    }
    // With a key that does not fit, the decrypted first page does not look like a database and the
    // engine answers SQLITE_NOTADB. That code is passed as it is; other codes are read back from
    // the handle in their extended form.
    const int code = rc == SQLITE_NOTADB ? rc : sqlite3_extended_errcode(handle);
    logEngineFailure(path, code, engineMessage(handle));
    throw DatabaseError(QStringLiteral("Impossibile aprire il file di database «%1»: %2.")
                            .arg(path, EngineFailure::cause(code, sqlite3_system_errno(handle))),
                        EngineFailure::reason(code));
}

int Database::lockWait() {
    return lockWaitMilliseconds.load();
}

void Database::setLockWait(int milliseconds) {
    lockWaitMilliseconds.store(milliseconds);
}

QString Database::inUseMessage(const QString& path) {
    return QStringLiteral(
               "I dati sono in uso da un altro programma (Vellaro aperto da un altro utente di questo computer, "
               "oppure una stampa o un'importazione da riga di comando) e non si sono liberati in tempo: "
               "l'operazione non è stata eseguita. Riprovare tra qualche istante. (File «%1»)")
        .arg(path);
}

Database::Database(sqlite3* handle, QString path) : handle_(handle), path_(std::move(path)) {}

// The cached statements are finalized before the close, because sqlite3_close refuses to close a
// connection that still has unfinalized statements.
Database::~Database() {
    for (sqlite3_stmt* statement : std::as_const(statements_)) {
        sqlite3_finalize(statement);
    }
    sqlite3_close(handle_);
}

// Reads the code and text from the handle, so it must be called right after the failing call,
// before another call on the connection overwrites them.
void Database::fail(const QString& what) const {
    fail(what, sqlite3_extended_errcode(handle_), engineMessage(handle_));
}

// Never returns: every path logs first, then throws.
void Database::fail(const QString& what, int code, const QString& engineMessage) const {
    logEngineFailure(path_, code, engineMessage);
    if (isBusy(code)) {
        throw DatabaseError(inUseMessage(path_), DatabaseError::Reason::InUse);
    }
    // A rule of the archive that refuses a change (a trigger's RAISE) speaks in the words its author
    // wrote, not the engine's.
    const QString cause = code == SQLITE_CONSTRAINT_TRIGGER && !engineMessage.isEmpty()
                              ? engineMessage
                              : EngineFailure::cause(code, sqlite3_system_errno(handle_));
    throw DatabaseError(QStringLiteral("Errore sul database «%1»: %2 (%3).").arg(nativeName(path_), what, cause),
                        EngineFailure::reason(code));
}

sqlite3_stmt* Database::prepared(const char* sql) {
    // The lookup borrows the caller's bytes without copying them. A hit returns the statement
    // already prepared for this exact SQL text.
    const QByteArray key = QByteArray::fromRawData(sql, static_cast<qsizetype>(qstrlen(sql)));
    auto found = statements_.constFind(key);
    if (found != statements_.constEnd()) {
        return found.value();
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(handle_, sql, -1, &statement, nullptr) != SQLITE_OK) {
        fail(QStringLiteral("istruzione non valida"));
    }
    // On a miss the SQL is copied into a key that owns its bytes, so callers are not required to
    // keep the string alive. A failed prepare has already thrown, so nothing invalid is cached.
    statements_.insert(QByteArray(sql), statement);
    return statement;
}

void Database::bindAll(sqlite3_stmt* statement, const Params& params, const char* sql) {
    // A count mismatch is refused before anything is bound, so a statement never runs with
    // parameters left unbound, which the engine would take as NULL.
    if (sqlite3_bind_parameter_count(statement) != params.size()) {
        throw DatabaseError(QStringLiteral("Numero di parametri errato per «%1».").arg(QString::fromUtf8(sql)));
    }
    for (int i = 0; i < params.size(); ++i) {
        const QVariant& v = params.at(i);
        // SQLite numbers parameters from 1.
        const int index = i + 1;
        int rc = SQLITE_OK;
        // Anything the QVariant reports as invalid or null binds as NULL.
        if (!v.isValid() || v.isNull()) {
            rc = sqlite3_bind_null(statement, index);
        } else {
            switch (v.typeId()) {
                case QMetaType::Bool:
                    // True is stored as -1. DbRow::flag() takes any nonzero value as true, so rows
                    // written with 1 also read as true.
                    rc = sqlite3_bind_int64(statement, index, v.toBool() ? -1 : 0);
                    break;
                case QMetaType::Int:
                case QMetaType::UInt:
                case QMetaType::Long:
                case QMetaType::LongLong:
                case QMetaType::ULongLong:
                case QMetaType::Short:
                case QMetaType::UShort:
                    rc = sqlite3_bind_int64(statement, index, v.toLongLong());
                    break;
                case QMetaType::Double:
                case QMetaType::Float:
                    rc = sqlite3_bind_double(statement, index, v.toDouble());
                    break;
                case QMetaType::QDate: {
                    const QByteArray text = v.toDate().toString(Qt::ISODate).toUtf8();
                    // SQLITE_TRANSIENT makes the engine copy the bytes, which is needed because
                    // text is a local that is gone at the end of this case.
                    rc = sqlite3_bind_text(statement, index, text.constData(), static_cast<int>(text.size()),
                                           SQLITE_TRANSIENT);
                    break;
                }
                case QMetaType::QByteArray: {
                    const QByteArray blob = v.toByteArray();
                    rc = sqlite3_bind_blob(statement, index, blob.constData(), static_cast<int>(blob.size()),
                                           SQLITE_TRANSIENT);
                    break;
                }
                // Every other type, QString included, binds as its toString() text in UTF-8.
                default: {
                    const QByteArray text = v.toString().toUtf8();
                    rc = sqlite3_bind_text(statement, index, text.constData(), static_cast<int>(text.size()),
                                           SQLITE_TRANSIENT);
                    break;
                }
            }
        }
        if (rc != SQLITE_OK) {
            fail(QStringLiteral("parametro non valido"));
        }
    }
}

QList<DbRow> Database::select(const char* sql, const Params& params) {
    sqlite3_stmt* statement = prepared(sql);
    StatementReset reset(statement);
    bindAll(statement, params, sql);
    // The column count is known after prepare, before any step, so the names are built even for a
    // result with no rows.
    const int columns = sqlite3_column_count(statement);
    QStringList names;
    names.reserve(columns);
    for (int c = 0; c < columns; ++c) {
        // The names are lowercased once here and shared by every row through one pointer. DbRow
        // lowercases the name it is asked for, which makes lookups case-insensitive.
        names << QString::fromUtf8(sqlite3_column_name(statement, c)).toLower();
    }
    const auto shared = QSharedPointer<const QStringList>::create(std::move(names));
    QList<DbRow> rows;
    for (;;) {
        const int rc = sqlite3_step(statement);
        if (rc == SQLITE_DONE) {
            break;
        }
        if (rc != SQLITE_ROW) {
            fail(QStringLiteral("lettura non riuscita"));
        }
        QVector<QVariant> values;
        values.reserve(columns);
        for (int c = 0; c < columns; ++c) {
            values << columnValue(statement, c);
        }
        rows << DbRow(shared, std::move(values));
    }
    return rows;
}

// Runs the full select and keeps the first row, so every row is still stepped and converted.
std::optional<DbRow> Database::selectOne(const char* sql, const Params& params) {
    QList<DbRow> rows = select(sql, params);
    if (rows.isEmpty()) {
        return std::nullopt;
    }
    return rows.first();
}

QVariant Database::scalar(const char* sql, const Params& params) {
    const auto row = selectOne(sql, params);
    return row && row->columnCount() > 0 ? row->at(0) : QVariant();
}

qint64 Database::execute(const char* sql, const Params& params) {
    sqlite3_stmt* statement = prepared(sql);
    StatementReset reset(statement);
    bindAll(statement, params, sql);
    // Stepping until DONE lets a statement that returns rows still run to its end; its rows are
    // dropped.
    int rc = sqlite3_step(statement);
    while (rc == SQLITE_ROW) {
        rc = sqlite3_step(statement);
    }
    if (rc != SQLITE_DONE) {
        fail(QStringLiteral("scrittura non riuscita"));
    }
    // sqlite3_changes counts the rows changed by the latest INSERT, UPDATE or DELETE on this
    // connection; after any other statement it still gives the earlier count.
    return sqlite3_changes(handle_);
}

void Database::executeScript(const QString& script) {
    char* error = nullptr;
    const QByteArray text = script.toUtf8();
    // sqlite3_exec runs the statements in order and stops at the first failure. The ones before it
    // stay applied unless the caller is inside a transaction.
    const int rc = sqlite3_exec(handle_, text.constData(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        // The engine's message is captured before it is freed and passed to fail() explicitly,
        // where it becomes the cause shown for a trigger refusal.
        const QString why = QString::fromUtf8(error ? error : "");
        sqlite3_free(error);
        fail(QStringLiteral("istruzione non riuscita"), sqlite3_extended_errcode(handle_), why);
    }
}

// Each pass prepares only the next statement, and tail points just past it. The text between next
// and tail, trimmed, is what refusal receives and what a failure names.
void Database::executeScript(const QString& script, const std::function<QString(const QString& statement)>& refusal) {
    const QByteArray text = script.toUtf8();
    const char* next = text.constData();
    while (*next) {
        sqlite3_stmt* statement = nullptr;
        const char* tail = nullptr;
        if (sqlite3_prepare_v2(handle_, next, -1, &statement, &tail) != SQLITE_OK) {
            fail(QStringLiteral("istruzione non valida"));
        }
        const QString sql = QString::fromUtf8(next, static_cast<qsizetype>(tail - next)).trimmed();
        next = tail;
        if (!statement) {
            continue;  // only blanks or comments
        }
        // These statements are not cached, so the unique_ptr finalizes each one when its iteration
        // ends or a throw leaves it.
        std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> owner(statement, &sqlite3_finalize);
        const QString why = refusal(sql);
        if (!why.isEmpty()) {
            throw DatabaseError(QStringLiteral("Errore sul database «%1»: %2").arg(nativeName(path_), why));
        }
        int rc = sqlite3_step(statement);
        while (rc == SQLITE_ROW) {
            rc = sqlite3_step(statement);
        }
        if (rc != SQLITE_DONE) {
            fail(QStringLiteral("istruzione «%1» non riuscita").arg(sql));
        }
    }
}

qint64 Database::lastInsertId() const {
    return sqlite3_last_insert_rowid(handle_);
}

// Makes the running step return SQLITE_INTERRUPT, which that caller's check turns into a
// DatabaseError through fail().
void Database::interrupt() {
    sqlite3_interrupt(handle_);
}

// Throws only while the file keeps its key: once sqlite3_rekey has committed, the new key is in force
// and a failure to copy the log into the file must not make the caller believe otherwise.
void Database::rekey(const QString& newPassword) {
    const QByteArray key = newPassword.toUtf8();
    if (sqlite3_rekey(handle_, key.constData(), static_cast<int>(key.size())) != SQLITE_OK) {
        fail(QStringLiteral("cambio della password non riuscito"));
    }
    // The new key is committed: from here on nothing may report the change as failed. The re-keyed
    // pages are in the log; the file itself gets them now when it can, else at the close.
    try {
        checkpoint();
    } catch (const DatabaseError&) {
        // the log keeps them, which the engine reads as part of the file
    }
}

void Database::copyTo(const QString& targetPath, const QString& password,
                      const std::function<void(int done, int total)>& progress) {
    // Each step copies up to 512 pages. Example: for 1300 pages, progress gets 512 and 1024 during
    // the loop, and 1300 of 1300 only after finish.
    constexpr int kPagesPerStep = 512;
    // Any existing file at the target is removed, so Create makes a new database keyed with the
    // given password.
    QFile::remove(targetPath);
    auto target = open(targetPath, password, OpenMode::Create);
    // The copy is of one moment: a read transaction keeps this connection's view of the file for
    // the whole copy, whatever the other connections commit meanwhile.
    const bool ownTransaction = !inTransaction();
    if (ownTransaction) {
        executeScript(QStringLiteral("BEGIN"));
        // BEGIN alone takes no lock. The probe read starts the read transaction at once, which
        // fixes the snapshot before the backup begins.
        scalar(kProbeSql);
    }
    sqlite3_backup* backup = sqlite3_backup_init(target->handle_, "main", handle_, "main");
    // Without a backup object the reason is on the target handle, so its text is taken now, before
    // later calls can change it.
    int rc = backup ? SQLITE_OK : sqlite3_errcode(target->handle_);
    const QString targetError = backup ? QString() : engineMessage(target->handle_);
    while (backup && (rc == SQLITE_OK || isBusy(rc) || (rc & 0xff) == SQLITE_LOCKED)) {
        rc = sqlite3_backup_step(backup, kPagesPerStep);
        if (progress && rc != SQLITE_DONE) {
            const int total = sqlite3_backup_pagecount(backup);
            progress(total - sqlite3_backup_remaining(backup), total);
        }
        if (rc == SQLITE_DONE) {
            break;
        }
        if (isBusy(rc) || (rc & 0xff) == SQLITE_LOCKED) {
            break;  // the engine already waited the lock wait; the copy fails below
        }
    }
    if (backup) {
        const int total = sqlite3_backup_pagecount(backup);
        // The page count is read before finish, which frees the backup object.
        sqlite3_backup_finish(backup);
        if (rc == SQLITE_DONE && progress) {
            progress(total, total);
        }
    }
    // The read transaction is ended before any throw below, so a failed copy never leaves this
    // connection inside it.
    if (ownTransaction) {
        executeScript(QStringLiteral("COMMIT"));
    }
    if (rc != SQLITE_DONE) {
        const int systemError = sqlite3_system_errno(target->handle_);
        logEngineFailure(targetPath, rc, backup ? QString::fromUtf8(sqlite3_errstr(rc)) : targetError);
        // The target connection is closed before its file is removed, so no partial copy is left
        // behind.
        target.reset();
        QFile::remove(targetPath);
        if (isBusy(rc)) {
            throw DatabaseError(inUseMessage(path_), DatabaseError::Reason::InUse);
        }
        throw DatabaseError(QStringLiteral("Impossibile copiare il file di database «%1» in «%2»: %3.")
                                .arg(nativeName(path_), targetPath, EngineFailure::cause(rc, systemError)));
    }
}

bool Database::useWriteAheadLog() {
    if (isReadOnly()) {
        return false;
    }
    try {
        // Any engine error while switching is treated as staying in the old mode.
        return scalar(kUseWal).toString().compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0;
    } catch (const DatabaseError&) {
        return false;  // the file keeps its rollback journal, which works as well, only waits more
    }
}

QString Database::journalMode() {
    return scalar(kJournalMode).toString().toLower();
}

bool Database::checkpoint() {
    int logFrames = 0;
    int copiedFrames = 0;
    // TRUNCATE copies every frame, waiting for readers and writers through the busy handler, then
    // shrinks the log file to zero bytes.
    const int rc = sqlite3_wal_checkpoint_v2(handle_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, &logFrames, &copiedFrames);
    // Busy means other connections kept the log in use past the wait. This is reported as false
    // rather than thrown, which lets rekey() go on.
    if (isBusy(rc)) {
        return false;
    }
    if (rc != SQLITE_OK) {
        fail(QStringLiteral("copia del registro nel file non riuscita"));
    }
    return true;
}

void Database::setQueryOnly() {
    executeScript(QStringLiteral("PRAGMA query_only = 1"));
    queryOnly_ = true;
}

bool Database::isReadOnly() const {
    // Also true for a file opened read-only, or one the engine could only open read-only.
    return queryOnly_ || sqlite3_db_readonly(handle_, "main") == 1;
}

bool Database::inTransaction() const {
    // Autocommit is off only while a transaction begun explicitly is open.
    return sqlite3_get_autocommit(handle_) == 0;
}

}  // namespace store
