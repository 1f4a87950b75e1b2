// The archive lock between programs: shared holds side by side, an exclusive one alone, refusals
// that name the holder, and a killed holder that leaves nothing locked.
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include "ArchiveHolder.h"
#include "util/ArchiveLock.h"
#include "util/ExclusiveArchiveUse.h"

using util::ArchiveLock;
using Hold = util::ArchiveLock::Hold;
// Registers Hold as a metatype so it can be a QTest data column and be read with QFETCH.
Q_DECLARE_METATYPE(util::ArchiveLock::Hold)

class ArchiveLockTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void anotherProgramsHold_data();
    void anotherProgramsHold();
    void aKilledHolderLeavesTheArchiveFreeAndIsNoLongerNamed();
    void aRefusedChangeKeepsTheSharedHold();
    void anExclusiveUseGivesTheHoldBackAsItWas();

private:
    // Fresh for each test function, because init makes a new temporary directory every time.
    QString dataRoot() const { return dir_->filePath(QStringLiteral("VellaroD2")); }
    std::unique_ptr<QTemporaryDir> dir_;
};

void ArchiveLockTest::init() {
    dir_ = std::make_unique<QTemporaryDir>();
}

void ArchiveLockTest::cleanup() {
    // The process-wide lock is released before its folder is deleted, so no hold from one test
    // carries into the next.
    ArchiveLock::ofProcess().release();
    dir_.reset();
}

void ArchiveLockTest::anotherProgramsHold_data() {
    QTest::addColumn<Hold>("other");
    QTest::addColumn<Hold>("wanted");
    QTest::addColumn<QString>("refusal");  // the start of it; empty when the hold is taken
    const QString inUse = QStringLiteral("L'archivio è in uso da un altro programma (");
    const QString replaced = QStringLiteral("L'archivio è bloccato da un altro programma che lo sta ripristinando");
    QTest::newRow("shared beside shared") << Hold::Shared << Hold::Shared << QString();
    QTest::newRow("exclusive beside shared") << Hold::Shared << Hold::Exclusive << inUse;
    // Wanting shared beside an exclusive holder is the only case that gets the second message;
    // every other refusal starts with the first.
    QTest::newRow("shared beside exclusive") << Hold::Exclusive << Hold::Shared << replaced;
    QTest::newRow("exclusive beside exclusive") << Hold::Exclusive << Hold::Exclusive << inUse;
}

void ArchiveLockTest::anotherProgramsHold() {
    QFETCH(Hold, other);
    QFETCH(Hold, wanted);
    QFETCH(QString, refusal);
    // holder holds the lock from another process of this same test binary, started through
    // ArchiveHolder::runIfAsked in main; said() tells why start failed.
    ArchiveHolder holder;
    QVERIFY2(holder.start(dataRoot(), other), qPrintable(holder.said()));

    ArchiveLock lock;
    // take returns true exactly when the row expects no refusal.
    QCOMPARE(lock.take(dataRoot(), wanted, QStringLiteral("prova")), refusal.isEmpty());
    if (refusal.isEmpty()) {
        QCOMPARE(lock.hold(), wanted);
        QVERIFY(lock.refusal().isEmpty());
        return;
    }
    // A refused take leaves this lock with no hold at all.
    QCOMPARE(lock.hold(), Hold::None);
    QVERIFY2(lock.refusal().startsWith(refusal), qPrintable(lock.refusal()));
    // Says who: the program, the user, the computer and the process.
    QVERIFY2(lock.refusal().contains(ArchiveHolder::kProgram), qPrintable(lock.refusal()));
    QVERIFY2(lock.refusal().contains(QStringLiteral("processo %1").arg(holder.processId())),
             qPrintable(lock.refusal()));
    // The refusal also names the data root, written with native separators.
    QVERIFY2(lock.refusal().contains(QDir::toNativeSeparators(dataRoot())), qPrintable(lock.refusal()));
}

void ArchiveLockTest::aKilledHolderLeavesTheArchiveFreeAndIsNoLongerNamed() {
    ArchiveHolder killed;
    QVERIFY2(killed.start(dataRoot(), Hold::Exclusive), qPrintable(killed.said()));
    ArchiveLock lock;
    // Shows that the holder really held the lock before it is killed.
    QVERIFY(!lock.take(dataRoot(), Hold::Shared, QStringLiteral("prova")));
    const qint64 killedProcess = killed.processId();
    killed.kill();

    // Its hold went with it; its note of who it was is left behind, and not believed.
    ArchiveHolder alive;
    QVERIFY2(alive.start(dataRoot(), Hold::Shared), qPrintable(alive.said()));
    QVERIFY(!lock.take(dataRoot(), Hold::Exclusive, QStringLiteral("prova")));
    QVERIFY2(lock.refusal().contains(QStringLiteral("processo %1").arg(alive.processId())), qPrintable(lock.refusal()));
    // The closing parenthesis makes the pattern match the killed pid only as the end of a holder
    // note. For example, if the killed pid were 12 and the live one 123, "processo 12" would match
    // inside the live note but "processo 12)" would not. The count check also requires exactly one
    // holder named.
    QVERIFY2(!lock.refusal().contains(QStringLiteral("processo %1)").arg(killedProcess)) &&
                 lock.refusal().count(QStringLiteral("processo ")) == 1,
             qPrintable(lock.refusal()));
    alive.kill();
    // Once both holders are gone, exclusive is granted and the refusal text is cleared.
    QVERIFY2(lock.take(dataRoot(), Hold::Exclusive, QStringLiteral("prova")), qPrintable(lock.refusal()));
    QCOMPARE(lock.refusal(), QString());
}

void ArchiveLockTest::aRefusedChangeKeepsTheSharedHold() {
    ArchiveLock lock;
    QVERIFY(lock.take(dataRoot(), Hold::Shared, QStringLiteral("prova")));
    ArchiveHolder other;
    QVERIFY2(other.start(dataRoot(), Hold::Shared), qPrintable(other.said()));
    // Upgrading to exclusive is refused while another program shares the lock.
    QVERIFY(!lock.take(dataRoot(), Hold::Exclusive, QStringLiteral("prova")));
    // The refused upgrade keeps the shared hold that was already taken.
    QCOMPARE(lock.hold(), Hold::Shared);
    // Still held: a third program cannot have it to itself.
    ArchiveHolder third;
    QVERIFY(!third.start(dataRoot(), Hold::Exclusive));
    QVERIFY2(third.said().startsWith(QStringLiteral("L'archivio è in uso da un altro programma")),
             qPrintable(third.said()));

    other.kill();
    // With the other holder killed, the same lock upgrades from shared to exclusive.
    QVERIFY2(lock.take(dataRoot(), Hold::Exclusive, QStringLiteral("prova")), qPrintable(lock.refusal()));
    ArchiveHolder reader;
    // The exclusive hold keeps out even a shared holder.
    QVERIFY(!reader.start(dataRoot(), Hold::Shared));
    // Back to shared: others share it again.
    QVERIFY(lock.take(dataRoot(), Hold::Shared, QStringLiteral("prova")));
    QVERIFY2(reader.start(dataRoot(), Hold::Shared), qPrintable(reader.said()));
}

void ArchiveLockTest::anExclusiveUseGivesTheHoldBackAsItWas() {
    ArchiveLock& program = ArchiveLock::ofProcess();
    QVERIFY(program.take(dataRoot(), Hold::Shared, QStringLiteral("Vellaro")));
    {
        // The exclusive use upgrades the process-wide lock for the scope of this object.
        const util::ExclusiveArchiveUse use(dataRoot(), QStringLiteral("ripristino"));
        QVERIFY(use.taken());
        QCOMPARE(program.hold(), Hold::Exclusive);
    }
    // When the use ends, the shared hold comes back with the program name it had.
    QCOMPARE(program.hold(), Hold::Shared);
    QCOMPARE(program.program(), QStringLiteral("Vellaro"));

    program.release();
    {
        ArchiveHolder other;
        QVERIFY2(other.start(dataRoot(), Hold::Shared), qPrintable(other.said()));
        // With another program sharing the lock, the exclusive use is refused and its refusal
        // names that program.
        const util::ExclusiveArchiveUse refused(dataRoot(), QStringLiteral("ripristino"));
        QVERIFY(!refused.taken());
        QVERIFY(refused.refusal().contains(ArchiveHolder::kProgram));
    }
    // A refused use leaves the process lock at None, as it was before.
    QCOMPARE(program.hold(), Hold::None);
    {
        const util::ExclusiveArchiveUse use(dataRoot(), QStringLiteral("ripristino"));
        // Starting from None, the use takes exclusive and gives it back at scope end; the next two
        // checks show the lock is None again and free for another program's exclusive hold.
        QVERIFY(use.taken());
    }
    QCOMPARE(program.hold(), Hold::None);
    ArchiveHolder after;
    QVERIFY2(after.start(dataRoot(), Hold::Exclusive), qPrintable(after.said()));
}

int main(int argc, char** argv) {
    // A non-negative result means this process was started as a holder and ends with that code; a
    // negative one means the tests run.
    if (const int held = ArchiveHolder::runIfAsked(argc, argv); held >= 0) {
        return held;
    }
    QCoreApplication application(argc, argv);
    ArchiveLockTest test;
    // Needed because main is written by hand instead of coming from QTEST_MAIN.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_archivelock.moc"
