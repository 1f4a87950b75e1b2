// The CSV reader: line ends of every kind, quotes across lines, and faulty lines left out one by one
// while the reading goes on, each line read once.
#include <QTest>

#include "util/CsvReader.h"

using util::CsvReader;

namespace {

// "line:field|field" per record, " / " between records.
QString shown(const QList<CsvReader::Record>& records) {
    QStringList parts;
    for (const CsvReader::Record& record : records) {
        // A field that holds a line break shows it inline. For example, "a,b\r\n\r\nc,d" gives
        // "1:a|b / 3:c|d".
        parts << QStringLiteral("%1:%2").arg(record.line).arg(record.fields.join(u'|'));
    }
    return parts.join(QStringLiteral(" / "));
}

}  // namespace

class CsvReaderTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void recordsAndFaultyLines_data();
    void recordsAndFaultyLines();
    void theProgramsOwnFilesStopAtTheFirstFault();
};

void CsvReaderTest::recordsAndFaultyLines_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("records");
    QTest::addColumn<QString>("problems");  // "line:start" of each faulty line

    // A lone \r ends a line, and the trailing \r adds no empty record.
    QTest::newRow("old Macintosh line ends") << "a,b\rc,d\r"
                                             << "1:a|b / 2:c|d"
                                             << "";
    QTest::newRow("Windows line ends and a blank line") << "a,b\r\n\r\nc,d"
                                                        << "1:a|b / 3:c|d"
                                                        << "";
    QTest::newRow("a quoted line break, Macintosh style") << "\"x\ry\",z\rq,w"
                                                          << "1:x\ny|z / 3:q|w"
                                                          << "";
    QTest::newRow("doubled quotes over two lines") << "\"a\"\"b\nc\",d\ne,f\n"
                                                   << "1:a\"b\nc|d / 3:e|f"
                                                   << "";
    // Four quotes: the opening one, a doubled pair that reads as one quote, and the closing one.
    QTest::newRow("a field that is one quote") << "\"\"\"\",y\n"
                                               << "1:\"|y"
                                               << "";
    QTest::newRow("a quote nothing closes") << "\"a,b\nc,d\n"
                                            << "2:c|d"
                                            << "1:1";
    QTest::newRow("a quote out of place") << "a\"b,c\nd,e\n"
                                          << "2:d|e"
                                          << "1:1";
    QTest::newRow("text after the closing quote") << "\"a\"b,c\nd,e\n"
                                                  << "2:d|e"
                                                  << "1:1";
    QTest::newRow("a fault ends a record begun lines before") << "\"a\nb\",c\"d\ne,f\n"
                                                              << "3:e|f"
                                                              << "2:1";
    // A quote at the start of a field that only text on a later line closes is a stray one.
    QTest::newRow("a quote closed by text lines later") << "\"a\nb\nc\" x,y\nd,e\n"
                                                        << "2:b / 4:d|e"
                                                        << "1:1 3:3";
    // Past a faulty line, a quote is closed by the first odd run of quotes after it.
    QTest::newRow("a quote closed lines later, past a fault") << "x\"y\n\"p\nq\",r\n"
                                                              << "2:p\nq|r"
                                                              << "1:1";
    QTest::newRow("faulty lines one after another") << "a\"\nb\"\n\"c\n\"d\"e\nf,g"
                                                    << "5:f|g"
                                                    << "1:1 2:2 3:3 4:4";
}

void CsvReaderTest::recordsAndFaultyLines() {
    QFETCH(QString, text);
    QFETCH(QString, records);
    QFETCH(QString, problems);
    // linesRead is a process-wide count, so only its growth across this read is compared.
    const qint64 before = CsvReader::linesRead();
    const CsvReader::Result result = CsvReader::read(text, {});
    QCOMPARE(shown(result.records), records);
    QStringList lines;
    for (const CsvReader::Problem& problem : result.problems) {
        lines << QStringLiteral("%1:%2").arg(problem.line).arg(problem.start);
    }
    QCOMPARE(lines.join(u' '), problems);
    // Each line read once: as many as the text has.
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Counts \n and any \r not followed by \n. A \r\n pair counts once, through its \n;
        // "a,b\r\n\r\nc,d" has 2 line ends.
        count += text.at(i) == u'\n' || (text.at(i) == u'\r' && text.mid(i + 1, 1) != QStringLiteral("\n"));
    }
    // Text that does not end in a line end has one more, unterminated line. So the example above
    // counts 3, and an empty text counts 1.
    count += text.endsWith(u'\n') || text.endsWith(u'\r') ? 0 : 1;
    QCOMPARE(CsvReader::linesRead() - before, count);
}

void CsvReaderTest::theProgramsOwnFilesStopAtTheFirstFault() {
    QList<CsvReader::Record> records;
    QString error;
    // With semicolons on, ';' separates the fields, and the bytes before a;b do not become part of
    // the first field.
    QVERIFY(
        CsvReader::parse("\xEF\xBB\xBF"
                         "a;b\r\nc;d\r\n",
                         &records, &error, {.semicolons = true, .separator = QChar()}));
    QCOMPARE(shown(records), QStringLiteral("1:a|b / 2:c|d"));
    QVERIFY(!CsvReader::parse("a,b\nc\"d,e\n\"f\n", &records, &error));
    // records still held the previous call's two records, so a failed parse empties it.
    QVERIFY(records.isEmpty());
    QVERIFY2(error.startsWith(QStringLiteral("riga 2: virgolette fuori posto")), qPrintable(error));
    QVERIFY(!CsvReader::parse("a,b\nc,d\xe0\n", &records, &error));
    QCOMPARE(error, QStringLiteral("riga 2: il testo non è in codifica UTF-8"));
}

QTEST_GUILESS_MAIN(CsvReaderTest)
#include "tst_csvreader.moc"
