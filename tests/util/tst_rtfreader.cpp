/*
 * Tests the RTF reader that fills a QTextDocument from RTF bytes. The data-driven rows check the
 * plain text it produces: code-page and Unicode escapes with their fallback counts, paragraphs,
 * symbols, skipped destinations and hidden text. The other tests inspect character formats,
 * colours, sizes, paragraph alignment, margins, fonts and bullet lists, using helpers that find a
 * word and read the format shared by its characters. The last test feeds broken, truncated, deeply
 * nested and oversized input, and expects the text read so far with no crash.
 */
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include "util/RtfReader.h"

using util::RtfReader;

namespace {

QString textOf(const QByteArray& rtf) {
    QTextDocument document;
    // toRawText keeps QChar::ParagraphSeparator and U+2028 as they are, so the expected strings
    // spell paragraph and line breaks with those characters.
    RtfReader::read(rtf, &document);
    return document.toRawText();
}

// The formats of the characters of the first occurrence of `text`.
QList<QTextCharFormat> formatsOf(const QTextDocument& document, const QString& text) {
    QList<QTextCharFormat> formats;
    const QTextCursor found = document.find(text);
    if (found.isNull()) {
        return formats;
    }
    // QTextCursor needs a non-const document, even though the cursor only reads formats here.
    QTextCursor cursor(const_cast<QTextDocument*>(&document));
    for (int position = found.selectionStart(); position < found.selectionEnd(); ++position) {
        // A cursor reports the format of the character before its position, so position + 1 reads
        // the character at position.
        cursor.setPosition(position + 1);
        formats << cursor.charFormat();
    }
    return formats;
}

// The one format all characters of `text` share; an invalid format when they differ.
QTextCharFormat formatOf(const QTextDocument& document, const QString& text) {
    const QList<QTextCharFormat> formats = formatsOf(document, text);
    if (formats.isEmpty()) {
        return {};
    }
    for (const QTextCharFormat& format : formats) {
        // A word whose characters differ in any property gives an invalid format, which the tests
        // treat as a failure.
        if (format != formats.first()) {
            return {};
        }
    }
    return formats.first();
}

struct Style {
    bool bold;
    bool italic;
    bool underline;
};

Style styleOf(const QTextCharFormat& format) {
    // Any weight from QFont::Bold up counts as bold, so the test does not depend on the exact
    // weight value.
    return {format.fontWeight() >= QFont::Bold, format.fontItalic(), format.fontUnderline()};
}

}  // namespace

class RtfReaderTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void text_data();
    void text();
    void notRtfLeavesTheDocumentEmpty();
    void characterRunsFollowGroupsAndResets();
    void coloursAndSizes();
    void bulletListForms();
    void paragraphAlignmentAndFonts();
    void malformedInputKeepsWhatWasRead();
};

void RtfReaderTest::text_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("expected");

    const QString ps = QString(QChar::ParagraphSeparator);
    // With code page 1252, \'80 becomes the euro sign and \'93 \'94 become curly quotes, not
    // Latin-1 control codes.
    QTest::newRow("hex accents, Windows-1252") << QByteArray(
                                                      "{\\rtf1\\ansi\\ansicpg1252 perch\\'e8 citt\\'e0 pi\\'f9 "
                                                      "cos\\'ec per\\'f2 \\'c8 \\'80 \\'93x\\'94}")
                                               << QStringLiteral("perchè città più così però È € “x”");
    QTest::newRow("unicode accents skip their fallback")
        << QByteArray("{\\rtf1 perch\\u232?, citt\\u224\\'e0, pi\\u249 u}") << QStringLiteral("perchè, città, più");
    QTest::newRow("\\uc sets the fallback length, scoped to its group")
        << QByteArray("{\\rtf1 {\\uc2 \\u232 ee}\\u224?\\uc0 \\u249 x}") << QStringLiteral("èàùx");
    // Negative parameters add 65536: -10179 gives 55357 (0xD83D) and -8704 gives 56832 (0xDE00), a
    // surrogate pair that joins into U+1F600.
    QTest::newRow("negative unicode and surrogate pairs")
        << QByteArray("{\\rtf1 \\u8364?=\\u-3913?=\\u-10179?\\u-8704?}")
        << QStringLiteral("€=\u2022=") + QString::fromUcs4(U"\U0001F600");
    // "\par\par" leaves one empty paragraph between, CR and LF in the source are ignored, and the
    // closing \par adds none.
    QTest::newRow("paragraphs; a final mark opens no empty paragraph")
        << QByteArray("{\\rtf1 uno\\par due\\par\\par\r\ntre\\par\n}") << "uno" + ps + "due" + ps + ps + "tre";
    QTest::newRow("tab, line break, escaped symbols")
        << QByteArray("{\\rtf1 a\\tab b\\line c \\{x\\} \\\\ d\\~e \\emdash\\endash\\lquote\\rquote}")
        << QStringLiteral("a\tb\u2028c {x} \\ d\u00A0e \u2014\u2013\u2018\u2019");
    // \bin4 skips exactly four raw bytes, "}}{x", even though they are braces; the field
    // instruction is skipped while its result text stays.
    QTest::newRow("tables, styles, information, pictures and ignorable groups are skipped")
        << QByteArray(
               "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1 Tahoma{\\*\\panose 0}"
               ";}}{\\colortbl ;\\red255\\green0\\blue0;}{\\stylesheet{\\s0 Normal;}}"
               "{\\info{\\title Titolo}{\\author Autore}}{\\*\\generator Msftedit 5.41;}"
               "\\viewkind4\\uc1\\pard Testo{\\pict\\wmetafile8 0a1b{}\\bin4 }}{x} fine"
               "{\\field{\\*\\fldinst HYPERLINK \"http://x\"}{\\fldrslt  link}}\\par}")
        << QStringLiteral("Testo fine link");
    // \v0 ends the hidden run; the first space after it ends the control word and the second is
    // kept as text.
    QTest::newRow("hidden text") << QByteArray("{\\rtf1 si{\\v no} si\\v0  ok}") << QStringLiteral("si si ok");
    QTest::newRow("bullet escapes") << QByteArray("{\\rtf1 \\bullet  uno\\par\\'95 due\\par}")
                                    << "\u2022 uno" + ps + "\u2022 due";
    // In a font with \fcharset2, \'b7 reads as a bullet, not as the code-page character.
    QTest::newRow("symbol font bullet") << QByteArray(
                                               "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset2 Symbol;}}"
                                               "{\\f1\\'b7}\\tab voce}")
                                        << QStringLiteral("\u2022\tvoce");
}

void RtfReaderTest::text() {
    QFETCH(QByteArray, rtf);
    QFETCH(QString, expected);
    QCOMPARE(textOf(rtf), expected);
}

void RtfReaderTest::notRtfLeavesTheDocumentEmpty() {
    QTextDocument document;
    document.setPlainText(QStringLiteral("vecchio testo"));
    // A failed read clears text already in the document, not only text it would have added.
    QVERIFY(!RtfReader::read("testo semplice", &document));
    QVERIFY(document.isEmpty());
    QVERIFY(!RtfReader::read(QByteArray(), &document));
    const QTemporaryDir folder;
    // A file that does not exist reads as failure, like bytes that are not RTF.
    QVERIFY(!RtfReader::readFile(folder.filePath(QStringLiteral("AZIENDA.rtf")), &document));
    QVERIFY(document.isEmpty());
    // A byte-order mark and leading blanks are tolerated.
    QVERIFY(RtfReader::read("\xEF\xBB\xBF \r\n{\\rtf1 ok}", &document));
    QCOMPARE(document.toPlainText(), QStringLiteral("ok"));
}

void RtfReaderTest::characterRunsFollowGroupsAndResets() {
    QTextDocument document;
    QVERIFY(
        RtfReader::read("{\\rtf1 normale \\b grassetto\\b0  {\\i corsivo {\\b entrambi}} dopo "
                        "\\ul sottolineato\\ulnone  \\b\\i\\ul tutto\\plain  piano \\ul1 uno\\ul0  zero "
                        "\\strike barrato}",
                        &document));
    const struct {
        const char* word;
        Style style;
    } cases[] = {
        {"normale", {false, false, false}}, {"grassetto", {true, false, false}}, {"corsivo", {false, true, false}},
        {"entrambi", {true, true, false}},  {"dopo", {false, false, false}},     {"sottolineato", {false, false, true}},
        {"tutto", {true, true, true}},      {"piano", {false, false, false}},    {"uno", {false, false, true}},
        {"zero", {false, false, false}},
    };
    for (const auto& c : cases) {
        const QTextCharFormat format = formatOf(document, QString::fromLatin1(c.word));
        QVERIFY2(format.isValid(), c.word);
        const Style style = styleOf(format);
        QVERIFY2(style.bold == c.style.bold && style.italic == c.style.italic && style.underline == c.style.underline,
                 c.word);
    }
    QVERIFY(formatOf(document, QStringLiteral("barrato")).fontStrikeOut());
}

void RtfReaderTest::coloursAndSizes() {
    QTextDocument document;
    QVERIFY(
        RtfReader::read("{\\rtf1{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green128\\blue0;}"
                        "base \\cf1 rosso {\\cf2\\fs36 verde} \\cf0 auto \\fs20 dieci \\cf9 fuori "
                        "\\fs0 zero \\highlight2 evidenziato}",
                        &document));
    // The expected sizes read \fs in half-points: unset gives 12, \fs36 gives 18 and \fs20 gives
    // 10.
    QCOMPARE(formatOf(document, QStringLiteral("base")).fontPointSize(), 12.0);
    // The empty first entry of the colour table is index 0, so \cf0 sets no foreground at all.
    QVERIFY(!formatOf(document, QStringLiteral("base")).hasProperty(QTextFormat::ForegroundBrush));
    QCOMPARE(formatOf(document, QStringLiteral("rosso")).foreground().color(), QColor(255, 0, 0));
    const QTextCharFormat green = formatOf(document, QStringLiteral("verde"));
    QCOMPARE(green.foreground().color(), QColor(0, 128, 0));
    QCOMPARE(green.fontPointSize(), 18.0);
    QVERIFY(!formatOf(document, QStringLiteral("auto")).hasProperty(QTextFormat::ForegroundBrush));
    QCOMPARE(formatOf(document, QStringLiteral("dieci")).fontPointSize(), 10.0);
    // An index beyond the table is no colour; a size of zero is ignored.
    QVERIFY(!formatOf(document, QStringLiteral("fuori")).hasProperty(QTextFormat::ForegroundBrush));
    QCOMPARE(formatOf(document, QStringLiteral("zero")).fontPointSize(), 10.0);
    // \highlight uses the same table as \cf, so index 2 is the green entry.
    QCOMPARE(formatOf(document, QStringLiteral("evidenziato")).background().color(), QColor(0, 128, 0));
}

void RtfReaderTest::bulletListForms() {
    // WordPad's {\pntext} with {\*\pn}, Word's {\listtext} with \ls, a {\*\pn} alone, and a numbered
    // {\pntext} that stays text.
    const QByteArray rtf =
        "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1\\fnil\\fcharset2 Symbol;}}"
        "\\pard Prima\\par"
        "{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}\\fi-360\\li720 Uno\\par"
        "{\\pntext\\f1\\'B7\\tab}Due\\par"
        "\\pard Mezzo\\par"
        "{\\listtext\\pard\\plain\\f1 \\'b7\\tab}\\pard\\plain\\ls1\\ilvl0 Tre\\par"
        "\\pard{\\*\\pn\\pnlvlblt{\\pntxtb\\'B7}}Quattro\\par"
        "\\pard{\\pntext\\f0 1.\\tab}{\\*\\pn\\pnlvlbody\\pndec}Numerato\\par"
        "\\pard Fine\\par}";
    QTextDocument document;
    QVERIFY(RtfReader::read(rtf, &document));
    QStringList texts;
    QList<QTextList*> lists;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        texts << block.text();
        lists << block.textList();
    }
    // The bullet and tab from {\pntext} or {\listtext} never reach a bullet block's text, while
    // the numbered paragraph keeps "1.\t" as text and gets no list.
    QCOMPARE(texts, QStringList({"Prima", "Uno", "Due", "Mezzo", "Tre", "Quattro", "1.\tNumerato", "Fine"}));
    QVERIFY(!lists[0]);
    QVERIFY(lists[1]);
    QCOMPARE(lists[1]->format().style(), QTextListFormat::ListDisc);
    // Consecutive {\pntext} paragraphs join one list; the plain "Mezzo" paragraph ends it, so
    // "Tre", under \ls1, starts another.
    QCOMPARE(lists[2], lists[1]);
    QVERIFY(!lists[3]);
    QVERIFY(lists[4]);
    QVERIFY(lists[4] != lists[1]);
    QVERIFY(lists[5]);
    QVERIFY(!lists[6]);
    QVERIFY(!lists[7]);
}

void RtfReaderTest::paragraphAlignmentAndFonts() {
    QTextDocument document;
    QVERIFY(
        RtfReader::read("{\\rtf1\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman Times New Roman;}}"
                        "\\pard\\qc Titolo\\par\\pard\\qj\\li720 Corpo {\\f1 romano}\\par\\pard Sinistra}",
                        &document));
    const QTextBlock title = document.begin();
    const QTextBlock body = title.next();
    const QTextBlock left = body.next();
    QCOMPARE(title.blockFormat().alignment(), Qt::AlignHCenter);
    QCOMPARE(body.blockFormat().alignment(), Qt::AlignJustify);
    // \li720 is 720 twips, half an inch, which gives 48 at 96 per inch.
    QCOMPARE(body.blockFormat().leftMargin(), 48.0);
    QCOMPARE(left.text(), QStringLiteral("Sinistra"));
    QCOMPARE(left.blockFormat().alignment(), Qt::AlignLeft);
    // \pard restores left alignment and a zero margin for "Sinistra".
    QCOMPARE(left.blockFormat().leftMargin(), 0.0);
    // \deff0 gives the first font to text that names none.
    QCOMPARE(formatOf(document, QStringLiteral("Corpo")).fontFamilies().toStringList(), QStringList{"Arial"});
    QCOMPARE(formatOf(document, QStringLiteral("romano")).fontFamilies().toStringList(),
             QStringList{"Times New Roman"});
}

void RtfReaderTest::malformedInputKeepsWhatWasRead() {
    const struct {
        const char* name;
        QByteArray rtf;
        QString expected;
    } cases[] = {
        {"missing closing braces", "{\\rtf1 {\\b uno {\\i due", QStringLiteral("uno due")},
        {"closing brace ends the document", "{\\rtf1 dentro}} fuori}", QStringLiteral("dentro")},
        {"bad hex escape read as text", "{\\rtf1 a\\'zz b}", QStringLiteral("azz b")},
        {"truncated hex escape", "{\\rtf1 a\\'4", QStringLiteral("a")},
        {"truncated control word", "{\\rtf1 a\\", QStringLiteral("a")},
        {"huge parameters", "{\\rtf1 \\fs99999999999999999999 a\\u99999999999? b\\bin99999999999",
         QStringLiteral("a b")},
        {"unknown control words ignored", "{\\rtf1 \\qwerty12 a \\zz-3 b{\\*\\nuovo x} c}", QStringLiteral("a b c")},
        {"fallback cut by a brace", "{\\rtf1 {\\uc3 \\u232 a}b}", QStringLiteral("èb")},
        {"colour index without a table", "{\\rtf1 \\cf3\\highlight2 a}", QStringLiteral("a")},
    };
    for (const auto& c : cases) {
        QCOMPARE(textOf(c.rtf), c.expected);
    }
    // Deep nesting and long runs of braces neither crash nor lose the text.
    QByteArray deep = "{\\rtf1 " + QByteArray(100000, '{') + "x" + QByteArray(100000, '}');
    // A hundred thousand nested groups around one character must still give that character.
    QCOMPARE(textOf(deep), QStringLiteral("x"));
    // Closing braces alone give empty text.
    QCOMPARE(textOf("{\\rtf1 " + QByteArray(1000, '}')), QString());
    // Every prefix of a real-looking file reads without crashing.
    const QByteArray file =
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\colortbl ;\\red1\\green2\\blue3;}{\\pntext\\'B7\\tab}"
        "{\\*\\pn\\pnlvlblt}\\b perch\\u232?\\'e8\\cf1 x\\par}";
    // Only survival is checked here; each prefix, from empty to the whole text, cuts the input at
    // a different point in a group, escape or control word.
    for (int length = 0; length <= file.size(); ++length) {
        QTextDocument document;
        RtfReader::read(file.left(length), &document);
    }
}

QTEST_MAIN(RtfReaderTest)
#include "tst_rtfreader.moc"
