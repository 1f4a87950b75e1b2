/*
 * Maps an engine result code to an Italian cause for a message and to a DatabaseError::Reason.
 * Both switches work on the primary code, so every extended code falls into the case of its
 * family. For disk and open failures, cause() prefers the system's error number, worded by
 * util::FileErrorText.
 */
#include "store/EngineFailure.h"

#include <sqlcipher/sqlite3.h>

#include "util/FileErrorText.h"

namespace store {

QString EngineFailure::cause(int resultCode, int systemError) {
    // The low byte is the primary result code: SQLITE_IOERR_WRITE, 778, masks to 10, which is
    // SQLITE_IOERR.
    switch (resultCode & 0xff) {
        case SQLITE_FULL:
            return QStringLiteral("il disco è pieno");
        case SQLITE_READONLY:
            return QStringLiteral("il file o la sua cartella sono protetti in scrittura (sola lettura)");
        case SQLITE_IOERR:
        case SQLITE_CANTOPEN:
            // The system's error says more than the engine's: a full disk, a denied permission.
            if (systemError != 0) {
                return util::FileErrorText::causeOfErrno(systemError);
            }
            return (resultCode & 0xff) == SQLITE_IOERR
                       ? QStringLiteral("errore di lettura o scrittura del disco")
                       : QStringLiteral("il file non si può aprire (manca, oppure la cartella non è accessibile)");
        case SQLITE_NOTADB:
            // With SQLCipher a wrong key is reported as a file that is not a database, so one text
            // covers both.
            return QStringLiteral("la password non è corretta oppure il file non è un database di Vellaro");
        case SQLITE_BUSY:
        case SQLITE_PROTOCOL:
            return QStringLiteral("il file è in uso da un altro programma");
        case SQLITE_LOCKED:
            return QStringLiteral("il file è impegnato da un'altra operazione in corso: riprovare");
        case SQLITE_CORRUPT:
            return QStringLiteral("il file è danneggiato");
        case SQLITE_NOMEM:
            return QStringLiteral("memoria insufficiente");
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return QStringLiteral("accesso negato");
        case SQLITE_CONSTRAINT:
            return QStringLiteral("i dati non rispettano un vincolo dell'archivio (un valore doppio o mancante)");
        case SQLITE_TOOBIG:
            return QStringLiteral("il dato è troppo grande");
        case SQLITE_ERROR:
            return QStringLiteral("il file non ha la struttura dei dati di Vellaro (manca una tabella o una colonna)");
        case SQLITE_SCHEMA:
            return QStringLiteral("la struttura del file è stata cambiata da un altro programma: riprovare");
        case SQLITE_INTERRUPT:
            return QStringLiteral("operazione interrotta");
        default:
            // The full code, extended part included, goes into the text, so the exact failure can
            // still be told apart.
            return QStringLiteral("errore interno dell'archivio (codice %1)").arg(resultCode);
    }
}

DatabaseError::Reason EngineFailure::reason(int resultCode) {
    // Only these three primary codes get a reason of their own; any other, a full disk included,
    // is Reason::Other.
    switch (resultCode & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_PROTOCOL:
            return DatabaseError::Reason::InUse;
        case SQLITE_NOTADB:
            return DatabaseError::Reason::WrongPassword;
        default:
            return DatabaseError::Reason::Other;
    }
}

}  // namespace store
