// The first start: the seed folder copied whole into the data root or not at all; a copy that
// fails says what happened (in Italian, naming the file), and the next start finishes the job.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include "TestDataRoot.h"
#include "app/DataRootPreparation.h"
#include "store/DataStore.h"
#include "util/FileCopy.h"

#ifdef Q_OS_LINUX
#include <signal.h>
#include <sys/resource.h>
#endif

using app::DataRootPreparation;

Q_DECLARE_METATYPE(std::errc)

namespace {

void noStatus(const QString&) {}

QStringList leftCopies(const QString& dataRoot) {
    return QDir(dataRoot).entryList({QStringLiteral(".installazione-*")}, QDir::Dirs | QDir::Hidden);
}

}  // namespace

class DataRootPreparationTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void aCopyThatFailsSaysWhyAndTheNextStartCompletes_data();
    void aCopyThatFailsSaysWhyAndTheNextStartCompletes();
#ifdef Q_OS_LINUX
    void aFileSizeLimitOfTheSystemIsToldInItalian();
#endif
    void anEarlierVersionsHalfCopyIsCompleted();

private:
    void verifyCompletedNow();
    QString dataRoot() const {
        return root_->dataRoot();
    }
    std::unique_ptr<TestDataRoot> root_;
};

void DataRootPreparationTest::init() {
    root_ = std::make_unique<TestDataRoot>();
    root_->installSeedFolder();
}

void DataRootPreparationTest::cleanup() {
    util::FileCopy::setFault({});
    store::DataStore::close();
    root_.reset();
}

// The next start, with the fault gone, installs everything and the files open.
void DataRootPreparationTest::verifyCompletedNow() {
    const auto outcome = DataRootPreparation(dataRoot(), root_->seedFolder()).run(&noStatus);
    QCOMPARE(outcome.error, QString());
    QVERIFY(DataRootPreparation::isInstalled(dataRoot()));
    QVERIFY(!QFileInfo::exists(root_->seedFolder()));
    QCOMPARE(leftCopies(dataRoot()), QStringList());
    store::DataStore::open(dataRoot(), TestDataRoot::defaultPassword());
    QVERIFY(store::DataStore::work().scalar("SELECT count(*) FROM sqlite_master").toInt() > 0);
    QVERIFY(store::DataStore::lookup().scalar("SELECT count(*) FROM sqlite_master").toInt() > 0);
}

void DataRootPreparationTest::aCopyThatFailsSaysWhyAndTheNextStartCompletes_data() {
    QTest::addColumn<QString>("failing");  // the end of the failing file's path
    QTest::addColumn<std::errc>("error");
    QTest::addColumn<QString>("cause");
    QTest::newRow("disk full at the lookup file")
        << QStringLiteral("dbase/capbanca.qmt") << std::errc::no_space_on_device << QStringLiteral("il disco è pieno");
    QTest::newRow("read-only disk at the work file")
        << QStringLiteral("dbase/dblavori.qmt") << std::errc::read_only_file_system
        << QStringLiteral("il disco è protetto in scrittura");
    QTest::newRow("no permission for a help text")
        << QStringLiteral(".rtf") << std::errc::permission_denied << QStringLiteral("permesso negato");
}

void DataRootPreparationTest::aCopyThatFailsSaysWhyAndTheNextStartCompletes() {
    QFETCH(QString, failing);
    QFETCH(std::errc, error);
    QFETCH(QString, cause);
    util::FileCopy::setFault([&](const QString& target) {
        return target.endsWith(failing) ? std::make_error_code(error) : std::error_code();
    });
    const auto outcome = DataRootPreparation(dataRoot(), root_->seedFolder()).run(&noStatus);
    QVERIFY2(outcome.error.startsWith(QStringLiteral("L'installazione dei dati di Vellaro non è stata completata.")),
             qPrintable(outcome.error));
    QVERIFY2(outcome.error.contains(cause), qPrintable(outcome.error));
    // Names the file where it was going, not the temporary copy.
    QVERIFY2(outcome.error.contains(QDir::toNativeSeparators(dataRoot() + u'/')), qPrintable(outcome.error));
    QVERIFY2(outcome.error.contains(QDir::toNativeSeparators(failing)), qPrintable(outcome.error));
    QVERIFY2(!outcome.error.contains(QStringLiteral(".installazione-")), qPrintable(outcome.error));
    // Nothing half-done is in place, and the seed folder is kept for the next start.
    QVERIFY(!DataRootPreparation::isInstalled(dataRoot()));
    QVERIFY(!QFileInfo::exists(QDir(dataRoot()).filePath(QStringLiteral("dbase"))));
    QCOMPARE(leftCopies(dataRoot()), QStringList());
    QVERIFY(QFileInfo::exists(QDir(root_->seedFolder()).filePath(QStringLiteral("dbase/dblavori.qmt"))));

    util::FileCopy::setFault({});
    verifyCompletedNow();
}

#ifdef Q_OS_LINUX
void DataRootPreparationTest::aFileSizeLimitOfTheSystemIsToldInItalian() {
    // A real limit of the system on the files this process writes, as a quota would set.
    rlimit before{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &before), 0);
    const auto previousSignal = signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    small.rlim_cur = 64 * 1024;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    const auto outcome = DataRootPreparation(dataRoot(), root_->seedFolder()).run(&noStatus);
    setrlimit(RLIMIT_FSIZE, &before);
    signal(SIGXFSZ, previousSignal);

    QVERIFY2(outcome.error.contains(QStringLiteral("il file supera la dimensione massima consentita")),
             qPrintable(outcome.error));
    QVERIFY2(outcome.error.contains(QDir::toNativeSeparators(dataRoot() + u'/')), qPrintable(outcome.error));
    QVERIFY(!DataRootPreparation::isInstalled(dataRoot()));
    verifyCompletedNow();
}
#endif

void DataRootPreparationTest::anEarlierVersionsHalfCopyIsCompleted() {
    // As an earlier version left a disk that filled up: the work file copied, the lookup file
    // not, the seed folder kept; and a copy of this version cut short by a kill.
    const QDir root(dataRoot());
    QVERIFY(root.mkpath(QStringLiteral("dbase")));
    QVERIFY(QFile::copy(QDir(root_->seedFolder()).filePath(QStringLiteral("dbase/dblavori.qmt")),
                        root.filePath(QStringLiteral("dbase/dblavori.qmt"))));
    QVERIFY(root.mkpath(QStringLiteral(".installazione-AbC123/dbase")));
    QVERIFY(!DataRootPreparation::isInstalled(dataRoot()));

    verifyCompletedNow();
    // The earlier copy is put aside, not thrown away.
    const QStringList aside = root.entryList({QStringLiteral("dbase incompleto *")}, QDir::Dirs);
    QCOMPARE(aside.size(), 1);
    QVERIFY(QFileInfo::exists(root.filePath(aside.first() + QStringLiteral("/dblavori.qmt"))));
}

QTEST_GUILESS_MAIN(DataRootPreparationTest)
#include "tst_datarootpreparation.moc"
