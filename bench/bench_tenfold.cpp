// Measures the program on an archive ten times a busy firm's beside the demonstration archive:
// the demonstration data alone, and the same data with 20,000 more workers with 10 courses each,
// 3,000 pieces of equipment with their checks, 1,000 POS with their workers and equipment and
// 5,000 clients (a generator written for this bench: the same rows on every run, one transaction).
// Each archive is measured by a process of its own, on its own data root: start to works tree
// shown, one demonstration POS printed (the same POS, the same pages), the worker window and the
// Scadenzario opened, the `scadenze` job, the backup (time and peak memory of a process that only
// backs up) beside its floor (the engine's online copy of both files, then `zip`). Then the two
// side by side, each as a ratio.
//
//   build/bench/bench_tenfold
#include <sys/resource.h>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QMap>
#include <QMdiArea>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdio>
#include <limits>

#include "BenchMeasure.h"
#include "FakeWindowHost.h"
#include "TestDataRoot.h"
#include "app/CommandLineJobs.h"
#include "app/MainWindow.h"
#include "app/WorksTreeWindow.h"
#include "output/PdfExporter.h"
#include "output/PosPrintAssembly.h"
#include "output/Report.h"
#include "output/ReportDocument.h"
#include "registries/DeadlineWindow.h"
#include "registries/WorkerWindow.h"
#include "store/BackupWriter.h"
#include "store/DataStore.h"
#include "store/Database.h"
#include "store/DemoData.h"
#include "store/Transaction.h"
#include "util/AppPaths.h"
#include "util/RecordFile.h"
#include "util/widgets/SystemSeams.h"

namespace {

// Only the firm with the lowest COD_AZIENDA is read; its name and work-code prefix are reused for
// every generated work and POS.
const char* const kFirm = "SELECT RAG_SOCIALE, COD_LAVORI FROM ANAAZIENDE ORDER BY COD_AZIENDA LIMIT 1";
const char* const kCourseTypes = "SELECT NOME FROM CORSI_TIPI ORDER BY ID";
const char* const kCheckKinds = "SELECT ID FROM VERIFICHE_TIPI ORDER BY ID";
const char* const kAddClient =
    "INSERT INTO ANACLIENTI (RAG_SOCIALE, PART_IVA, COD_FISCALE, VIA, COD_COMUNE, COD_PROVINCIA, CAP, N_TEL_1, "
    "EMAIL_1, eliminato) VALUES (?, ?, ?, 'Via Roma 1', 'MILANO', 'MI', '20100', '02 1234567', "
    "'info@esempio.it', 0)";
const char* const kAddWorker =
    "INSERT INTO ANAPERSONALE (MATRICOLA, COGNOME, NOME, COD_FISCALE, DATA_NASCITA, ID_Q, DATA_CESSAZIONE, PROV, "
    "COMUNE) VALUES (?, ?, ?, ?, '1980-01-01', 1, ?, 'MI', 'Milano')";
const char* const kAddCourse =
    "INSERT INTO FORMAZIONE (codice_pers, Argomento, Contenuti, data_corso) VALUES (?, ?, 'Aggiornamento', ?)";
const char* const kAddItem =
    "INSERT INTO ATTREZZATURE (Attrezzatura, Marca, Modello, Tipologia, COD_A, ID_VERIFICA_TIPO, DATA_VERIFICA) "
    "VALUES (?, 'Marca', ?, 'Attrezzature', 2, ?, ?)";
const char* const kAddWork = "INSERT INTO generali (Cod_Lavoro, Descrizione, Cod_cli, Data_Inizio) VALUES (?, ?, ?, ?)";
const char* const kAddPos = "INSERT INTO POS (pos, azienda, committente, DataR) VALUES (?, ?, ?, ?)";
const char* const kAddSiteWorker = "INSERT INTO POS_DIPENDENTI (ID_POS, CODICE_PERS, COD_Q) VALUES (?, ?, 'Operaio')";
const char* const kAddSiteItem = "INSERT INTO POS_ATTREZZATURE (IDPOS, id_a) VALUES (?, ?)";

// Each timed step in the child process runs kRuns times, and the best time is reported.
constexpr int kClients = 5000;
constexpr int kWorkers = 20000;
constexpr int kCourses = 10;
constexpr int kItems = 3000;
constexpr int kPos = 1000;
constexpr int kRuns = 3;

// The ten-times rows, beside the demonstration firm's.
void generate(store::Database& db) {
    // The firm row is dereferenced unchecked, so the archive must already hold a firm; build loads
    // the demonstration data before calling this.
    const store::DbRow firm = *db.selectOne(kFirm);
    const QString firmName = firm.text(QStringLiteral("RAG_SOCIALE"));
    // Trimming keeps padding out of the work codes built from the prefix.
    const QString firmCode = firm.text(QStringLiteral("COD_LAVORI")).trimmed();
    QStringList subjects;
    for (const store::DbRow& row : db.select(kCourseTypes)) {
        subjects << row.text(QStringLiteral("NOME"));
    }
    // The extra subject keeps the list non-empty, so the modulo by its size in the course loop
    // never divides by zero.
    subjects << QStringLiteral("Corso interno di cantiere");
    QList<qint64> checkKinds;
    for (const store::DbRow& row : db.select(kCheckKinds)) {
        checkKinds << row.integer(QStringLiteral("ID"));
    }
    // Course dates fall within 3650 days of this base, and equipment check dates between 2000 and
    // 2899 days after it.
    const QDate base(2016, 1, 1);
    // Every generated row goes into this one transaction, committed at the end, so a failure part
    // way leaves none of them.
    store::Transaction transaction(db);
    QList<qint64> clients;
    for (int i = 0; i < kClients; ++i) {
        // The same 11-digit number serves as both VAT number and fiscal code; for example, client
        // 7 gets 50000000007.
        const QString number = QStringLiteral("%1").arg(50000000000LL + i);
        db.execute(kAddClient, {QStringLiteral("Cliente %1 S.r.l.").arg(i), number, number});
        clients << db.lastInsertId();
    }
    QList<qint64> workers;
    for (int i = 0; i < kWorkers; ++i) {
        // The surname uses i / 3, so three consecutive workers share one (workers 0 to 2 are all
        // Cognome00000). Every twentieth worker gets a 2020 cessation date and the rest 2100.
        db.execute(kAddWorker,
                   {QStringLiteral("G%1").arg(i), QStringLiteral("Cognome%1").arg(i / 3, 5, 10, QChar(u'0')),
                    QStringLiteral("Nome%1").arg(i), QStringLiteral("CF%1").arg(i, 14, 10, QChar(u'0')),
                    i % 20 == 0 ? QStringLiteral("2020-01-01") : QStringLiteral("2100-01-01")});
        const qint64 worker = db.lastInsertId();
        workers << worker;
        for (int c = 0; c < kCourses; ++c) {
            // Subject and date are spread by fixed strides; for worker 1's third course, the
            // subject index is (1 + 14) modulo the subject count and the date is 37 + 422 = 459
            // days after the base.
            db.execute(kAddCourse,
                       {worker, subjects.at((i + c * 7) % subjects.size()), base.addDays((i * 37 + c * 211) % 3650)});
        }
    }
    QList<qint64> items;
    for (int i = 0; i < kItems; ++i) {
        // Every third item, or every item when there are no check kinds, gets a null check type;
        // the rest cycle through the kinds. The 300 names repeat ten times over 3000 items.
        db.execute(kAddItem,
                   {QStringLiteral("Attrezzatura %1").arg(i % 300), QStringLiteral("M%1").arg(i),
                    i % 3 == 0 || checkKinds.isEmpty() ? QVariant() : QVariant(checkKinds.at(i % checkKinds.size())),
                    base.addDays(2000 + i % 900)});
        items << db.lastInsertId();
    }
    for (int i = 0; i < kPos; ++i) {
        // The code is the firm prefix, then 10 + i / 100, a dot, and i % 100 + 1 padded to three
        // digits: POS 0 gets prefix 10.001 and POS 999 gets prefix 19.100.
        const QString code =
            QStringLiteral("%1%2.%3").arg(firmCode).arg(10 + i / 100).arg(i % 100 + 1, 3, 10, QChar(u'0'));
        const QDate start = QDate(2010 + i / 100, 3, 1).addDays(i % 100);
        db.execute(kAddWork, {code, QStringLiteral("Lavoro %1").arg(i), clients.at(i % clients.size()), start});
        // The client name uses i % kClients, which matches the client id taken from the list,
        // since that list holds exactly kClients entries.
        db.execute(kAddPos, {code, firmName, QStringLiteral("Cliente %1 S.r.l.").arg(i % kClients), start});
        const qint64 pos = db.lastInsertId();
        // Each POS takes the next block of nine workers, so the 1000 POS use workers 0 to 8999
        // once each.
        for (int k = 0; k < 9; ++k) {
            db.execute(kAddSiteWorker, {pos, workers.at((i * 9 + k) % workers.size())});
        }
        // Three items per POS over 1000 POS use all 3000 items exactly once.
        for (int k = 0; k < 3; ++k) {
            db.execute(kAddSiteItem, {pos, items.at((i * 3 + k) % items.size())});
        }
    }
    transaction.commit();
}

// Builds an archive in the data root: the demonstration data, and the ten-times rows when asked.
QString build(const TestDataRoot& root, bool tenfold) {
    root.openStore();
    store::Database& db = store::DataStore::work();
    // The demonstration data is loaded relative to today's date, so both archives get the same
    // demonstration rows when they are built in the same run.
    const store::DemoData::Result demo = store::DemoData::load(db, QDate::currentDate());
    if (tenfold) {
        generate(db);
    }
    // The store is closed here because the archive is measured afterwards by separate processes
    // that open it themselves.
    store::DataStore::close();
    util::RecordFile::writeText(QDir(root.dataRoot()).filePath(QStringLiteral("accetta.ini")),
                                QStringLiteral("Accettato"));
    // The first demonstration work code is returned, or an empty string if there is none.
    return demo.workCodes.value(0);
}

// Results go to stderr as "RISULTATO key value" lines, which runOn parses; the child's stdout is
// discarded.
void result(const char* key, qint64 value) {
    std::fprintf(stderr, "RISULTATO %s %lld\n", key, static_cast<long long>(value));
}

// Everything but the backup, in the process of one archive.
int measureArchive(const QString& workCode) {
    util::installSystemSeams();
    const QString root = util::AppPaths::dataRoot();
    app::MainWindow* window = nullptr;
    // The second lambda deletes the window and closes the store, undoing what the timed lambda
    // opened, so each run starts from closed databases.
    const bench::Timing start = bench::time(
        kRuns,
        [&] {
            store::DataStore::open(root, TestDataRoot::defaultPassword());
            window = new app::MainWindow(false);
            window->showMaximized();
            QCoreApplication::processEvents();
            // A missing works tree is only reported; the run continues and its time still counts.
            if (!window->worksTree() || !window->worksTree()->isVisible()) {
                std::fprintf(stderr, "the works tree is not shown\n");
            }
        },
        [&] {
            delete window;
            store::DataStore::close();
        });
    result("avvio", start.best);

    store::DataStore::open(root, TestDataRoot::defaultPassword());
    store::Database& db = store::DataStore::work();
    QTemporaryDir out;
    const std::optional<output::PosPrintSource> source = output::PosPrintAssembly::forWork(db, workCode);
    if (!source) {
        std::fprintf(stderr, "no POS for %s\n", qPrintable(workCode));
        return 1;
    }
    int pages = 0;
    // The timed print covers the completeness check, building the report and writing the PDF; the
    // page count from the last run is reported so the two archives can be compared.
    result("stampa", bench::time(kRuns, [&] {
                         output::PosPrintAssembly::missing(db, *source);
                         const auto pos = output::PosPrintAssembly::posReport(db, *source)->build();
                         output::PdfExporter::write(*pos, QDir(out.path()).filePath(QStringLiteral("pos.pdf")));
                         pages = pos->pageCount();
                     }).best);
    result("pagine", pages);

    FakeWindowHost host;
    host.childArea()->resize(1366, 700);
    const auto closeAll = [&host] {
        host.childArea()->closeAllSubWindows();
        QCoreApplication::processEvents();
    };
    const bench::Timing workerWindow = bench::time(
        kRuns,
        [&host] {
            registries::RegistryWindow::showInFrame<registries::WorkerWindow>(true);
            host.childArea()->repaint();
            QCoreApplication::processEvents();
        },
        closeAll);
    result("lavoratori", workerWindow.best);
    // The window comes first; its list is read on a thread of its own and follows.
    qint64 deadlineWindowShown = std::numeric_limits<qint64>::max();
    const bench::Timing deadlineWindow = bench::time(
        kRuns,
        [&host, &deadlineWindowShown] {
            QElapsedTimer shown;
            shown.start();
            registries::DeadlineWindow* window = registries::DeadlineWindow::showInFrame();
            host.childArea()->repaint();
            QCoreApplication::processEvents();
            deadlineWindowShown = qMin(deadlineWindowShown, shown.elapsed());
            // The wait happens only while still loading: if the list had already arrived during
            // event processing, no loaded signal would come and the loop would never quit.
            if (window->isLoading()) {
                QEventLoop read;
                QObject::connect(window, &registries::DeadlineWindow::loaded, &read, &QEventLoop::quit);
                read.exec();
            }
            // Repainting after the load puts the painting of the read list into the full time.
            host.childArea()->repaint();
        },
        closeAll);
    result("scadenzariofinestra", deadlineWindowShown);
    result("scadenzario", deadlineWindow.best);
    // The job below runs with the store closed, the same way main runs a command-line job.
    store::DataStore::close();

    result("scadenze",
           bench::time(kRuns, [] {
               app::CommandLineJobs::run(QStringLiteral("scadenze"), {QStringLiteral("--entro"), QStringLiteral("60")});
           }).best);
    return 0;
}

// Only the backup, so that the process's peak memory is the backup's.
int backUp(const QString& target) {
    // The backup runs alone in its own process, so the peak resident size read afterwards belongs
    // to the backup and not to the windowed measurements.
    const QString root = util::AppPaths::dataRoot();
    QElapsedTimer clock;
    clock.start();
    store::BackupWriter::write({root, TestDataRoot::defaultPassword(), {}}, target);
    result("backup", clock.elapsed());
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Dividing by 1024 turns the value into MiB, the unit the memoria row reports.
    result("memoria", usage.ru_maxrss / 1024);  // in KiB on Linux
    return 0;
}

// The floor of a backup: the engine's online copy of both files, then `zip` of the copies.
qint64 backupFloor(const QString& dataRoot, const QString& folder) {
    // The floor covers both engine copies and the zip; the -j option stores the copies without
    // their folder paths.
    QElapsedTimer clock;
    clock.start();
    QStringList copies;
    for (const QString& path : {store::DataStore::workPath(dataRoot), store::DataStore::lookupPath(dataRoot)}) {
        copies << QDir(folder).filePath(QFileInfo(path).fileName());
        store::Database::open(path, TestDataRoot::defaultPassword())
            ->copyTo(copies.last(), TestDataRoot::defaultPassword());
    }
    QProcess zip;
    zip.start(QStringLiteral("zip"), QStringList{QStringLiteral("-q"), QStringLiteral("-j"),
                                                 QDir(folder).filePath(QStringLiteral("pavimento.zip"))} +
                                         copies);
    // With no timeout, the wait blocks until zip exits. If zip cannot start, the wait returns at
    // once and the floor is only the copy time.
    zip.waitForFinished(-1);
    return clock.elapsed();
}

using Results = QMap<QString, qint64>;

// Runs this program on the archive with the arguments and gathers what it reports.
Results runOn(const TestDataRoot& root, const QStringList& arguments) {
    // Each child gets the archive's common and user folders through its environment, so the same
    // executable measures whichever archive it is pointed at.
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("VELLARO_COMMON_APPDATA"), root.commonFolder());
    environment.insert(QStringLiteral("VELLARO_USER_APPDATA"), root.userFolder());
    child.setProcessEnvironment(environment);
    child.setStandardOutputFile(QProcess::nullDevice());
    child.start(QCoreApplication::applicationFilePath(), arguments);
    child.waitForFinished(-1);
    Results results;
    // The multiline option lets ^ and $ match each line of stderr; only digit values match, and
    // the expression is compiled once across calls.
    static const QRegularExpression line(QStringLiteral("^RISULTATO (\\w+) (\\d+)$"),
                                         QRegularExpression::MultilineOption);
    const QString text = QString::fromLocal8Bit(child.readAllStandardError());
    for (auto match = line.globalMatch(text); match.hasNext();) {
        const QRegularExpressionMatch found = match.next();
        results.insert(found.captured(1), found.captured(2).toLongLong());
    }
    // The child's whole stderr is echoed when it failed or reported nothing, so the cause stays
    // visible.
    if (child.exitCode() != 0 || results.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(text));
    }
    return results;
}

}  // namespace

// The two flags are the child modes runOn starts; with neither, this process builds both archives
// and drives the children.
int main(int argc, char** argv) {
    if (argc > 2 && qstrcmp(argv[1], "--misura") == 0) {
        QApplication application(argc, argv);
        return measureArchive(QString::fromLocal8Bit(argv[2]));
    }
    if (argc > 2 && qstrcmp(argv[1], "--backup") == 0) {
        // The backup child needs no widgets, so a core application is enough.
        QCoreApplication application(argc, argv);
        return backUp(QString::fromLocal8Bit(argv[2]));
    }
    QApplication application(argc, argv);
    QElapsedTimer clock;
    clock.start();
    TestDataRoot demoRoot;
    // The return from the second build is not used: both archives are measured on the
    // demonstration POS named by the code from the first archive.
    const QString workCode = build(demoRoot, false);
    TestDataRoot bigRoot;
    build(bigRoot, true);
    std::printf("archives built in %lld ms (POS printed: %s)\n", static_cast<long long>(clock.elapsed()),
                qPrintable(workCode));

    QTemporaryDir out;
    Results demo;
    Results big;
    const TestDataRoot* roots[] = {&demoRoot, &bigRoot};
    Results* results[] = {&demo, &big};
    for (int i = 0; i < 2; ++i) {
        // Each archive gets its own numbered folder for its backup copy, the floor copies and the
        // zip.
        const QString folder = QDir(out.path()).filePath(QString::number(i));
        QDir().mkpath(folder);
        *results[i] =
            runOn(*roots[i], {QStringLiteral("--backup"), QDir(folder).filePath(QStringLiteral("copia.vbk"))});
        // The floor is measured in this process once the backup child has exited, so the two never
        // run at the same time.
        results[i]->insert(QStringLiteral("pavimento"), backupFloor(roots[i]->dataRoot(), folder));
        results[i]->insert(QStringLiteral("dati"),
                           QFileInfo(store::DataStore::workPath(roots[i]->dataRoot())).size() / 1024);
        // The measuring child's results are merged into the same map, next to the backup, floor
        // and data-size entries.
        results[i]->insert(runOn(*roots[i], {QStringLiteral("--misura"), workCode}));
    }

    // The target column is only printed; nothing compares the measured values against it.
    struct Row {
        const char* key;
        const char* what;
        const char* target;
    };
    const Row rows[] = {
        {"dati", "work database (KiB)", ""},
        {"pagine", "pages of the POS printed", "the same"},
        {"stampa", "print one POS (ms)", "<= 1.2x"},
        {"avvio", "start to works tree shown (ms)", "<= 1.2x"},
        {"lavoratori", "open the worker window (ms)", ""},
        {"scadenzariofinestra", "Scadenzario shown, list reading (ms)", "<= 1.2x"},
        {"scadenzario", "Scadenzario with its list read (ms)", ""},
        {"scadenze", "`scadenze` job (ms)", ""},
        {"backup", "backup, written and checked (ms)", "<= 1.5x its floor"},
        {"pavimento", "floor: engine copy + zip (ms)", ""},
        {"memoria", "backup peak memory (MiB)", "< 64 MiB"},
    };
    std::printf("\n%-34s %10s %10s %7s   %s\n", "", "demo", "ten-times", "ratio", "target");
    for (const Row& row : rows) {
        // A key a child never reported shows as -1, and the ratio shows 0 unless the demo value is
        // positive; for example, demo 400 and ten-times 460 give 1.15.
        const qint64 a = demo.value(QString::fromLatin1(row.key), -1);
        const qint64 b = big.value(QString::fromLatin1(row.key), -1);
        std::printf("%-34s %10lld %10lld %7.2f   %s\n", row.what, static_cast<long long>(a), static_cast<long long>(b),
                    a > 0 ? double(b) / double(a) : 0.0, row.target);
    }
    // A floor of zero or a missing floor is raised to 1 to avoid dividing by zero; for example, a
    // backup of 900 ms against a floor of 600 ms gives 1.50x.
    std::printf("backup against its floor: demo %.2fx, ten-times %.2fx\n",
                double(demo.value(QStringLiteral("backup"))) / qMax<qint64>(1, demo.value(QStringLiteral("pavimento"))),
                double(big.value(QStringLiteral("backup"))) / qMax<qint64>(1, big.value(QStringLiteral("pavimento"))));
    return 0;
}
