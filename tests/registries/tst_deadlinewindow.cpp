// The deadline overview: every obligation with its state, the missing dates, the filters, the
// double click to the worker, the reading on a thread of its own, the calendar read back by libical and the command
// line's status.
#include <libical/ical.h>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <atomic>

#include "FakeWindowHost.h"
#include "GridDriver.h"
#include "PdfPages.h"
#include "ScriptedSeams.h"
#include "TestDataRoot.h"
#include "WindowDriver.h"
#include "app/CommandLineJobs.h"
#include "app/MainStatusBar.h"
#include "app/MainWindow.h"
#include "output/DeadlineCalendar.h"
#include "output/DeadlineReport.h"
#include "output/WorkerSheetReport.h"
#include "output/widgets/ReportOutput.h"
#include "registries/DeadlineWindow.h"
#include "registries/EquipmentWindow.h"
#include "registries/WorkerWindow.h"
#include "store/BackgroundRead.h"
#include "store/DataStore.h"
#include "util/ProgramState.h"
#include "util/widgets/DatePicker.h"
#include "util/widgets/QueryGrid.h"

using registries::DeadlineWindow;

namespace {

// Binds staff number, surname, first name and end date, with ID_Q fixed at 1. addWorker always
// passes "Ivo" as the first name, so every seeded worker shows as surname plus "Ivo", as in
// "Scaduto Ivo".
const char* const kAddWorker =
    "INSERT INTO ANAPERSONALE (MATRICOLA, COGNOME, NOME, ID_Q, DATA_CESSAZIONE) VALUES (?, ?, ?, 1, ?)";
// Binds the worker key returned by addWorker, the course topic and the course date. A null
// QVariant for the date stores NULL, which is the missing-date case in init.
const char* const kAddCourse = "INSERT INTO FORMAZIONE (codice_pers, Argomento, data_corso) VALUES (?, ?, ?)";
// Make, model and kind are fixed. The check kind is the lowest ID in VERIFICHE_TIPI, so this needs
// at least one row in that table. The one bound value is the last check date, left null in init.
const char* const kAddItem =
    "INSERT INTO ATTREZZATURE (Attrezzatura, Marca, Modello, Tipologia, COD_A, ID_VERIFICA_TIPO, DATA_VERIFICA) "
    "VALUES (?, 'Alfa', 'X1', 'Attrezzature', 2, (SELECT MIN(ID) FROM VERIFICHE_TIPI), ?)";

// Every helper and test goes through this database, which init opens with root_->openStore()
// before any insert.
store::Database& work() {
    return store::DataStore::work();
}

// Returns lastInsertId so the caller can bind it straight into kAddCourse as the worker key. The
// default end date keeps the worker active; init passes 2020-01-01 only for the worker the tests
// expect to be left out.
qint64 addWorker(const QString& staffNumber, const QString& surname, const QString& end = "2100-01-01") {
    work().execute(kAddWorker, {staffNumber, surname, QStringLiteral("Ivo"), end});
    return work().lastInsertId();
}

// Notes whether the window it watches has painted.
class PaintWatch : public QObject {
public:
    // The watcher only observes; it neither owns the window nor changes how the window is
    // destroyed.
    explicit PaintWatch(QWidget* window) { window->installEventFilter(this); }
    // Atomic because the GUI thread sets it while the background read's hook reads it on another
    // thread.
    std::atomic<bool> painted{false};

protected:
    // Returns the base class result, so the paint event still reaches the window; it only records
    // that the event happened.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            painted = true;
        }
        return QObject::eventFilter(watched, event);
    }
};

// The deadline window once its background read has given the list.
DeadlineWindow* shownAndRead() {
    // showInFrame starts the background read. qWaitFor spins the event loop until isLoading turns
    // false or its default timeout runs out. On timeout it only warns and still returns the
    // window, so the caller's own checks report the failure.
    DeadlineWindow* window = DeadlineWindow::showInFrame();
    if (!QTest::qWaitFor([window] { return !window->isLoading(); })) {
        qWarning("the deadlines were not read");
    }
    return window;
}

}  // namespace

// Each slot runs between init and cleanup, so every test starts from a fresh data root seeded with
// the same workers, courses and equipment item.
class DeadlineWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void everyObligationWithItsState();
    void theListIsReadWhileTheWindowWaits();
    void filtersNarrowTheList();
    void aDoubleClickOpensTheWorker();
    void theCalendarHoldsOneEventPerDatedDeadline();
    void theCalendarFileHoldsNoControlCharacters();
    void theCommandLineSaysWhetherSomethingExpired();
    void theStatusBarCountsWhatNeedsAttention();
    void printedListAndWorkerSheet();

private:
    // Owns the data folder the store is opened in; cleanup releases it only after the store is
    // closed.
    std::unique_ptr<TestDataRoot> root_;
    // Scripted answers for any question the code asks; cleanup fails the test if one of them was
    // never used.
    std::unique_ptr<ScriptedPrompts> prompts_;
    std::unique_ptr<FakeWindowHost> host_;
    // Captured once in init so the seeded dates and the expected dates come from the same day even
    // if the test crosses midnight.
    QDate today_;
};

void DeadlineWindowTest::init() {
    QCoreApplication::setApplicationName(QStringLiteral("Vellaro V2"));
    // Resets the program-wide state so nothing set by an earlier test carries over.
    util::ProgramState::instance().reset();
    root_ = std::make_unique<TestDataRoot>();
    root_->openStore();
    prompts_ = std::make_unique<ScriptedPrompts>();
    host_ = std::make_unique<FakeWindowHost>();
    today_ = QDate::currentDate();
    // A supervisor whose course expired yesterday, a first-aider due in 60 days, another in 61.
    work().execute(kAddCourse, {addWorker("1", "Scaduto"), "Preposto", today_.addYears(-2).addDays(-1)});
    work().execute(kAddCourse, {addWorker("2", "Sessanta"), "Addetto primo soccorso gruppi B e C",
                                today_.addYears(-3).addDays(60)});
    work().execute(kAddCourse,
                   {addWorker("3", "Valido"), "Addetto primo soccorso gruppi B e C", today_.addYears(-3).addDays(61)});
    // A course of a type written without its date, and an ended worker's expired course.
    work().execute(kAddCourse, {addWorker("4", "Senzadata"), "Preposto", QVariant()});
    work().execute(kAddCourse, {addWorker("5", "Cessato", "2020-01-01"), "Preposto", QDate(2015, 1, 1)});
    // A piece of equipment whose check kind has no last check.
    work().execute(kAddItem, {QStringLiteral("Gru d'esempio"), QVariant()});
}

// The host goes first so its windows close before the prompts are checked. The store is closed
// before the root is dropped.
void DeadlineWindowTest::cleanup() {
    host_.reset();
    prompts_->verifyAllAsked();
    prompts_.reset();
    store::DataStore::close();
    root_.reset();
}

// Each deadline is flattened to "name|state|date" so one QCOMPARE checks contents and order
// together.
void DeadlineWindowTest::everyObligationWithItsState() {
    const QList<store::Deadline> all = store::Deadlines::all(work(), today_);
    QStringList seen;
    for (const store::Deadline& deadline : all) {
        seen.append(deadline.workerName + u'|' + store::deadlineStateText(deadline.state) + u'|' +
                    (deadline.dateMissing() ? QStringLiteral("-") : deadline.dueDate.toString(Qt::ISODate)));
    }
    // Missing dates first, as overdue; then by date; the ended worker nowhere.
    QCOMPARE(seen, (QStringList{"|scaduto|-", "Senzadata Ivo|scaduto|-",
                                "Scaduto Ivo|scaduto|" + today_.addDays(-1).toString(Qt::ISODate),
                                "Sessanta Ivo|in scadenza|" + today_.addDays(60).toString(Qt::ISODate),
                                "Valido Ivo|valido|" + today_.addDays(61).toString(Qt::ISODate)}));
    // The window of 60 days leaves out what is valid and what has no date.
    QCOMPARE(store::Deadlines::due(work(), today_).size(), 2);
}

// The hook blocks on the semaphore, so the test can see the window mid-read and decide when each
// read may finish.
void DeadlineWindowTest::theListIsReadWhileTheWindowWaits() {
    // The read is held on its thread until the test lets it go.
    QSemaphore letGo;
    std::atomic<bool> onWindowThread{false};
    std::atomic<int> reads{0};
    store::BackgroundRead::setBeforeRead([&] {
        // Latches true if any read ever runs on the GUI thread; the test expects it never does.
        onWindowThread = onWindowThread || QThread::currentThread() == qApp->thread();
        ++reads;
        letGo.acquire();
    });
    // Clears the hook and frees ten permits, so a read still held does not hang the run when a
    // check fails early.
    const auto unhook = qScopeGuard([&] {
        store::BackgroundRead::setBeforeRead({});
        letGo.release(10);
    });
    DeadlineWindow* window = DeadlineWindow::showInFrame();
    auto* busy = window->findChild<QProgressBar*>(QStringLiteral("lettura"));
    auto* print = window->findChild<QPushButton*>(QStringLiteral("stampa"));
    QVERIFY(window->isLoading());
    QCOMPARE(window->list()->rowCount(), 0);
    QVERIFY(!print->isEnabled());  // it would print the list being replaced
    // QTRY because the progress bar may only show after the event loop has run.
    QTRY_VERIFY(busy->isVisible());
    // Filters answer meanwhile; a second opening asks for a fresh read once this one is over.
    window->stateBox()->setCurrentText(QStringLiteral("scaduto"));
    // A second opening reuses the one window and queues another read. With the first read
    // released, the count reaches 2 while the window is still loading on the second read, which is
    // then released.
    QCOMPARE(DeadlineWindow::showInFrame(), window);
    letGo.release();
    QTRY_COMPARE(reads.load(), 2);
    QVERIFY(window->isLoading());
    letGo.release();
    QTRY_VERIFY(!window->isLoading());
    QVERIFY(!onWindowThread);
    QVERIFY(!busy->isVisible());
    QVERIFY(print->isEnabled());
    QCOMPARE(window->list()->rowCount(), 1);  // the course expired yesterday
}

void DeadlineWindowTest::filtersNarrowTheList() {
    DeadlineWindow* window = shownAndRead();
    util::QueryGrid* list = window->list();
    // All five obligations; the ended worker's course is absent here as well.
    QCOMPARE(list->rowCount(), 5);
    // Column 1 holds the state; the undated rows sort first and show "data mancante".
    QCOMPARE(column(list, 1).first(), QStringLiteral("data mancante"));
    window->stateBox()->setCurrentText(QStringLiteral("in scadenza"));
    QCOMPARE(column(list, 4), QStringList{QStringLiteral("Sessanta Ivo")});
    // Index 0 restores the unfiltered list, as the following kind filter alone yields one row.
    window->stateBox()->setCurrentIndex(0);
    window->kindBox()->setCurrentText(QStringLiteral("Verifiche attrezzature"));
    QCOMPARE(list->rowCount(), 1);
    QVERIFY(list->cellText(0, 3).contains(QStringLiteral("Gru d'esempio")));
    window->kindBox()->setCurrentIndex(0);
    window->searchField()->setText(QStringLiteral("valido"));
    QCOMPARE(column(list, 4), QStringList{QStringLiteral("Valido Ivo")});
    window->searchField()->clear();
    // Both bounds are inclusive at the top. From today to today+60 keeps the +60 course, while
    // yesterday's expiry and the +61 course fall outside the range.
    window->fromField()->setDateOrEmpty(today_);
    window->toField()->setDateOrEmpty(today_.addDays(60));
    QCOMPARE(column(list, 4), QStringList{QStringLiteral("Sessanta Ivo")});
}

void DeadlineWindowTest::aDoubleClickOpensTheWorker() {
    DeadlineWindow* window = shownAndRead();
    // The window is made active so the simulated double click reaches the list.
    showActive(window);
    // The search narrows the list to one row, so row 0 is the intended worker.
    window->searchField()->setText(QStringLiteral("Sessanta"));
    doubleClickRow(window->list(), 0);
    auto* worker = host_->raiseOpen<registries::WorkerWindow>();
    QVERIFY(worker);
    // "2" is the staff number given to Sessanta in init, so the opened worker window has loaded
    // the right record.
    QCOMPARE(worker->staffNumberField()->text(), QStringLiteral("2"));
    QCOMPARE(worker->mode(), registries::RegistryWindow::Mode::Loaded);
    worker->setAttribute(Qt::WA_DeleteOnClose, false);
    delete worker;

    // An equipment check opens its item in the equipment window.
    window->searchField()->setText(QStringLiteral("Gru d'esempio"));
    doubleClickRow(window->list(), 0);
    auto* equipment = host_->raiseOpen<registries::EquipmentWindow>();
    QVERIFY(equipment);
    QCOMPARE(equipment->state(), registries::EquipmentWindow::State::Edit);
    // There is only one equipment row, so its id_a must be the record the window is editing.
    QCOMPARE(equipment->editedId(), work().scalar("SELECT id_a FROM ATTREZZATURE").toLongLong());
}

void DeadlineWindowTest::theCalendarHoldsOneEventPerDatedDeadline() {
    const QList<store::Deadline> all = store::Deadlines::all(work(), today_);
    // The current UTC time is passed as the calendar's timestamp; icalparser_parse_string returns
    // null if the text does not parse.
    const QByteArray text = output::DeadlineCalendar::text(all, QDateTime::currentDateTimeUtc());
    icalcomponent* calendar = icalparser_parse_string(text.constData());
    QVERIFY(calendar);
    QStringList summaries;
    for (icalcomponent* event = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); event;
         event = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
        summaries.append(QString::fromUtf8(icalcomponent_get_summary(event)));
        const icaltimetype start = icalcomponent_get_dtstart(event);
        // Each event must be an all-day date, not a date-time, and must carry an alarm.
        QVERIFY(start.is_date);
        QVERIFY(icalcomponent_get_first_component(event, ICAL_VALARM_COMPONENT));
    }
    icalcomponent_free(calendar);
    // Five deadlines minus the two undated ones leaves three events, in list order, so the expired
    // Preposto course comes first.
    QCOMPARE(summaries.size(), 3);  // the two without a date have no day
    QCOMPARE(summaries.first(), QStringLiteral("Scadenza Formazione: Preposto - Scaduto Ivo"));
}

void DeadlineWindowTest::theCalendarFileHoldsNoControlCharacters() {
    store::Deadline deadline;
    // Every field carries control characters to show that each field is cleaned, not just one.
    deadline.workerName = QStringLiteral("Rossi\x01 Mario");
    // Word's manual line break (vertical tab), a bell, a tab, a paragraph break in Windows style.
    deadline.item = QStringLiteral("Preposto\vaggiornamento\x07\tquinquennale\r\nin aula");
    deadline.staffNumber = QStringLiteral(
        "M\x1b"
        "7");
    deadline.dueDate = today_.addDays(10);
    QTemporaryDir out;
    const QString path = out.filePath(QStringLiteral("scadenze.ics"));
    QString error;
    // On failure write fills error, which is printed with the failed check.
    QVERIFY2(output::DeadlineCalendar::write({deadline}, path, &error), qPrintable(error));

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes.at(i));
        // Only printable bytes and CR, LF and tab may appear. iCalendar lines end in CRLF, so
        // those two must stay allowed.
        QVERIFY2(byte >= 0x20 || byte == '\r' || byte == '\n' || byte == '\t',
                 qPrintable(QStringLiteral("control character 0x%1 at %2").arg(int(byte), 2, 16, QChar(u'0')).arg(i)));
        // DEL is above 0x20, so the range check above does not cover it.
        QVERIFY(byte != 0x7F);
    }
    // Read back, the line breaks are line breaks and the rest is dropped.
    icalcomponent* calendar = icalparser_parse_string(bytes.constData());
    QVERIFY(calendar);
    icalcomponent* event = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT);
    QVERIFY(event);
    const QString summary = QString::fromUtf8(icalcomponent_get_summary(event));
    const QString description = QString::fromUtf8(icalcomponent_get_description(event));
    icalcomponent_free(calendar);
    // The vertical tab and CRLF come back as newlines and the tab survives. The bell, 0x01 and ESC
    // are dropped, which is why the name reads "Rossi Mario".
    QCOMPARE(summary,
             QStringLiteral("Scadenza Formazione: Preposto\naggiornamento\tquinquennale\nin aula - Rossi Mario"));
    // ESC removed from "M\x1b7" leaves staff number M7.
    QVERIFY2(description.endsWith(QStringLiteral(" - matricola M7")), qPrintable(description));
}

void DeadlineWindowTest::theCommandLineSaysWhetherSomethingExpired() {
    QTemporaryDir out;
    const QString path = out.filePath(QStringLiteral("scadenze.ics"));
    // The store is closed before each command-line run and reopened afterwards.
    store::DataStore::close();
    const QString pdf = out.filePath(QStringLiteral("scadenze.pdf"));
    // Exit code 1 because something has expired within --entro 30. The PDF must name the expired
    // worker.
    QCOMPARE(app::CommandLineJobs::run(QStringLiteral("scadenze"), {"--entro", "30", "--ics", path, "--pdf", pdf}), 1);
    QVERIFY(QFile::exists(path));
    QVERIFY(pdfText(pdf).contains(QStringLiteral("Scaduto Ivo")));
    // A non-numeric --entro gives exit code 2.
    QCOMPARE(app::CommandLineJobs::run(QStringLiteral("scadenze"), {"--entro", "tanti"}), 2);

    root_->openStore();
    // The cutoff today minus 2 years removes undated courses and those older than it. This
    // includes the first-aid courses dated about three years back, so no course is left.
    work().execute("DELETE FROM FORMAZIONE WHERE data_corso IS NULL OR data_corso < ?", {today_.addYears(-2)});
    work().execute("DELETE FROM ATTREZZATURE");
    store::DataStore::close();
    // With no courses and no equipment left, nothing has expired and the code is 0.
    QCOMPARE(app::CommandLineJobs::run(QStringLiteral("scadenze"), {}), 0);
    root_->openStore();
}

void DeadlineWindowTest::theStatusBarCountsWhatNeedsAttention() {
    // The main window is built directly here, not through the host, so the host is dropped first.
    host_.reset();
    work().execute("INSERT INTO ANAAZIENDE (RAG_SOCIALE, COD_LAVORI, eliminato) VALUES ('Edil Test', '0001', 0)");
    acceptDisclaimer();
    // The count's query runs on its own thread once the window has painted, never before.
    std::atomic<int> queries{0};
    std::atomic<bool> beforePaint{false};
    std::atomic<bool> onWindowThread{false};
    app::MainWindow window(false);
    // Installed before the window is shown so the first paint is recorded.
    PaintWatch watch(&window);
    store::BackgroundRead::setBeforeRead([&] {
        // Latches true if any count query runs before the first paint.
        beforePaint = beforePaint || !watch.painted;
        onWindowThread = onWindowThread || QThread::currentThread() == window.thread();
        ++queries;
    });
    const auto unhook = qScopeGuard([] { store::BackgroundRead::setBeforeRead({}); });
    showActive(&window);
    QPushButton* count = window.statusBarWidget()->deadlineButton();
    // Expired yesterday and due in 60 days; what is valid or has no date is not counted.
    QTRY_VERIFY(count->isVisible());
    // Two, matching Deadlines::due: yesterday's expiry and the course due at +60.
    QCOMPARE(count->text(), QStringLiteral("2 scadenze"));
    // Exactly one query, so showing and painting the window does not repeat the count.
    QCOMPARE(queries.load(), 1);
    QVERIFY(!beforePaint);
    QVERIFY(!onWindowThread);
    count->click();
    QVERIFY(window.raiseOpen<DeadlineWindow>());
}

void DeadlineWindowTest::printedListAndWorkerSheet() {
    QTemporaryDir out;
    // The firm row is what firmName reads, so "Edil Test" can appear in the heading.
    work().execute("INSERT INTO ANAAZIENDE (RAG_SOCIALE, COD_LAVORI, eliminato) VALUES ('Edil Test', '01', 0)");
    output::DeadlineReport list(store::Deadlines::all(work(), today_), output::DeadlineReport::firmName(work()),
                                today_);
    const QString listPdf = out.filePath(QStringLiteral("scadenzario.pdf"));
    QVERIFY(output::ReportOutput::run(list, output::OutputMode::Pdf, listPdf));
    const QString listText = pdfText(listPdf);
    for (const QString& expected :
         {QStringLiteral("Edil Test"), QStringLiteral("Formazione"), QStringLiteral("Verifiche attrezzature"),
          QStringLiteral("Senzadata Ivo"), QStringLiteral("Date mancanti"), QStringLiteral("data mancante"),
          QStringLiteral("in scadenza")}) {
        QVERIFY2(listText.contains(expected), qPrintable(expected));
    }
    // The ended worker stays out of the printed list too.
    QVERIFY(!listText.contains(QStringLiteral("Cessato")));

    const qint64 worker = work().scalar("SELECT CODICE_PERS FROM ANAPERSONALE WHERE COGNOME = 'Sessanta'").toLongLong();
    // A protective-equipment row and a health-check row for the same worker, so the sheet has more
    // than courses to show.
    work().execute("INSERT INTO PROTEZIONE (codice_pers, DPI, data_dpi) VALUES (?, 'Imbracatura anticaduta', ?)",
                   {worker, today_.addMonths(-2)});
    work().execute(
        "INSERT INTO SORVEGLIANZA_SANITARIA (codice_pers, DATA_VISITA, GIUDIZIO, SCADENZA) "
        "VALUES (?, ?, 'idoneo con prescrizioni', ?)",
        {worker, today_.addMonths(-1), today_.addMonths(11)});
    output::WorkerSheetReport sheet(QStringLiteral("Edil Test"), today_);
    // The 60 matches the deadline window used elsewhere; the first-aid course due at +60 is shown
    // as "valido fino al" that date in dd/MM/yyyy.
    QVERIFY(sheet.read(work(), worker, 60));
    const QString sheetPdf = out.filePath(QStringLiteral("scheda.pdf"));
    QVERIFY(output::ReportOutput::run(sheet, output::OutputMode::Pdf, sheetPdf));
    // All sections must fit on one page.
    QCOMPARE(pdfPages(sheetPdf).size(), 1);
    const QString sheetText = pdfText(sheetPdf);
    for (const QString& expected :
         {QStringLiteral("Sessanta Ivo"), QStringLiteral("Addetto primo soccorso gruppi B e C"),
          QStringLiteral("valido fino al ") + today_.addDays(60).toString(QStringLiteral("dd/MM/yyyy")),
          QStringLiteral("Imbracatura anticaduta"), QStringLiteral("idoneo con prescrizioni"),
          QStringLiteral("Firma del lavoratore")}) {
        QVERIFY2(sheetText.contains(expected), qPrintable(expected));
    }
}

// Creates the application and runs every slot, with init and cleanup around each one.
QTEST_MAIN(DeadlineWindowTest)
#include "tst_deadlinewindow.moc"
