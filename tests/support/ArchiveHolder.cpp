/*
 * Runs the test executable a second time as a lock holder. start() launches it with the option,
 * the data root and the kind of hold, then reads one line. In the child, runIfAsked() takes the
 * util::ArchiveLock and prints either the agreed word or the refusal. After that it blocks on its
 * input until the parent kills it, which kill() and the destructor do.
 */
#include "ArchiveHolder.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstring>

namespace {

const char* const kOption = "--hold-archive";
const char* const kHeld = "tenuto";

}  // namespace

const QString ArchiveHolder::kProgram = QStringLiteral("Vellaro di prova");

ArchiveHolder::~ArchiveHolder() {
    kill();
}

bool ArchiveHolder::start(const QString& dataRoot, util::ArchiveLock::Hold hold) {
    kill();
    process_.start(
        QCoreApplication::applicationFilePath(),
        {QString::fromLatin1(kOption), dataRoot,
         hold == util::ArchiveLock::Hold::Exclusive ? QStringLiteral("esclusivo") : QStringLiteral("condiviso")});
    if (!process_.waitForStarted()) {
        said_ = process_.errorString();
        return false;
    }
    // Waits until a whole line has arrived, up to 30 seconds for each chunk of output.
    while (!process_.canReadLine()) {
        if (!process_.waitForReadyRead(30000)) {
            said_ = QStringLiteral("no answer from the holder");
            return false;
        }
    }
    said_ = QString::fromUtf8(process_.readLine()).trimmed();
    if (said_ != QLatin1String(kHeld)) {
        process_.waitForFinished();  // refused: it ends by itself
        return false;
    }
    return true;
}

void ArchiveHolder::kill() {
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished();
    }
}

int ArchiveHolder::runIfAsked(int argc, char** argv) {
    // Exactly three arguments must follow the program name.
    if (argc != 4 || std::strcmp(argv[1], kOption) != 0) {
        return -1;
    }
    util::ArchiveLock lock;
    const auto hold =
        std::strcmp(argv[3], "esclusivo") == 0 ? util::ArchiveLock::Hold::Exclusive : util::ArchiveLock::Hold::Shared;
    if (!lock.take(QString::fromLocal8Bit(argv[2]), hold, kProgram)) {
        std::printf("%s\n", lock.refusal().toUtf8().constData());
        // After printing the refusal the child exits by itself with status 3.
        return 3;
    }
    std::printf("%s\n", kHeld);
    // The line is flushed so the parent can read it while the child sits waiting on its input.
    std::fflush(stdout);
    // Held until the test closes the input or kills this process.
    while (std::fgetc(stdin) != EOF) {
    }
    return 0;
}
