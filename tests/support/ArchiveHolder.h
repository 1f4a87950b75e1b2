#pragma once

#include <QProcess>
#include <QString>

#include "util/ArchiveLock.h"

// Another program holding a data root's lock: the test's own executable started again with
// --hold-archive, which takes the lock, says so on its output and keeps it until it is killed or
// its input is closed.
class ArchiveHolder {
public:
    static const QString kProgram;  // the holder's name in refusals

    ~ArchiveHolder();
    // Starts it and waits until it holds the lock; false when it could not take it (the reason is
    // then in said()).
    bool start(const QString& dataRoot, util::ArchiveLock::Hold hold);
    // Ends it as kill -9 does, with no chance to give anything back.
    void kill();
    qint64 processId() const { return process_.processId(); }
    const QString& said() const { return said_; }

    // For a test's main(): runs the holder when the executable was started as one, giving its exit
    // status; -1 otherwise.
    static int runIfAsked(int argc, char** argv);

private:
    QProcess process_;
    QString said_;
};
