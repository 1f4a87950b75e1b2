#pragma once

#include <QString>

#include "store/DatabaseError.h"

namespace store {

// What a failure of the database engine means to the user. The engine's result code (extended,
// as it gives it) and, for a failed read or write of the disk, the system's error number become
// an Italian cause ("il disco è pieno", "il file è protetto in scrittura") and a reason; the
// engine's own text, in English, never goes into a message.
class EngineFailure {
public:
    static QString cause(int resultCode, int systemError = 0);
    static DatabaseError::Reason reason(int resultCode);
};

}  // namespace store
