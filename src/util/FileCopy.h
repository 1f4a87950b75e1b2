#pragma once

#include <QString>
#include <functional>
#include <system_error>

namespace util {

// Copies one file all or nothing: into a temporary name beside the target, flushed to the disk,
// then renamed over the target. The copy gets the mode of a file the program creates
// (OwnerOnlyFiles), not its source's. The error code says why it failed (FileErrorText words it);
// a failed copy leaves no file behind.
class FileCopy {
public:
    static std::error_code copy(const QString& from, const QString& to);

    // The same for a source that is not read as an ordinary file: read(buffer, length, offset)
    // fills the buffer with the source's bytes from offset, or says why it could not.
    using Reader = std::function<std::error_code(char* buffer, qint64 length, qint64 offset)>;
    static std::error_code write(const QString& to, qint64 size, const Reader& read);

    // For tests: a fault given the target of each copy, returned instead of copying when it is
    // an error (a full disk at a chosen file). Nothing (the default) copies everything.
    using Fault = std::function<std::error_code(const QString& target)>;
    static void setFault(Fault fault);

private:
    static std::error_code finish(const QString& partial, const QString& to, std::error_code error);
};

}  // namespace util
