#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace util {

// Reads a password for a command-line job, never from its arguments (which every user of the
// computer can see): from the terminal without echo, or one line of standard input when that is
// not a terminal (a script, a pipe). Tests put their own source in its place.
class SecretInput {
public:
    // Shows the prompt on the error output and reads one line; nothing at the end of the input.
    static std::optional<QString> read(const QString& prompt);

    using Source = std::function<std::optional<QString>(const QString& prompt)>;
    // Replaces the terminal (an empty source puts it back).
    static void setSource(Source source);
};

}  // namespace util
