/*
 * Checks the help, progress, disclaimer, about and placeholder windows one at a time: their object
 * names, titles, sizes given in twips, and the named child widgets that child<> finds. The help
 * window reads RTF files placed under a data root made for each test, and HelpTextChooser picks
 * which file to show from the set of open windows. The disclaimer writes an acceptance record into
 * the data root only when its box is ticked. Message boxes go through ScriptedPrompts, which fails
 * a test on any message it was not told to expect.
 */
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

#include "ScriptedSeams.h"
#include "TestDataRoot.h"
#include "WindowDriver.h"
#include "app/AboutWindow.h"
#include "app/DisclaimerWindow.h"
#include "app/HelpTextChooser.h"
#include "app/HelpWindow.h"
#include "app/PlaceholderWindow.h"
#include "app/ProgressWindow.h"
#include "app/UserGuide.h"
#include "util/AppPaths.h"
#include "util/RecordFile.h"
#include "util/Twips.h"

using app::DisclaimerWindow;
using app::OpenHelpWindows;
using app::UserGuide;

namespace {

// A small RTF help text in code page 1252: a title that \qc centers and \b makes bold, then one
// paragraph whose \'e0 escape must come back as the accented letter in the plain text compared
// below.
const QByteArray kCompanyHelp =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\r\n"
    "\\pard\\qc\\b\\fs28 Anagrafica Azienda\\b0\\fs20\\par\r\n"
    "\\pard Qui si inseriscono i dati dell'impresa e la sua attivit\\'e0.\\par\r\n}";

// Parent folders are made first, so the file can be written under a data root that has none of
// them yet.
void writeFile(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// A disclaimer shown on screen, as the frame shows it; deleted when closed.
QPointer<DisclaimerWindow> showDisclaimer() {
    // QPointer turns null when the window deletes itself on close, which lets a test wait for it
    // to be gone with QTRY_VERIFY(!window). qFail records the failure, and the window is still
    // returned.
    QPointer<DisclaimerWindow> window = new DisclaimerWindow;
    window->show();
    if (!QTest::qWaitForWindowExposed(window)) {
        QTest::qFail("the disclaimer was not shown", __FILE__, __LINE__);
    }
    return window;
}

}  // namespace

class HelpPaneTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void helpWindowShowsTheTextOfAStem();
    void everyShippedHelpTextReads();
    void refreshStem_data();
    void refreshStem();
    void progressValues();
    void disclaimerAcceptance_data();
    void disclaimerAcceptance();
    void disclaimerOpensTheManualAndStaysOpen();
    void disclaimerReportsAnUnwritableAcceptanceFile();
    void disclaimerControls();
    void aboutShowsTheVersion();
    void placeholderText();
};

void HelpPaneTest::helpWindowShowsTheTextOfAStem() {
    TestDataRoot root;
    ScriptedPrompts prompts;  // fails the test on any message
    // Puts the AZIENDA text where AppPaths says the help window looks for it.
    writeFile(util::AppPaths::helpFile(QStringLiteral("AZIENDA")), kCompanyHelp);

    app::HelpWindow window;
    QCOMPARE(window.objectName(), QStringLiteral("Guida"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Guida In Linea"));
    // Sizes are kept in twips, 1/1440 of an inch, so the expected size goes through the same
    // conversion to pixels.
    QCOMPARE(window.size(), QSize(util::twipsToPixels(3975), util::twipsToPixels(8730)));
    auto* box = child<QTextEdit>(&window, "RichTextBox1");
    QVERIFY(box);
    QVERIFY(box->isReadOnly());

    window.loadHelp(QStringLiteral("AZIENDA"));
    QCOMPARE(window.currentStem(), QStringLiteral("AZIENDA"));
    QCOMPARE(box->toPlainText(),
             QStringLiteral("Anagrafica Azienda\nQui si inseriscono i dati dell'impresa e la sua attività."));
    // The first block is the RTF title: centered by \qc and bold by \b.
    const QTextBlock title = box->document()->begin();
    QCOMPARE(title.blockFormat().alignment(), Qt::AlignHCenter);
    QCOMPARE(title.begin().fragment().charFormat().fontWeight(), int(QFont::Bold));

    // A stem without a file leaves the pane empty; so does the empty stem of a tab without text.
    window.loadHelp(QStringLiteral("COMMITTENTI2"));
    QCOMPARE(window.currentStem(), QStringLiteral("COMMITTENTI2"));
    QVERIFY(box->document()->isEmpty());
    window.loadHelp(QStringLiteral("AZIENDA"));
    window.loadHelp(QString());
    QVERIFY(box->document()->isEmpty());
    QVERIFY(prompts.seen().isEmpty());

    // The box follows the window's size.
    window.show();
    // The box is checked against the window only once the window is on screen and resized;
    // QTRY_COMPARE waits until its geometry follows the new size.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.resize(300, 500);
    QTRY_COMPARE(box->geometry(), window.rect());
}

void HelpPaneTest::everyShippedHelpTextReads() {
    TestDataRoot root;
    // installData puts the shipped help files in place. The list holds the ten form stems, and the
    // loop adds STEP1 to STEP12, 22 stems in all.
    root.installData();
    QStringList stems = {"AZIENDA",     "COMMITTENTI1", "COMMITTENTI2", "AUTONOMI",       "LAVORATORI1",
                         "LAVORATORI2", "LAVORATORI3",  "LAVORATORI4",  "OPEREPMACCHINE", "SOSTANZE"};
    for (int step = 1; step <= 12; ++step) {
        stems << QStringLiteral("STEP%1").arg(step);
    }
    app::HelpWindow window;
    for (const QString& stem : stems) {
        window.loadHelp(stem);
        const QString text = window.richTextBox()->toPlainText();
        // At least 100 characters keeps a missing or near-empty file from passing.
        QVERIFY2(text.size() > 100, qPrintable(stem));
        // Nothing of the RTF shows through, and no byte was read in the wrong code page.
        for (const QChar c : {QChar('\\'), QChar('{'), QChar('}'), QChar(0xFFFD), QChar(0x00C3)}) {
            QVERIFY2(!text.contains(c), qPrintable(stem + ": " + c));
        }
        const QTextBlock title = window.richTextBox()->document()->begin();
        QVERIFY2(title.begin().fragment().charFormat().fontWeight() == QFont::Bold, qPrintable(stem));
    }
}

void HelpPaneTest::refreshStem_data() {
    QTest::addColumn<OpenHelpWindows>("open");
    QTest::addColumn<QString>("stem");

    // Each lambda sets one field only, so its row tests one open window on its own.
    auto worker = [](int tab) {
        OpenHelpWindows open;
        open.workerTab = tab;
        return open;
    };
    auto client = [](int tab) {
        OpenHelpWindows open;
        open.clientTab = tab;
        return open;
    };
    auto pos = [](int tab) {
        OpenHelpWindows open;
        open.posTab = tab;
        return open;
    };
    // The single-window rows fix the mapping. Worker tab n gives LAVORATORI(n+1) for tabs 0 to 3,
    // client tab n gives COMMITTENTI(n+1) for tabs 0 and 1, and POS tab n gives STEP(n+1) for tabs
    // 0 to 9. A tab past these, such as worker 4, client 2 or POS 10, gives the empty stem.
    QTest::newRow("none") << OpenHelpWindows{} << QString();
    QTest::newRow("worker tab 0") << worker(0) << "LAVORATORI1";
    QTest::newRow("worker tab 2") << worker(2) << "LAVORATORI3";
    QTest::newRow("worker tab 3: health surveillance") << worker(3) << "LAVORATORI4";
    QTest::newRow("worker tab 4") << worker(4) << QString();
    QTest::newRow("client tab 0") << client(0) << "COMMITTENTI1";
    QTest::newRow("client tab 1") << client(1) << "COMMITTENTI2";
    QTest::newRow("client tab 2") << client(2) << QString();
    QTest::newRow("POS tab 0") << pos(0) << "STEP1";
    QTest::newRow("POS tab 3") << pos(3) << "STEP4";
    QTest::newRow("POS tab 9") << pos(9) << "STEP10";
    QTest::newRow("POS tab 10") << pos(10) << QString();

    // The rows below reuse one value, turning one window off or on at a time. Together they set
    // the order: worker first, then company, client, subcontractor, equipment, substance and POS.
    OpenHelpWindows open;
    open.subcontractor = open.equipment = open.substance = true;
    open.posTab = 0;
    QTest::newRow("subcontractor before equipment, substance, POS") << open << "AUTONOMI";
    open.subcontractor = false;
    QTest::newRow("equipment before substance, POS") << open << "OPEREPMACCHINE";
    open.equipment = false;
    QTest::newRow("substance before POS") << open << "SOSTANZE";
    open.clientTab = 1;
    QTest::newRow("client before the others") << open << "COMMITTENTI2";
    open.company = true;
    QTest::newRow("company before client") << open << "AZIENDA";
    open.workerTab = 1;
    QTest::newRow("worker and company: the worker's text") << open << "LAVORATORI2";
    // Company and client are still open, yet the worker decides: tab 5 has no text, so the stem is
    // empty rather than AZIENDA.
    open.workerTab = 5;
    QTest::newRow("worker on a tab without text decides: nothing") << open << QString();
}

void HelpPaneTest::refreshStem() {
    QFETCH(OpenHelpWindows, open);
    QFETCH(QString, stem);
    QCOMPARE(app::HelpTextChooser::refreshStem(open), stem);
}

void HelpPaneTest::progressValues() {
    app::ProgressWindow window;
    QCOMPARE(window.objectName(), QStringLiteral("attendere"));
    QCOMPARE(window.size(), QSize(util::twipsToPixels(6570), util::twipsToPixels(255)));
    auto* bar = child<QProgressBar>(&window, "ProgressBar1");
    QVERIFY(bar);
    // The spies count the started and finished signals of this one window.
    QSignalSpy started(&window, &app::ProgressWindow::started);
    QSignalSpy finished(&window, &app::ProgressWindow::finished);

    // Loading windows report through the frame's progress window, when there is one.
    util::loadingProgress::start();
    QCOMPARE(started.count(), 0);
    app::ProgressWindow::setActive(&window);

    util::loadingProgress::start();
    QCOMPARE(started.count(), 1);
    QCOMPARE(bar->value(), 10);
    // The expected values fit 10 + 90 × done / total. 1/3 gives 40, 2/3 gives 70, 3/3 gives 100,
    // 1/9 and 5/45 both give 20, and 0/7 gives back the starting 10.
    const QList<QPair<int, int>> steps = {{1, 3}, {2, 3}, {3, 3}, {1, 9}, {5, 45}, {0, 7}};
    const QList<int> values = {40, 70, 100, 20, 20, 10};
    for (int k = 0; k < steps.size(); ++k) {
        util::loadingProgress::step(steps[k].first, steps[k].second);
        QCOMPARE(bar->value(), values[k]);
    }
    // Moving the minimum to 5 shows that finish() sets it back to 0, as well as the value.
    bar->setMinimum(5);
    util::loadingProgress::finish();
    QCOMPARE(bar->minimum(), 0);
    QCOMPARE(bar->value(), 0);
    QCOMPARE(finished.count(), 1);

    // While loading, the band's corner is half a bar left of the screen's middle, at half height.
    QCOMPARE(app::ProgressWindow::bandPosition(QRect(0, 0, 1600, 900), 438), QPoint(800 - 219, 450));
}

void HelpPaneTest::disclaimerAcceptance_data() {
    // The rows cover every mix of a ticked or unticked box with closing by the accept button or by
    // close().
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<bool>("byButton");
    QTest::newRow("ticked, accepted") << true << true;
    QTest::newRow("ticked, closed otherwise") << true << false;
    QTest::newRow("unticked, accepted") << false << true;
    QTest::newRow("unticked, closed otherwise") << false << false;
}

void HelpPaneTest::disclaimerAcceptance() {
    QFETCH(bool, ticked);
    QFETCH(bool, byButton);
    TestDataRoot root;
    ScriptedPrompts prompts;
    // The data root folder is made so the acceptance file can be written;
    // disclaimerReportsAnUnwritableAcceptanceFile leaves it out on purpose.
    QDir().mkpath(root.dataRoot());
    QVERIFY(!DisclaimerWindow::isAccepted());

    QPointer<DisclaimerWindow> window = showDisclaimer();
    auto* box = child<QCheckBox>(window, "Check1");
    QVERIFY(box);
    if (ticked) {
        QTest::mouseClick(box, Qt::LeftButton);
        QVERIFY(box->isChecked());
    }
    if (byButton) {
        QTest::mouseClick(child<QPushButton>(window, "Command1"), Qt::LeftButton);
    } else {
        QVERIFY(window->close());
    }
    QTRY_VERIFY(!window);  // closed and gone

    const QString file = QDir(root.dataRoot()).filePath(QStringLiteral("accetta.ini"));
    // Acceptance depends on the box alone: the button and a plain close give the same result.
    QCOMPARE(DisclaimerWindow::isAccepted(), ticked);
    QCOMPARE(QFile::exists(file), ticked);
    if (ticked) {
        const util::RecordFile::ReadResult read = util::RecordFile::readSetting(file);
        QVERIFY(read.ok());
        QCOMPARE(read.text, QStringLiteral("Accettato"));
        // The file is one record of kRecordLength bytes, whatever the length of the text in it.
        QCOMPARE(QFileInfo(file).size(), qint64(util::RecordFile::kRecordLength));
        QFile written(file);
        QVERIFY(written.open(QIODevice::ReadOnly));
        // The literal is split because a C++ hex escape takes every hex digit after it, and the A
        // and c of the text would join \x00. The two length bytes plus the nine letters of
        // Accettato make the 11 bytes read, and the 9 is that letter count.
        QCOMPARE(written.read(11), QByteArrayLiteral("\x09\x00"
                                                     "Accettato"));  // its length, then the text
        written.close();
        // Removing the file brings the disclaimer back.
        QVERIFY(QFile::remove(file));
        QVERIFY(!DisclaimerWindow::isAccepted());
    }
}

void HelpPaneTest::disclaimerOpensTheManualAndStaysOpen() {
    TestDataRoot root;
    ScriptedPrompts prompts;
    ScriptedDesktop desktop;
    QDir().mkpath(root.dataRoot());
    QPointer<DisclaimerWindow> window = showDisclaimer();

    // The manual is looked for beside the executable.
    const QString manual = QDir(QCoreApplication::applicationDirPath()).filePath("Vellaro2 - Manuale d'Uso.pdf");
    QTest::mouseClick(child<QPushButton>(window, "Command2"), Qt::LeftButton);
    // ScriptedDesktop lists every file it was asked to open; one click gives exactly one entry.
    QCOMPARE(desktop.openedFiles, QStringList{manual});

    // Without a program for PDF files the user is told where the manual is, to open it otherwise.
    desktop.opensFiles = false;
    prompts.expect(QStringLiteral("information"));
    QTest::mouseClick(child<QPushButton>(window, "Command2"), Qt::LeftButton);
    // Whether the manual exists where the tests run decides which text appears, so it is compared
    // with notOpenedText for that case. Both variants are then checked on their own.
    QCOMPARE(prompts.last().text, UserGuide::notOpenedText(manual, QFileInfo::exists(manual)));
    const QString noReader = UserGuide::notOpenedText(manual, true);
    QVERIFY(noReader.contains(QDir::toNativeSeparators(manual)));
    QVERIFY(noReader.contains(QStringLiteral("lettore di PDF")));
    // A manual that is not there is said so, with the place it was looked for.
    const QString missing = UserGuide::notOpenedText(manual, false);
    QVERIFY(missing.contains(QStringLiteral("non si trova")));
    QVERIFY(missing.contains(QDir::toNativeSeparators(manual)));

    // Events are processed so that a window closing itself would be gone by now. It must still be
    // shown, and nothing is accepted.
    QCoreApplication::processEvents();
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QVERIFY(!DisclaimerWindow::isAccepted());
    window->close();
}

void HelpPaneTest::disclaimerReportsAnUnwritableAcceptanceFile() {
    TestDataRoot root;  // its data root folder does not exist: the file cannot be created
    ScriptedPrompts prompts;
    // A warning is expected. It must name the file, while the window still closes and acceptance
    // stays false.
    prompts.expect(QStringLiteral("warning"));
    QPointer<DisclaimerWindow> window = showDisclaimer();
    QTest::mouseClick(child<QCheckBox>(window, "Check1"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(window, "Command1"), Qt::LeftButton);
    QTRY_VERIFY(!window);
    QVERIFY(prompts.allAnswered());
    QVERIFY(prompts.last().text.startsWith(QStringLiteral("Attenzione")));
    QVERIFY(prompts.last().text.contains(QStringLiteral("accetta.ini")));
    QVERIFY(!DisclaimerWindow::isAccepted());
}

void HelpPaneTest::disclaimerControls() {
    TestDataRoot root;
    DisclaimerWindow window;
    QCOMPARE(window.objectName(), QStringLiteral("Form3"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Accettazione"));
    // The disclaimer has no frame and a fixed size in twips.
    QVERIFY(window.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(window.size(), QSize(util::twipsToPixels(6945), util::twipsToPixels(6210)));

    auto* text = child<QTextEdit>(&window, "Text1");
    QVERIFY(text);
    QVERIFY(text->isReadOnly());
    const QString disclaimer = text->toPlainText();
    for (const char* phrase :
         {"QMT e Borea54", "NON SI ASSUMONO ALCUNA RESPONSABILITÀ", "archivi", "DANNI DIRETTI, INDIRETTI O CONSEGUENTI",
          "mancato guadagno", "VERIFICARE L'ESATTEZZA DEL DOCUMENTO", "DILIGENZA DEL BUON PADRE DI FAMIGLIA"}) {
        QVERIFY2(disclaimer.contains(QString::fromUtf8(phrase)), phrase);
    }
    // Every block of the text must be centered, not only the first.
    for (QTextBlock block = text->document()->begin(); block.isValid(); block = block.next()) {
        QCOMPARE(block.blockFormat().alignment(), Qt::AlignHCenter);
    }

    auto* advice = child<QLabel>(&window, "Label1");
    QVERIFY(advice);
    QCOMPARE(advice->text(), QStringLiteral("PER UN CORRETTO UTILIZZO DI VELLARO SI CONSIGLIA LA LETTURA DELLA GUIDA "
                                            "ALL'USO: SI APRE CON IL PULSANTE QUI SOTTO OPPURE DAL FILE ") +
                                 QDir::toNativeSeparators(app::DisclaimerWindow::manualFile()));
    QVERIFY(advice->font().bold());
    auto* manual = child<QPushButton>(&window, "Command2");
    QVERIFY(manual);
    QCOMPARE(manual->text(), QStringLiteral("Avvia la GUIDA ora"));
    QVERIFY(manual->font().bold());
    QCOMPARE(child<QPushButton>(&window, "Command1")->text(), QStringLiteral("Accetto l'informativa"));
    auto* box = child<QCheckBox>(&window, "Check1");
    QCOMPARE(box->text(), QStringLiteral("Non mostrare più all'Avvio"));
    QVERIFY(!box->isChecked());
}

void HelpPaneTest::aboutShowsTheVersion() {
    app::AboutWindow window;
    QCOMPARE(window.objectName(), QStringLiteral("AboutVellaro"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Vellaro V2"));
    // Equal minimum and maximum sizes keep the window from being resized.
    QCOMPARE(window.minimumSize(), window.maximumSize());
    QCOMPARE(window.size(), QSize(util::twipsToPixels(5550), util::twipsToPixels(5565)));
    // Neither the minimize nor the maximize button hint may be set.
    QVERIFY(!(window.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    auto* version = child<QLabel>(&window, "lblVersion");
    QVERIFY(version);
    QCOMPARE(version->text(), QStringLiteral("Versione 1.0.6"));
    QCOMPARE(version->font().family(), QStringLiteral("Arial Black"));
    // 9.75 points has a fractional part, so pointSizeF is compared rather than pointSize.
    QCOMPARE(version->font().pointSizeF(), 9.75);
    QVERIFY(version->font().bold());
}

void HelpPaneTest::placeholderText() {
    app::PlaceholderWindow window;
    QCOMPARE(window.objectName(), QStringLiteral("Form32"));
    QCOMPARE(window.size(), QSize(util::twipsToPixels(2940), util::twipsToPixels(5745)));
    QVERIFY(window.windowFlags() & Qt::FramelessWindowHint);
    // The window's palette paints its background white.
    QCOMPARE(window.palette().color(QPalette::Window), QColor(Qt::white));
    const QList<QLabel*> labels = window.findChildren<QLabel*>();
    // Exactly one label: its text is the whole content of the window.
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels.first()->text(), QStringLiteral("Aggiornamento Dati   Attendere..."));
}

QTEST_MAIN(HelpPaneTest)
#include "tst_helppane.moc"
