// The first start on an empty data root: the guide in the side bar, the load going on once the
// first firm exists, and the demonstration data.
#include <QCommandLinkButton>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTest>

#include "PdfPages.h"
#include "ScriptedSeams.h"
#include "TestDataRoot.h"
#include "app/CommandLineJobs.h"
#include "app/GettingStartedPane.h"
#include "app/MainWindow.h"
#include "app/PlaceholderWindow.h"
#include "app/SideBar.h"
#include "app/WorksTreeWindow.h"
#include "output/PdfExporter.h"
#include "output/PosPrintAssembly.h"
#include "output/Report.h"
#include "output/ReportDocument.h"
#include "registries/FirmWindow.h"
#include "store/DataStore.h"
#include "store/Deadlines.h"
#include "store/DemoData.h"
#include "util/ProgramState.h"

namespace {

// Adds one row the way the firm window would save it: a name, a works code and an owner, marked
// not deleted. The three bound values fill the placeholders in order.
const char* const kAddFirm =
    "INSERT INTO ANAAZIENDE (RAG_SOCIALE, COD_LAVORI, Titolare, eliminato) VALUES (?, ?, ?, 0)";
// Joins four counts into one text, as firms/clients/workers/POS, so a single comparison checks all
// four registries. An empty store reads "0/0/0/0" and the demonstration data "1/3/15/2".
const char* const kCount =
    "SELECT (SELECT count(*) FROM ANAAZIENDE) || '/' || (SELECT count(*) FROM ANACLIENTI) || "
    "'/' || (SELECT count(*) FROM ANAPERSONALE) || '/' || (SELECT count(*) FROM POS)";

// The working database of the store that init opened; every test reads and writes through it.
store::Database& work() {
    return store::DataStore::work();
}

// Returns the name when a sub-window's widget carries it, and an empty string otherwise. A failed
// comparison then shows the name that was looked for.
QString windowNamed(const QMdiArea* area, const QString& objectName) {
    for (QMdiSubWindow* child : area->subWindowList()) {
        if (child->widget() && child->widget()->objectName() == objectName) {
            return objectName;
        }
    }
    return {};
}

}  // namespace

class FirstStartTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void emptyDataRootShowsTheGuide();
    void firmLinkOpensTheFirmWindowAndTheFirstFirmGoesOn();
    void guideStaysReachableWithTheStepsDone();
    void demoLinkLoadsEverythingAndShowsTheTree();
    void demoPosPrintsWithNothingMissing();
    void demoHasDeadlinesToShow();
    void demoIsOneTransaction();
    void demoIsRefusedWhenAFirmExists();
    void demoFromTheCommandLine();

private:
    std::unique_ptr<TestDataRoot> root_;
    std::unique_ptr<ScriptedPrompts> prompts_;
};

// Each test starts from reset program state and a fresh data root with its store open, so nothing
// written by an earlier test changes what the main window finds.
void FirstStartTest::init() {
    util::ProgramState::instance().reset();
    root_ = std::make_unique<TestDataRoot>();
    root_->openStore();
    prompts_ = std::make_unique<ScriptedPrompts>();
}

// Every scripted prompt must have been asked before the prompts are dropped. The store is closed
// before the data root it was opened on is destroyed.
void FirstStartTest::cleanup() {
    prompts_->verifyAllAsked();
    prompts_.reset();
    store::DataStore::close();
    root_.reset();
}

void FirstStartTest::emptyDataRootShowsTheGuide() {
    app::MainWindow window(false);
    window.show();
    // With no firm, the window loads only its layout and hosts the guide, not the placeholder, in
    // the side bar.
    QVERIFY(window.loadedLayoutOnly());
    app::GettingStartedPane* guide = window.gettingStarted();
    QVERIFY(guide);
    QCOMPARE(window.sideBar()->hosted(), guide);
    QVERIFY(!qobject_cast<app::PlaceholderWindow*>(window.sideBar()->hosted()));
    QVERIFY(guide->isVisible());
    QStringList steps;
    // Each of the five links must exist, carry an icon and give screen readers the same words it
    // shows. The texts are gathered to check the order of the steps.
    for (const QString& key : {QStringLiteral("azienda"), QStringLiteral("clienti"), QStringLiteral("dipendenti"),
                               QStringLiteral("pos"), app::GettingStartedPane::kDemoKey}) {
        QCommandLinkButton* link = guide->link(key);
        QVERIFY2(link, qPrintable(key));
        QVERIFY(!link->icon().isNull());
        QCOMPARE(link->accessibleName(), link->text());
        steps << link->text();
    }
    QCOMPARE(steps, QStringList({QStringLiteral("1 · Azienda"), QStringLiteral("2 · Committenti"),
                                 QStringLiteral("3 · Lavoratori"), QStringLiteral("4 · Nuovo Pos"),
                                 QStringLiteral("Carica dati dimostrativi")}));
    // The side bar's refresh keeps the guide while there is no firm.
    window.dispatch(QStringLiteral("refresh"));
    QCOMPARE(window.sideBar()->hosted(), guide);
    // No works tree is built while only the layout is loaded.
    QVERIFY(!window.worksTree());
}

void FirstStartTest::firmLinkOpensTheFirmWindowAndTheFirstFirmGoesOn() {
    auto* window = new app::MainWindow(false);
    window->show();
    // Clicking the firm link must open the firm window as the active MDI child, while the main
    // window still has only its layout.
    QTest::mouseClick(window->gettingStarted()->link(QStringLiteral("azienda")), Qt::LeftButton);
    auto* firm = window->mdiArea()->findChild<registries::FirmWindow*>();
    QVERIFY(firm);
    QCOMPARE(window->mdiArea()->activeSubWindow()->widget(), firm);
    QVERIFY(window->loadedLayoutOnly());

    // The firm window saves the first firm; when it closes, the load goes on: tree, disclaimer.
    work().execute(kAddFirm,
                   {QStringLiteral("Impresa Edile Bianchi"), QStringLiteral("AA"), QStringLiteral("Bianchi Giovanni")});
    // The exit action closes the firm window. Its removal is awaited, since the window may go away
    // only once events are processed.
    firm->dispatch(QStringLiteral("auscita"));
    QTRY_VERIFY(!window->mdiArea()->findChild<registries::FirmWindow*>());
    QVERIFY(!window->loadedLayoutOnly());
    QVERIFY(window->worksTree());
    QCOMPARE(window->sideBar()->hosted(), window->worksTree());
    // The works tree takes the side bar at once, but the guide may be removed only as events run,
    // so its absence is awaited.
    QTRY_VERIFY(!window->gettingStarted());
    // Form3 is the disclaimer window's object name, as tst_helppane checks, so this shows the
    // disclaimer opened as an MDI child once the load went on.
    QCOMPARE(windowNamed(window->mdiArea(), QStringLiteral("Form3")), QStringLiteral("Form3"));
    window->close();
    delete window;
}

void FirstStartTest::guideStaysReachableWithTheStepsDone() {
    // One firm and one client mark the first two steps done. acceptDisclaimer keeps the disclaimer
    // from opening, and with a firm the window loads fully and hosts the works tree.
    work().execute(kAddFirm, {QStringLiteral("Impresa Edile Bianchi"), QStringLiteral("AA"), QString()});
    work().execute("INSERT INTO ANACLIENTI (RAG_SOCIALE, eliminato) VALUES ('Condominio Aurora', 0)");
    acceptDisclaimer();
    app::MainWindow window(false);
    window.show();
    QCOMPARE(window.sideBar()->hosted(), window.worksTree());

    // From the help menu: the guide again, with what is done marked and the next steps open.
    window.dispatch(QStringLiteral("periniziare"));
    app::GettingStartedPane* guide = window.gettingStarted();
    QVERIFY(guide);
    QCOMPARE(window.sideBar()->hosted(), guide);
    // The guide reads the registries: firm and client rows exist, while there are no workers and
    // no POS.
    QVERIFY(guide->isDone(QStringLiteral("azienda")));
    QVERIFY(guide->isDone(QStringLiteral("clienti")));
    QVERIFY(!guide->isDone(QStringLiteral("dipendenti")));
    QVERIFY(!guide->isDone(QStringLiteral("pos")));
    // A done step keeps its text with kDoneMark added, and its accessible name ends in the word
    // for done. An open step shows its bare text.
    QCOMPARE(guide->link(QStringLiteral("azienda"))->text(), QStringLiteral("1 · Azienda") + guide->kDoneMark);
    QCOMPARE(guide->link(QStringLiteral("dipendenti"))->text(), QStringLiteral("3 · Lavoratori"));
    QVERIFY(guide->link(QStringLiteral("azienda"))->accessibleName().endsWith(QStringLiteral("fatto")));
    // Steps are not locked in order: POS stays enabled with the workers not done. The
    // demonstration link is disabled once a firm exists, which matches the refusal in
    // demoIsRefusedWhenAFirmExists.
    QVERIFY(guide->link(QStringLiteral("pos"))->isEnabled());
    QVERIFY(!guide->link(app::GettingStartedPane::kDemoKey)->isEnabled());

    // A worker saved meanwhile is marked at the side bar's refresh; the last link leads back.
    work().execute("INSERT INTO ANAPERSONALE (COGNOME, NOME) VALUES ('Neri', 'Ugo')");
    window.dispatch(QStringLiteral("refresh"));
    QCOMPARE(window.sideBar()->hosted(), guide);
    QVERIFY(guide->isDone(QStringLiteral("dipendenti")));
    // The kTreeKey link is shown here, and clicking it hosts the works tree again in place of the
    // guide.
    QCommandLinkButton* back = guide->link(app::GettingStartedPane::kTreeKey);
    QVERIFY(back && back->isVisible());
    QTest::mouseClick(back, Qt::LeftButton);
    QCOMPARE(window.sideBar()->hosted(), window.worksTree());
}

void FirstStartTest::demoLinkLoadsEverythingAndShowsTheTree() {
    auto* window = new app::MainWindow(false);
    window->show();
    // One click on the demonstration link loads the data and finishes the load, with no firm
    // window in between.
    QTest::mouseClick(window->gettingStarted()->link(app::GettingStartedPane::kDemoKey), Qt::LeftButton);
    QCOMPARE(work().scalar(kCount).toString(), QStringLiteral("1/3/15/2"));
    QVERIFY(!window->loadedLayoutOnly());
    QVERIFY(window->worksTree());
    QCOMPARE(window->sideBar()->hosted(), window->worksTree());
    // POS codes carry the year in two digits. A year ending in 7 gives 7, padded to "07", so the
    // codes read EV07.001 and EV07.002.
    const QString year = QString::number(QDate::currentDate().year() % 100).rightJustified(2, u'0');
    QCOMPARE(work().scalar("SELECT group_concat(pos, ' ') FROM (SELECT pos FROM POS ORDER BY pos)").toString(),
             QStringLiteral("EV%1.001 EV%1.002").arg(year));
    window->close();
    delete window;
}

void FirstStartTest::demoPosPrintsWithNothingMissing() {
    // Loads the demonstration data straight into the store, with no window. The result lists the
    // works codes it created, and there must be two.
    const store::DemoData::Result result = store::DemoData::load(work(), QDate::currentDate());
    QCOMPARE(result.workCodes.size(), 2);
    QTemporaryDir dir;
    for (const QString& code : result.workCodes) {
        // For each works code, the print source must build and list nothing as missing; a failure
        // shows the code and every missing item. The POS report is then written to a PDF and its
        // text is checked.
        const std::optional<output::PosPrintSource> source = output::PosPrintAssembly::forWork(work(), code);
        QVERIFY(source);
        const QStringList missing = output::PosPrintAssembly::missing(work(), *source);
        QVERIFY2(missing.isEmpty(), qPrintable(code + QStringLiteral(": ") + missing.join(QStringLiteral(" | "))));
        const QString pdf = dir.filePath(code + QStringLiteral(".pdf"));
        QVERIFY(output::PdfExporter::write(*output::PosPrintAssembly::posReport(work(), *source)->build(), pdf));
        // simplified() folds runs of spaces and line breaks into single spaces, so a name split
        // across lines in the PDF still matches.
        const QString text = pdfText(pdf).simplified();
        // The firm, the people named in its roles and a piece of equipment must appear in each
        // printed POS.
        for (const char* expected : {"Edilizia Valmarecchia S.r.l.", "Davide Semprini", "Ing. Chiara Guidi",
                                     "Dott. Roberto Casadei", "Marco Gasperoni", "Ponteggio metallico fisso"}) {
            QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
        }
    }
}

void FirstStartTest::demoHasDeadlinesToShow() {
    // Whatever the day: something due within the warning window, something expired, and equipment
    // with its periodic check among them, so that the Scadenzario and the start-up count show them.
    const QDate today = QDate::currentDate();
    store::DemoData::load(work(), today);
    QList<store::Deadline::Kind> expiring;
    QList<store::Deadline::Kind> expired;
    // due() is asked with the default warning window. Every deadline it returns must carry a date,
    // and a failure names the item.
    for (const store::Deadline& deadline : store::Deadlines::due(work(), today, store::kDefaultWarningDays)) {
        QVERIFY2(!deadline.dateMissing(), qPrintable(deadline.item));
        if (deadline.state == store::DeadlineState::Expiring) {
            expiring.append(deadline.kind);
        } else if (deadline.state == store::DeadlineState::Expired) {
            expired.append(deadline.kind);
        }
    }
    QVERIFY(expiring.contains(store::Deadline::Kind::Training));
    QVERIFY(expiring.contains(store::Deadline::Kind::Health));
    QVERIFY(expiring.contains(store::Deadline::Kind::Equipment));
    QVERIFY(expired.contains(store::Deadline::Kind::Equipment));
    // A shorter window still holds the nearest ones.
    QVERIFY(!store::Deadlines::due(work(), today, 30).isEmpty());
}

void FirstStartTest::demoIsOneTransaction() {
    // A catalogue the second script reads is gone: the registries written before stay unwritten.
    work().execute("DROP TABLE \"PROCEDURE\"");
    // The load must throw DatabaseError and, being one transaction, leave every counted registry
    // and the generali table empty.
    QVERIFY_THROWS_EXCEPTION(store::DatabaseError, store::DemoData::load(work(), QDate::currentDate()));
    QCOMPARE(work().scalar(kCount).toString(), QStringLiteral("0/0/0/0"));
    QCOMPARE(work().scalar("SELECT count(*) FROM generali").toInt(), 0);
}

void FirstStartTest::demoIsRefusedWhenAFirmExists() {
    work().execute(kAddFirm, {QStringLiteral("Impresa Edile Bianchi"), QStringLiteral("AA"), QString()});
    acceptDisclaimer();
    app::MainWindow window(false);
    // The demonstration action is dispatched straight to the main window, not through the disabled
    // link. The refusal comes as a warning with DemoData's refusal text, and only the one firm is
    // left.
    prompts_->expect(QStringLiteral("warning"));
    window.dispatch(app::GettingStartedPane::kDemoKey);
    QCOMPARE(prompts_->last().text, store::DemoData::kRefusal);
    QCOMPARE(work().scalar(kCount).toString(), QStringLiteral("1/0/0/0"));
}

void FirstStartTest::demoFromTheCommandLine() {
    // The job opens the data root itself; the second time it finds the firm and refuses.
    store::DataStore::close();
    // Exit code 0 for the load, then 1 for the refusal.
    QCOMPARE(app::CommandLineJobs::run(QStringLiteral("demo"), {}), 0);
    QCOMPARE(app::CommandLineJobs::run(QStringLiteral("demo"), {}), 1);
    // The store is reopened with the root's password, so work() reads what the command-line job
    // wrote.
    store::DataStore::open(root_->dataRoot(), TestDataRoot::defaultPassword());
    QCOMPARE(work().scalar(kCount).toString(), QStringLiteral("1/3/15/2"));
}

QTEST_MAIN(FirstStartTest)
#include "tst_firststart.moc"
