#pragma once

#include <QString>
#include <stdexcept>

namespace store {

// A failure of the data store, with a message fit to show the user (in Italian, naming the file).
class DatabaseError : public std::runtime_error {
public:
    enum class Reason {
        Other,
        WrongPassword,  // the password does not open the file, or it is not a database of the program
        InUse,          // another program held the file locked for longer than the program waits
        TooNew,         // the file was brought to a later schema version by a newer program
        UpgradeFailed,  // a schema upgrade step failed; the file was left as it was
    };

    explicit DatabaseError(const QString& message, Reason reason = Reason::Other)
        : std::runtime_error(message.toStdString()), message_(message), reason_(reason) {}
    const QString& message() const { return message_; }
    Reason reason() const { return reason_; }

private:
    QString message_;
    Reason reason_;
};

}  // namespace store
