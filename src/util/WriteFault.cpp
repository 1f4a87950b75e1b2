/*
 * Turns a failed write into an Italian sentence about its cause. factsOf gathers what the disk
 * shows now: the target folder, whether it exists and can be written, whether the volume is
 * read-only, and how much space is free. cause then picks one message from those facts in a fixed
 * order: a read-only volume, then a full disk, a missing folder, a read-only folder, a refused
 * open, and a generic write error last.
 */
#include "util/WriteFault.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace util {

namespace {

// Less than this left on the disk after a failed write is a full disk, whatever the error said.
constexpr qint64 kNearlyFull = 4LL << 20;

// The nearest folder of the path that exists.
QString existingFolder(const QString& path) {
    QFileInfo info(path);
    QString folder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
    // Climbs one parent at a time until a folder exists, so the checks for writability and space
    // run on a real path. A parent equal to the folder means the root was reached, and the loop
    // stops there.
    while (!folder.isEmpty() && !QFileInfo(folder).isDir()) {
        const QString parent = QFileInfo(folder).absolutePath();
        if (parent == folder) {
            break;
        }
        folder = parent;
    }
    return folder;
}

QString megabytes(qint64 bytes) {
    // Example: 3670016 bytes are 3.5 MiB and read "3,5 MB", with the Italian decimal comma.
    return QLocale(QLocale::Italian).toString(double(bytes) / (1 << 20), 'f', 1) + QStringLiteral(" MB");
}

}  // namespace

WriteFault::Facts WriteFault::factsOf(const QString& path, QFileDevice::FileError error, qint64 bytesNeeded) {
    Facts facts;
    const QFileInfo info(path);
    facts.folder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
    facts.error = error;
    facts.bytesNeeded = bytesNeeded;
    facts.folderExists = QFileInfo(facts.folder).isDir();
    // folderExists records whether the folder itself is there, while writability and free space
    // come from the nearest folder that does exist.
    const QString existing = existingFolder(facts.folder);
    facts.folderWritable = QFileInfo(existing).isWritable();
    const QStorageInfo storage(existing);
    // When the storage cannot be queried, readOnlyVolume stays false and bytesAvailable stays -1,
    // which cause treats as unknown.
    if (storage.isValid()) {
        facts.readOnlyVolume = storage.isReadOnly();
        facts.bytesAvailable = storage.bytesAvailable();
    }
    return facts;
}

QString WriteFault::cause(const Facts& facts) {
    const QString folder = QDir::toNativeSeparators(facts.folder);
    if (facts.readOnlyVolume) {
        return QStringLiteral("l'unità che contiene la cartella «%1» è in sola lettura").arg(folder);
    }
    // The disk counts as full when less than 4 MiB remain, or when less remains than the job
    // needed. With 3 MiB free and bytesNeeded 0 this holds, and with 10 MiB free and 12 MiB needed
    // too. Unknown space (-1) never counts as full.
    const bool short_ =
        facts.bytesAvailable >= 0 && (facts.bytesAvailable < kNearlyFull || facts.bytesAvailable < facts.bytesNeeded);
    if (facts.error == QFileDevice::ResourceError || short_) {
        return facts.bytesAvailable >= 0 ? QStringLiteral("disco pieno (spazio su disco esaurito: restano %1 liberi)")
                                               .arg(megabytes(facts.bytesAvailable))
                                         : QStringLiteral("disco pieno (spazio su disco esaurito)");
    }
    if (!facts.folderExists) {
        return QStringLiteral("la cartella «%1» non esiste").arg(folder);
    }
    if (!facts.folderWritable) {
        return QStringLiteral("la cartella «%1» è in sola lettura").arg(folder);
    }
    if (facts.error == QFileDevice::PermissionsError || facts.error == QFileDevice::OpenError) {
        return QStringLiteral("la cartella «%1» non consente di scrivere (permesso negato o file in uso)").arg(folder);
    }
    return QStringLiteral("errore di scrittura sul disco");
}

}  // namespace util
