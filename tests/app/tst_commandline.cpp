// The program started from a command line: help, unknown words and refused options, run as a process.
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include "TestDataRoot.h"
#include "util/UserSettings.h"

namespace {

// status stays -1 when the program did not end in time or did not exit normally; standard output
// and standard error are kept apart.
struct Run {
    int status = -1;
    QString out;
    QString err;
};

Run runProgram(const QStringList& arguments) {
    QProcess program;
    // No screen: whatever the program does, it must not need one for these.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(VELLARO_BUILD_DIR "/vellaro"), arguments);
    // After 60 seconds the program is killed and reaped; the default Run, with status -1 and empty
    // texts, makes every check fail.
    if (!program.waitForFinished(60000)) {
        program.kill();
        program.waitForFinished();
        return {};
    }
    return {program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1,
            QString::fromUtf8(program.readAllStandardOutput()), QString::fromUtf8(program.readAllStandardError())};
}

}  // namespace

class CommandLineTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void helpListsEveryJobAndEnds_data();
    void helpListsEveryJobAndEnds();
    void unknownWordIsRefused();
    void deadlineWindowSaysItsLimit();

private:
    std::unique_ptr<TestDataRoot> root_;
};

void CommandLineTest::init() {
    // Each test gets a new, empty data root; only the deadline test installs data into it.
    root_ = std::make_unique<TestDataRoot>();
}

void CommandLineTest::cleanup() {
    root_.reset();
}

// Both spellings of the help option must behave the same.
void CommandLineTest::helpListsEveryJobAndEnds_data() {
    QTest::addColumn<QString>("option");
    QTest::newRow("--help") << QStringLiteral("--help");
    QTest::newRow("-h") << QStringLiteral("-h");
}

void CommandLineTest::helpListsEveryJobAndEnds() {
    QFETCH(QString, option);
    const Run run = runProgram({option});
    // Help ends with status 0, writes nothing to standard error and lists each job's usage line.
    QCOMPARE(run.status, 0);
    QCOMPARE(run.err, QString());
    for (const char* job :
         {"vellaro scadenze [--entro GIORNI] [--pdf FILE] [--ics FILE]", "vellaro backup FILE", "vellaro restore FILE",
          "vellaro demo", "vellaro passwd", "vellaro print-pos CODICE_LAVORO", "vellaro import-abicab FILE.csv",
          "vellaro import-streets CITTÀ FILE.csv", "vellaro --help"}) {
        QVERIFY2(run.out.contains(QString::fromUtf8(job)), job);
    }
    // Each job says what it does, and the limit of --entro is told.
    QVERIFY(run.out.contains(QStringLiteral("Carica i dati dimostrativi")));
    QVERIFY(run.out.contains(QStringLiteral("da 0 a %1").arg(util::UserSettings::kMaxDeadlineDays)));
    // Nothing was touched: help needs no data root.
    QVERIFY(!QFileInfo::exists(root_->dataRoot()) || QDir(root_->dataRoot()).isEmpty());
}

void CommandLineTest::unknownWordIsRefused() {
    const Run run = runProgram({QStringLiteral("scadenzario")});
    // An unknown word ends with status 2, prints nothing on standard output, and repeats the usage
    // on standard error.
    QCOMPARE(run.status, 2);
    QCOMPARE(run.out, QString());
    QVERIFY2(run.err.startsWith(QStringLiteral("Comando sconosciuto: scadenzario\n")), qPrintable(run.err));
    QVERIFY(run.err.contains(QStringLiteral("vellaro scadenze")));
    QVERIFY(run.err.contains(QStringLiteral("vellaro --help")));
}

void CommandLineTest::deadlineWindowSaysItsLimit() {
    root_->installData();
    // A value of 400 days for --entro must be refused with status 2, naming the allowed range and
    // showing the usage of that job.
    const Run run = runProgram({QStringLiteral("scadenze"), QStringLiteral("--entro"), QStringLiteral("400")});
    QCOMPARE(run.status, 2);
    QVERIFY2(run.err.contains(
                 QStringLiteral("--entro 400: i giorni vanno da 0 a %1.").arg(util::UserSettings::kMaxDeadlineDays)),
             qPrintable(run.err));
    QVERIFY(run.err.contains(QStringLiteral("uso: vellaro scadenze")));
}

// A core application is enough in this process, because every check runs the built program as a
// child process.
QTEST_GUILESS_MAIN(CommandLineTest)
#include "tst_commandline.moc"
