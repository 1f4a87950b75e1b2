#pragma once

#include <QString>
#include <stdexcept>

namespace store {

// A failure of the data store, with a message fit to show the user (in Italian, naming the file).
class DatabaseError : public std::runtime_error {
public:
    explicit DatabaseError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

}  // namespace store
