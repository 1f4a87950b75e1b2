/*
 * Checks util::RecordFile's setting records: writeSetting must produce one record of kRecordLength
 * bytes holding a two-byte little-endian length, the text and zero padding, and readSetting must
 * return that text. Data-driven rows reach the write and read tests through QFETCH, and each row
 * works in its own QTemporaryDir, so no file outlives it. The read test first writes raw bytes and
 * then reads them back, covering the plain form, the form with an extra leading tag, an all-zero
 * record and an empty file. A third test takes one file through creation on request, the longest
 * accepted text, a refused longer text and a refused length field.
 */
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "util/RecordFile.h"

using util::RecordFile;

namespace {

// Pads start with zero bytes up to kRecordLength, so every expectation is a whole record: the 11
// bytes of the "acceptance" row are followed by kRecordLength - 11 zeros.
QByteArray recordOf(const QByteArray& start) {
    return start + QByteArray(RecordFile::kRecordLength - start.size(), '\0');
}

}  // namespace

// The settings files of the data root ("trasparenza", "accetta.ini") hold record 1 as a 16-bit
// little-endian length followed by the text, as every installation of the program writes them.
class SettingsFileTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void writesTheLengthAndTheText_data();
    void writesTheLengthAndTheText();
    void readsBothForms_data();
    void readsBothForms();
    void refusesWhatDoesNotFit();
};

void SettingsFileTest::writesTheLengthAndTheText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("start");
    // The first two bytes are the length, low byte first: 9 for the nine letters of "Accettato",
    // then a zero high byte.
    QTest::newRow("acceptance") << QStringLiteral("Accettato")
                                << QByteArrayLiteral(
                                       "\x09\x00"
                                       "Accettato");
    QTest::newRow("transparency on") << QStringLiteral("1")
                                     << QByteArrayLiteral(
                                            "\x01\x00"
                                            "1");
    // An empty text writes a zero length, so the whole record is zero bytes, and it must read back
    // as an empty QString.
    QTest::newRow("empty") << QString() << QByteArray(2, '\0');
    // The length counts bytes of a one-byte encoding, not UTF-8: the accented letter of "più"
    // takes a single byte, so the length is 3.
    QTest::newRow("accented, in ANSI") << QStringLiteral("più")
                                       << QByteArrayLiteral(
                                              "\x03\x00"
                                              "pi\xf9");
}

void SettingsFileTest::writesTheLengthAndTheText() {
    QFETCH(QString, text);
    QFETCH(QByteArray, start);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("accetta.ini"));
    // The comparison below covers the whole file, so writeSetting must write exactly one padded
    // record and nothing after it.
    QVERIFY(RecordFile::writeSetting(path, text));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), recordOf(start));
    file.close();
    // Reading back must give the same text for every row, including the empty and the accented
    // ones.
    const auto read = RecordFile::readSetting(path);
    QVERIFY(read.ok());
    QCOMPARE(read.text, text);
}

void SettingsFileTest::readsBothForms_data() {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("text");
    QTest::newRow("length and text") << recordOf(QByteArrayLiteral("\x01\x00"
                                                                   "0"))
                                     << QStringLiteral("0");
    // This length of 8 matches the first two bytes of the tagged rows below, so the reader has to
    // tell the two forms apart by more than that leading 8.
    QTest::newRow("eight letters") << recordOf(QByteArrayLiteral("\x08\x00"
                                                                 "Accetto!"))
                                   << QStringLiteral("Accetto!");
    // Files written by earlier versions of the program carry the password file's type tag.
    QTest::newRow("tagged, earlier versions") << recordOf(QByteArrayLiteral("\x08\x00\x09\x00"
                                                                            "Accettato"))
                                              << QStringLiteral("Accettato");
    // After the tag come the usual length, here 1, and the one-character text.
    QTest::newRow("tagged, one digit") << recordOf(QByteArrayLiteral("\x08\x00\x01\x00"
                                                                     "1"))
                                       << QStringLiteral("1");
    // A record of only zeros and a zero-length file must both succeed with empty text rather than
    // fail.
    QTest::newRow("empty record") << recordOf({}) << QString();
    QTest::newRow("empty file") << QByteArray() << QString();
}

void SettingsFileTest::readsBothForms() {
    QFETCH(QByteArray, content);
    QFETCH(QString, text);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("trasparenza"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    const auto read = RecordFile::readSetting(path);
    // QVERIFY2 prints readSetting's error when a row fails, so a refused form shows why.
    QVERIFY2(read.ok(), qPrintable(read.error));
    QCOMPARE(read.text, text);
}

void SettingsFileTest::refusesWhatDoesNotFit() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("trasparenza"));

    // Absent: created empty on request, reads as empty.
    auto read = RecordFile::readSetting(path, true);
    // The second argument asks readSetting to create the missing file: the result must be ok and
    // empty, and the file must exist afterwards.
    QVERIFY(read.ok());
    QVERIFY(read.text.isEmpty());
    QVERIFY(QFile::exists(path));

    // kMaxSettingLength is the boundary: that many characters must write and read back unchanged,
    // and one more must be refused.
    QVERIFY(RecordFile::writeSetting(path, QString(RecordFile::kMaxSettingLength, u'a')));
    QCOMPARE(RecordFile::readSetting(path).text, QString(RecordFile::kMaxSettingLength, u'a'));
    QString error;
    // On refusal writeSetting returns false and fills error with a message that names the path.
    QVERIFY(!RecordFile::writeSetting(path, QString(RecordFile::kMaxSettingLength + 1, u'a'), &error));
    QVERIFY(error.contains(path));

    // A length beyond the record is refused with a message naming the file.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // A low byte of 0x7f and a zero high byte give a length of 127, followed only by padding.
    file.write(recordOf(QByteArrayLiteral("\x7f\x00")));
    file.close();
    read = RecordFile::readSetting(path);
    QVERIFY(!read.ok());
    QVERIFY(read.error.contains(path));
}

QTEST_GUILESS_MAIN(SettingsFileTest)
#include "tst_settingsfile.moc"
