#pragma once

#include <QFileDevice>
#include <QString>

namespace util {

// Says in Italian why a file could not be written, from what the disk shows after the failure:
// a full disk, a read-only folder or volume, a folder that does not exist, a refused permission;
// never the system's English text.
class WriteFault {
public:
    struct Facts {
        QString folder;  // where the file was being written
        QFileDevice::FileError error = QFileDevice::WriteError;
        bool folderExists = true;
        bool folderWritable = true;
        bool readOnlyVolume = false;
        qint64 bytesAvailable = -1;  // -1: unknown
        qint64 bytesNeeded = 0;      // what the job was about to write, when known
    };

    // The facts of the disk that holds path, after a write that failed with error.
    static Facts factsOf(const QString& path, QFileDevice::FileError error, qint64 bytesNeeded = 0);
    // "disco pieno: ...", "la cartella «…» è in sola lettura", ...
    static QString cause(const Facts& facts);
    static QString cause(const QString& path, QFileDevice::FileError error, qint64 bytesNeeded = 0) {
        return cause(factsOf(path, error, bytesNeeded));
    }
};

}  // namespace util
