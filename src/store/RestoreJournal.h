#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace store {

// The intent of a restore, written atomically into the data root before its first rename and
// removed after its last: the staging folder that holds the proven backup, the folder where the
// data in use are set aside, the folders being exchanged and which of them the data root had. A
// start that finds it completes the restore or undoes it (BackupRestore::recover), so that an
// interruption at any rename leaves data that open. Folder names are relative to the data root.
struct RestoreJournal {
    static const QString kFile;  // "ripristino-in-corso.json"

    enum class Phase { Swapping, Reverting };

    QString staging;
    QString aside;
    QStringList folders;  // exchanged, in order
    QStringList hadBefore;
    Phase phase = Phase::Swapping;

    static QString path(const QString& dataRoot);
    // The lock a restore holds while it runs, so that a start does not take its work for an
    // interrupted one ("ripristino-in-corso.lock").
    static QString lockPath(const QString& dataRoot);
    // False when the file could not be written whole (the old one, if any, stays).
    bool write(const QString& dataRoot) const;
    static std::optional<RestoreJournal> read(const QString& dataRoot);
    static bool clear(const QString& dataRoot);
};

}  // namespace store
