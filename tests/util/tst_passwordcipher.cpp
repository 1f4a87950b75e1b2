/*
 * Tests the printable-text decoder, the password cipher and the fixed-size record file. The
 * decoder turns each character of a stored text into six bits and packs them into bytes, so the
 * tests cover every length remainder and reject characters outside its alphabet. The cipher is
 * checked against vectors computed outside this code, in both directions. The record file is
 * checked for creation on demand, its exact byte layout, and refusal of lengths that do not fit
 * the record.
 */
#include <QFile>
#include <QTest>

#include <QTemporaryDir>
#include "util/PasswordCipher.h"
#include "util/RecordFile.h"

using util::PasswordCipher;
using util::RecordFile;

class PasswordCipherTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void decodesEveryLengthModuloFour_data();
    void decodesEveryLengthModuloFour();
    void refusesCharactersOutsideThePrintableAlphabet();
    void deciphersIndependentVectors();
    void emptyStoredTextGivesEmptyPassword();
    void recordFileRoundTripAndRefusals();
};

// Each character carries six bits, so four characters fill three bytes: "!!!!" is 000001 four
// times, 24 bits that read as 0x04 0x10 0x41.
void PasswordCipherTest::decodesEveryLengthModuloFour_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    // "!" = 1, "A" = 33, "`" = 0 (grave), " " = 0.
    QTest::newRow("L=4, m=0: three bytes") << QStringLiteral("!!!!") << QByteArray::fromHex("041041");
    // "A!" is 100001 then 000001; the first eight bits, 10000100, give 0x84, and the four bits
    // left over make no byte.
    QTest::newRow("L=2, m=2: one byte") << QStringLiteral("A!") << QByteArray::fromHex("84");
    QTest::newRow("L=3, m=3: two bytes") << QStringLiteral("A!!") << QByteArray::fromHex("8410");
    QTest::newRow("L=1, m=1: padded group, one byte dropped") << QStringLiteral("A") << QByteArray::fromHex("8408");
    QTest::newRow("L=6: full group then one byte") << QStringLiteral("!!!!A!") << QByteArray::fromHex("04104184");
    QTest::newRow("grave and blank both mean zero") << QStringLiteral("` ` ") << QByteArray::fromHex("000000");
}

void PasswordCipherTest::decodesEveryLengthModuloFour() {
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QByteArray decoded;
    // The result object reports success through ok(), and the bytes arrive through the pointer
    // argument.
    QVERIFY(PasswordCipher::decodePrintable(text, &decoded).ok());
    QCOMPARE(decoded.toHex(), bytes.toHex());
}

void PasswordCipherTest::refusesCharactersOutsideThePrintableAlphabet() {
    QByteArray decoded;
    // Lowercase letters, a tab and a tilde each lie outside the accepted alphabet, and each must
    // fail with the stated message.
    for (const QString& text : {QStringLiteral("abc"), QStringLiteral("AB\tC"), QStringLiteral("AB~")}) {
        const auto result = PasswordCipher::decodePrintable(text, &decoded);
        QVERIFY2(!result.ok(), qPrintable(text));
        QVERIFY(result.error.contains(QStringLiteral("caratteri non validi")));
    }
}

void PasswordCipherTest::deciphersIndependentVectors() {
    // Computed by tests/fixtures/make_cipher_vectors.py with Python's hashlib and its own RC4.
    QFile file(QStringLiteral(VELLARO_SOURCE_DIR "/tests/fixtures/cipher_vectors.tsv"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    int cases = 0;
    while (!file.atEnd()) {
        // chopped(1) drops the newline that readLine keeps; the fields are key, plain text and
        // stored text, in the order decipher and encipher take them.
        const QString line = QString::fromLatin1(file.readLine()).chopped(1);
        if (line.startsWith(u'#') || line.isEmpty()) {
            continue;
        }
        const QStringList fields = line.split(u'\t');
        QCOMPARE(fields.size(), 3);
        const auto result = PasswordCipher::decipher(fields[2], fields[0]);
        QVERIFY(result.ok());
        QCOMPARE(result.text, fields[1]);
        // Enciphering must reproduce the stored text exactly, so the cipher gives the same output
        // for the same key and text.
        QCOMPARE(PasswordCipher::encipher(fields[1], fields[0]), fields[2]);
        ++cases;
    }
    // Without this check, a fixture holding only comments or blank lines would pass.
    QVERIFY(cases > 0);
}

void PasswordCipherTest::emptyStoredTextGivesEmptyPassword() {
    // An empty stored text is a success with an empty password, even with a key given.
    const auto result = PasswordCipher::decipher(QString(), QStringLiteral("abcd"));
    QVERIFY(result.ok());
    QVERIFY(result.text.isEmpty());
}

void PasswordCipherTest::recordFileRoundTripAndRefusals() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("talv64.DLL"));

    // Absent: created empty on request, reads as empty.
    auto read = RecordFile::readText(path, true);
    QVERIFY(read.ok());
    QVERIFY(read.text.isEmpty());
    QVERIFY(QFile::exists(path));
    QCOMPARE(QFile(path).size(), 0);

    // Round trip, with the exact record layout: tag 8, length, ANSI bytes, 128 bytes.
    QVERIFY(RecordFile::writeText(path, QStringLiteral("Accettato")));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray record = file.readAll();
    file.close();
    // The record is always 128 bytes, whatever the text length, padded after the text.
    QCOMPARE(record.size(), 128);
    QCOMPARE(record.left(13), QByteArray("\x08\x00\x09\x00"
                                         "Accettato",
                                         13));
    QCOMPARE(RecordFile::readText(path).text, QStringLiteral("Accettato"));

    // A length beyond the record is refused with a message naming the file.
    QByteArray bad(128, '\0');
    bad[0] = 8;
    // A length of 125 plus the four header bytes needs 129 bytes, one more than the record holds.
    bad[2] = 125;
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bad);
    file.close();
    read = RecordFile::readText(path);
    QVERIFY(!read.ok());
    QVERIFY(read.error.contains(path));

    // Writing enforces the same bound: 125 characters would not fit after the header.
    QVERIFY(!RecordFile::writeText(path, QString(125, u'a')));
}

QTEST_GUILESS_MAIN(PasswordCipherTest)
#include "tst_passwordcipher.moc"
