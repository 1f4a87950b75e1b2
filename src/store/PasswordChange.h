#pragma once

#include <QString>
#include <functional>

namespace store {

// Changes the password of both database files of a data root: the work file, then the lookup
// file, then the stored password. A failure at any step puts the old password back wherever it
// was already changed, so the files never end up under two passwords. Files newer than the
// program are refused untouched. Throws DatabaseError.
class PasswordChange {
public:
    // Stores the new password where the program reads it; false (with the reason) when it could not.
    using StorePassword = std::function<bool(const QString& password, QString* error)>;

    static void run(const QString& dataRoot, const QString& current, const QString& next,
                    const StorePassword& storePassword);
};

}  // namespace store
