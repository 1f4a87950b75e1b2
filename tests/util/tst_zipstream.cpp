/*
 * Tests the streaming ZIP pair, ZipWriter writing into an open QFile and ZipReader reading back
 * from a path, against the in-memory util::ZipArchive in both directions. One test writes a large
 * file entry, an empty entry and one with an accented name, checks the size and SHA-256 the writer
 * reports, and then reads the entries with both readers. Another test reads archives built by
 * ZipArchive. A data-driven test damages an archive in four ways and checks whether open or
 * extract notices, and the last test feeds WriteFault::cause facts about a failed write and checks
 * the wording it picks.
 */
#include <QBuffer>
#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "util/WriteFault.h"
#include "util/ZipArchive.h"
#include "util/ZipReader.h"
#include "util/ZipWriter.h"

using util::WriteFault;
using util::ZipReader;
using util::ZipWriter;

class ZipStreamTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void streamedArchiveReadsBackEntryByEntry();
    void archivesOfTheInMemoryWriterStillRead();
    void damageIsFoundWhileStreaming_data();
    void damageIsFoundWhileStreaming();
    void writeFaultsSayWhatHappened_data();
    void writeFaultsSayWhatHappened();
};

namespace {

// Deterministic pseudo-random bytes: each step advances a 32-bit linear congruential state, whose
// unsigned wrap-around is well defined, and keeps its top byte, so the same size always gives the
// same data and has no short repeating period.
QByteArray pattern(qint64 size) {
    QByteArray data(size, Qt::Uninitialized);
    quint32 x = 12345;
    for (char& byte : data) {
        x = x * 1103515245U + 12345U;
        byte = char(x >> 24);
    }
    return data;
}

// A file that cannot be opened gives an empty array, not an error.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

void ZipStreamTest::streamedArchiveReadsBackEntryByEntry() {
    QTemporaryDir dir;
    // Larger than one block of the copy, and empty: both edges of the streaming.
    const QByteArray big = pattern((3 << 20) + 17);
    QFile source(dir.filePath(QStringLiteral("grande.qmt")));
    QVERIFY(source.open(QIODevice::WriteOnly));
    source.write(big);
    source.close();
    QFile archive(dir.filePath(QStringLiteral("a.zip")));
    QVERIFY(archive.open(QIODevice::WriteOnly));
    ZipWriter zip(&archive);
    ZipWriter::Written written;
    // addFile copies from the source path and fills written with the byte count and the SHA-256,
    // which are compared with values computed from the data in memory.
    QVERIFY(zip.addFile(QStringLiteral("dbase/grande.qmt"), source.fileName(), &written));
    QCOMPARE(written.size, big.size());
    QCOMPARE(written.sha256, QCryptographicHash::hash(big, QCryptographicHash::Sha256));
    QVERIFY(zip.addData(QStringLiteral("vuoto.txt"), QByteArray()));
    QVERIFY(zip.addData(QStringLiteral("Schede/città.txt"), "àè"));
    // A missing source makes addFile return false, but it must not count as a write failure:
    // writeFailed stays false and finish still succeeds.
    QVERIFY(!zip.addFile(QStringLiteral("manca"), dir.filePath(QStringLiteral("manca"))));
    QVERIFY(!zip.writeFailed());
    QVERIFY(zip.finish());
    archive.close();

    // The in-memory reader (and so any ZIP tool) agrees with the streaming one.
    QList<util::ZipArchive::File> files;
    QString error;
    QVERIFY2(util::ZipArchive::read(readAll(archive.fileName()), &files, &error), qPrintable(error));
    // Three entries, because the failed addFile for "manca" left nothing in the archive.
    QCOMPARE(files.size(), 3);
    QCOMPARE(files.at(0).data, big);

    ZipReader reader;
    QVERIFY2(reader.open(archive.fileName()), qPrintable(reader.error()));
    QCOMPARE(reader.entries().size(), 3);
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QByteArray sha;
    // extract writes the entry to any QIODevice and reports the SHA-256 of what it wrote, which
    // must equal the one computed while writing.
    QCOMPARE(reader.extract(*reader.find(QStringLiteral("dbase/grande.qmt")), &buffer, &sha), ZipReader::Outcome::Done);
    QCOMPARE(out, big);
    QCOMPARE(sha, written.sha256);
    QByteArray small;
    // read takes a size limit: the short text fits in 100 bytes, while the same limit on the 3 MiB
    // entry gives Damaged.
    QCOMPARE(reader.read(*reader.find(QStringLiteral("Schede/città.txt")), &small, 100), ZipReader::Outcome::Done);
    QCOMPARE(small, QByteArray("àè"));
    QCOMPARE(reader.read(*reader.find(QStringLiteral("dbase/grande.qmt")), &small, 100), ZipReader::Outcome::Damaged);
}

void ZipStreamTest::archivesOfTheInMemoryWriterStillRead() {
    util::ZipArchive old;
    // Three kinds of entry from the in-memory writer: stored data, a folder whose name ends in '/'
    // with no data, and deflated data.
    old.add(QStringLiteral("vellaro-backup.json"), "{}", util::ZipArchive::Method::Store);
    old.add(QStringLiteral("Testi/"), QByteArray(), util::ZipArchive::Method::Store);
    old.add(QStringLiteral("compresso.txt"), QByteArray(1000, 'a'), util::ZipArchive::Method::Deflate);
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("vecchio.vbk")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(old.bytes());
    file.close();
    ZipReader reader;
    QVERIFY(reader.open(file.fileName()));
    QCOMPARE(reader.entries().size(), 3);
    QVERIFY(reader.entries().at(1).isFolder());
    // packed marks the entry written with Deflate.
    QVERIFY(reader.entries().at(2).packed);
    QByteArray json;
    QCOMPARE(reader.read(reader.entries().at(0), &json, 100), ZipReader::Outcome::Done);
    QCOMPARE(json, QByteArray("{}"));
}

void ZipStreamTest::damageIsFoundWhileStreaming_data() {
    QTest::addColumn<QString>("damage");
    QTest::addColumn<bool>("opens");
    // opens says whether open itself must notice the damage, or only the extraction afterwards.
    QTest::newRow("a byte of the data changed") << "flip" << true;
    QTest::newRow("cut inside the data") << "cut" << false;
    QTest::newRow("not an archive") << "text" << false;
    QTest::newRow("an offset beyond the file") << "offset" << false;
}

void ZipStreamTest::damageIsFoundWhileStreaming() {
    QFETCH(QString, damage);
    QFETCH(bool, opens);
    util::ZipArchive zip;
    zip.add(QStringLiteral("dati"), pattern(5000), util::ZipArchive::Method::Store);
    QByteArray bytes = zip.bytes();
    if (damage == QStringLiteral("flip")) {
        // Flipping one bit of byte 2000 changes only the stored data and leaves every header
        // intact, so open succeeds and only extraction can find the change.
        bytes[2000] = char(bytes.at(2000) ^ 1);
    } else if (damage == QStringLiteral("cut")) {
        // Removing 2000 bytes from offset 1000 cuts into the data and moves the central directory,
        // so open itself must fail.
        bytes.remove(1000, 2000);
    } else if (damage == QStringLiteral("text")) {
        bytes = "Nome;Cognome\n";
    } else {
        // 0x504b0506 is the ZIP end-of-central-directory signature; the 4-byte offset of the
        // directory starts 16 bytes into that record, and overwriting its low byte makes it point
        // somewhere else.
        const qint64 end = bytes.lastIndexOf(QByteArray::fromHex("504b0506"));
        bytes[end + 16] = char(0x7f);  // the directory's start
    }
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("x.zip")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    ZipReader reader;
    QCOMPARE(reader.open(file.fileName()), opens);
    if (opens) {
        QBuffer sink;
        sink.open(QIODevice::WriteOnly);
        QCOMPARE(reader.extract(reader.entries().at(0), &sink), ZipReader::Outcome::Damaged);
    }
    // Whatever the damage, the reader's error must speak of a damaged archive or of ZIP, whether
    // it came from open or from extract.
    QVERIFY(reader.error().contains(QStringLiteral("danneggiato")) || reader.error().contains(QStringLiteral("ZIP")));
}

void ZipStreamTest::writeFaultsSayWhatHappened_data() {
    QTest::addColumn<int>("error");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<bool>("writable");
    QTest::addColumn<bool>("readOnlyVolume");
    QTest::addColumn<qint64>("available");
    QTest::addColumn<qint64>("needed");
    QTest::addColumn<QString>("said");
    // 10 GiB, so in the rows that use it free space cannot be the cause.
    const qint64 plenty = 10LL << 30;
    // A ResourceError with zero bytes available must be put down to a full disk.
    QTest::newRow("no space left") << int(QFileDevice::ResourceError) << true << true << false << 0LL << 0LL
                                   << "disco pieno";
    // A generic WriteError still counts as a full disk when only 4096 bytes remain.
    QTest::newRow("a plain write error on a nearly full disk")
        << int(QFileDevice::WriteError) << true << true << false << 4096LL << 0LL << "disco pieno";
    // 100 MiB free against 300 MiB needed: the shortfall alone makes it a full disk, even for a
    // generic WriteError.
    QTest::newRow("less room than the copy needs")
        << int(QFileDevice::WriteError) << true << true << false << (100LL << 20) << (300LL << 20) << "disco pieno";
    // A read-only volume is named even though the folder exists and is writable, while a folder
    // that is not writable or does not exist gets its own wording.
    QTest::newRow("a read-only volume") << int(QFileDevice::OpenError) << true << true << true << plenty << 0LL
                                        << "sola lettura";
    QTest::newRow("a read-only folder") << int(QFileDevice::OpenError) << true << false << false << plenty << 0LL
                                        << "è in sola lettura";
    QTest::newRow("a folder that is not there")
        << int(QFileDevice::OpenError) << false << true << false << plenty << 0LL << "non esiste";
    // With plenty of space and an existing writable folder, a write error stays a plain write
    // error.
    QTest::newRow("anything else") << int(QFileDevice::WriteError) << true << true << false << plenty << 0LL
                                   << "errore di scrittura";
}

void ZipStreamTest::writeFaultsSayWhatHappened() {
    QFETCH(int, error);
    QFETCH(bool, exists);
    QFETCH(bool, writable);
    QFETCH(bool, readOnlyVolume);
    QFETCH(qint64, available);
    QFETCH(qint64, needed);
    QFETCH(QString, said);
    WriteFault::Facts facts;
    facts.folder = QStringLiteral("/backup");
    facts.error = QFileDevice::FileError(error);
    facts.folderExists = exists;
    facts.folderWritable = writable;
    facts.readOnlyVolume = readOnlyVolume;
    facts.bytesAvailable = available;
    facts.bytesNeeded = needed;
    const QString cause = WriteFault::cause(facts);
    QVERIFY2(cause.contains(said), qPrintable(cause));
    // No row may fall through to the unknown-cause wording.
    QVERIFY(!cause.contains(QStringLiteral("sconosciuto")));
}

QTEST_GUILESS_MAIN(ZipStreamTest)
#include "tst_zipstream.moc"
