#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

namespace util {

// A temporary folder of one job (a backup, a restore's check) inside the data root's folder
// "temporanei", not the system's: the copies it holds are as private as the data, and a job
// killed half-way leaves them where the next start finds them. The folder holds a lock for as
// long as the job lives; the next start removes every folder whose job is gone, together with the
// files outside it the job named (the temporary file of a backup in its target folder).
class ScratchFolder {
public:
    static const QString kFolder;         // "temporanei"
    static const QString kPartialSuffix;  // ".incompleto": a file being written, not yet checked

    // Creates the folder; isValid() is false (with error()) when it cannot be made.
    ScratchFolder(const QString& dataRoot, const QString& job);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    bool isValid() const { return valid_; }
    QString error() const { return error_; }
    QString path() const { return path_; }
    QString filePath(const QString& name) const;
    // Records a file outside the folder (its name ends with kPartialSuffix) that is removed with it
    // when the job dies before it is done.
    bool noteLeftover(const QString& file);

    // Removes the folders of jobs that are no longer running, and their leftovers; the names of
    // the files and folders removed.
    static QStringList removeAbandoned(const QString& dataRoot);

private:
    QString path_;
    QString error_;
    std::unique_ptr<QLockFile> lock_;
    bool valid_ = false;
};

}  // namespace util
