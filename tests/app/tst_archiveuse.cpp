// Programs on one data root and the jobs that replace or re-key the archive: a restore or a
// password change waits for no one and changes nothing while another program holds the archive,
// goes ahead once that program is gone (even killed), and a program that meets a restore running
// says so.
#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "ArchiveHolder.h"
#include "ScriptedSeams.h"
#include "TestDataRoot.h"
#include "app/CommandLineJobs.h"
#include "app/MainWindow.h"
#include "app/OfficeCommands.h"
#include "app/Startup.h"
#include "store/DataStore.h"

using Hold = util::ArchiveLock::Hold;

namespace {

// Start of the refusal the jobs must give while another program holds the archive; it names the
// holder's program, and the test also looks for its process id.
const QString kInUse = QStringLiteral("L'archivio è in uso da un altro programma (") + ArchiveHolder::kProgram;
const QString kBeingReplaced = QStringLiteral("L'archivio è bloccato da un altro programma che lo sta ripristinando");

// Every file of the data root with its content, but the lock's own folder.
QMap<QString, QByteArray> contentOf(const QString& dataRoot) {
    // Maps each file's path, relative to the data root, to the SHA-1 of its content, so two maps
    // compare equal only when no file was added, removed or changed; files that cannot be opened
    // are left out.
    QMap<QString, QByteArray> content;
    QDirIterator it(dataRoot, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    const QDir root(dataRoot);
    while (it.hasNext()) {
        const QString relative = root.relativeFilePath(it.next());
        if (relative.startsWith(QStringLiteral(".vellaro-uso/"))) {
            continue;
        }
        QFile file(it.filePath());
        if (file.open(QIODevice::ReadOnly)) {
            content.insert(relative, QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1));
        }
    }
    return content;
}

// done is true only for a job that finished and succeeded; said gathers what the program printed
// or the last prompt's text.
struct JobRun {
    bool done = false;
    QString said;
};

JobRun runProgram(const QStringList& arguments, const QByteArray& input = {}) {
    QProcess program;
    program.start(QStringLiteral(VELLARO_BUILD_DIR "/vellaro"), arguments);
    // The input is written before waiting and the channel is then closed, so a program reading
    // passwords from standard input meets its end instead of waiting for more.
    program.write(input);
    program.closeWriteChannel();
    if (!program.waitForFinished(120000)) {
        return {false, QStringLiteral("did not end")};
    }
    // A crash or a nonzero exit code counts as not done; error output comes first in said, and the
    // checks search the whole text.
    return {program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0,
            QString::fromUtf8(program.readAllStandardError() + program.readAllStandardOutput())};
}

}  // namespace

class ArchiveUseTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void replacingJobsChangeNothingWhileAnotherProgramHoldsTheArchive_data();
    void replacingJobsChangeNothingWhileAnotherProgramHoldsTheArchive();
    void aProgramMeetingARestoreSaysSo();

private:
    JobRun run(const QString& job, bool refusalExpected);
    std::unique_ptr<TestDataRoot> root_;
    std::unique_ptr<ScriptedPrompts> prompts_;
    std::unique_ptr<ScriptedFiles> files_;
    QTemporaryDir out_;
    QString backup_;
};

void ArchiveUseTest::init() {
    root_ = std::make_unique<TestDataRoot>();
    root_->installData();
    acceptDisclaimer();
    prompts_ = std::make_unique<ScriptedPrompts>();
    files_ = std::make_unique<ScriptedFiles>();
    // The backup to restore from is made afresh for each test, after removing any backup left in
    // the shared output folder by an earlier row; the backup job must return 0.
    backup_ = out_.filePath(QStringLiteral("prima.vbk"));
    QFile::remove(backup_);
    QCOMPARE(app::CommandLineJobs::run(QStringLiteral("backup"), {backup_}), 0);
}

void ArchiveUseTest::cleanup() {
    // Every prompt a test expected must have been asked before the scripted seams go away.
    prompts_->verifyAllAsked();
    files_.reset();
    prompts_.reset();
    root_.reset();
}

// Runs a job: the program's command line, or the settings' command in the program's window.
JobRun ArchiveUseTest::run(const QString& job, bool refusalExpected) {
    // The command-line jobs run in a child process of the built program; the window jobs below run
    // inside this test process.
    if (job == QStringLiteral("restore")) {
        return runProgram({job, backup_});
    }
    if (job == QStringLiteral("passwd")) {
        // The new password is typed twice, never given on the command line.
        return runProgram({job}, "Nuova-Password-1\nNuova-Password-1\n");
    }
    // The window jobs need the store open in this process; it is closed again at the end, so the
    // next call starts with nothing open.
    store::DataStore::open(root_->dataRoot(), TestDataRoot::defaultPassword());
    app::MainWindow window(false);
    window.show();
    JobRun outcome;
    if (job == QStringLiteral("Ripristina da Backup")) {
        files_->answer(backup_);
        // A refused restore shows a single error; an accepted one asks for confirmation, which is
        // answered yes, and then reports with an information box.
        if (refusalExpected) {
            prompts_->expect(QStringLiteral("error"));
        } else {
            prompts_->expectQuestion(true);
            prompts_->expect(QStringLiteral("information"));
        }
        window.dispatch(QStringLiteral("ripristino"));
        // Success is read from the kind of the last prompt shown.
        outcome = {prompts_->last().kind == QStringLiteral("information"), prompts_->last().text};
    } else {
        app::OfficeCommands office(&window);
        outcome.said = office.changePassword(TestDataRoot::defaultPassword(), QStringLiteral("Nuova-Password-1"));
        // changePassword returns an empty text on success and the reason otherwise.
        outcome.done = outcome.said.isEmpty();
    }
    window.close();
    store::DataStore::close();
    return outcome;
}

void ArchiveUseTest::replacingJobsChangeNothingWhileAnotherProgramHoldsTheArchive_data() {
    QTest::addColumn<QString>("job");
    QTest::newRow("vellaro restore") << QStringLiteral("restore");
    QTest::newRow("vellaro passwd") << QStringLiteral("passwd");
    QTest::newRow("Ripristina da Backup") << QStringLiteral("Ripristina da Backup");
    QTest::newRow("Cambia Password del Database") << QStringLiteral("Cambia Password del Database");
}

void ArchiveUseTest::replacingJobsChangeNothingWhileAnotherProgramHoldsTheArchive() {
    QFETCH(QString, job);
    const QMap<QString, QByteArray> before = contentOf(root_->dataRoot());
    ArchiveHolder other;
    // A shared hold by another process must be enough for every job in the table to be refused.
    QVERIFY2(other.start(root_->dataRoot(), Hold::Shared), qPrintable(other.said()));

    const JobRun refused = run(job, true);
    QVERIFY2(!refused.done, qPrintable(refused.said));
    QVERIFY2(refused.said.contains(kInUse), qPrintable(refused.said));
    QVERIFY2(refused.said.contains(QStringLiteral("processo %1").arg(other.processId())), qPrintable(refused.said));
    QCOMPARE(contentOf(root_->dataRoot()), before);

    // The other program killed: its hold went with it.
    other.kill();
    // The same job, with nothing else holding the archive, must now succeed and change the files.
    const JobRun done = run(job, false);
    QVERIFY2(done.done, qPrintable(done.said));
    QVERIFY(contentOf(root_->dataRoot()) != before);
}

void ArchiveUseTest::aProgramMeetingARestoreSaysSo() {
    ArchiveHolder restoring;
    // An exclusive hold stands for a restore under way.
    QVERIFY2(restoring.start(root_->dataRoot(), Hold::Exclusive), qPrintable(restoring.said()));
    const QMap<QString, QByteArray> before = contentOf(root_->dataRoot());

    const JobRun backup = runProgram({QStringLiteral("backup"), out_.filePath(QStringLiteral("durante.vbk"))});
    QVERIFY(!backup.done);
    QVERIFY2(backup.said.contains(kBeingReplaced), qPrintable(backup.said));
    // The refusal must not read as a wrong password, and no backup file may be left behind.
    QVERIFY2(!backup.said.contains(QStringLiteral("password non è corretta")), qPrintable(backup.said));
    QVERIFY(!QFile::exists(out_.filePath(QStringLiteral("durante.vbk"))));

    // The program's window does not start, and says why.
    prompts_->expect(QStringLiteral("error"));
    {
        // The startup object sits in its own scope, so it is destroyed before the files are
        // compared.
        app::Startup startup;
        QVERIFY(!startup.begin());
    }
    QVERIFY2(prompts_->last().text.startsWith(kBeingReplaced), qPrintable(prompts_->last().text));
    QCOMPARE(contentOf(root_->dataRoot()), before);
}

int main(int argc, char** argv) {
    // When runIfAsked returns zero or more, this executable was started as the other program: it
    // exits with that value without running any test.
    if (const int held = ArchiveHolder::runIfAsked(argc, argv); held >= 0) {
        return held;
    }
    QApplication application(argc, argv);
    ArchiveUseTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_archiveuse.moc"
