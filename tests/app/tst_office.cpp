/*
 * Exercises the office commands of the main window (settings, password change, backup and restore)
 * both through dispatched commands and through the command-line jobs, each against a fresh test
 * data root. init builds the root, opens the store, seeds one company and two clients, and shows a
 * main window. cleanup tears everything down in reverse and checks that every scripted prompt was
 * asked. Dialog answers and file-picker paths are queued on ScriptedPrompts and ScriptedFiles
 * before a command is dispatched, so they must be queued in the order the code under test asks for
 * them. Results are checked by reading the client names back from the live database or from an
 * extracted backup.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include "ScriptedSeams.h"
#include "TestDataRoot.h"
#include "WindowDriver.h"
#include "app/CommandLineJobs.h"
#include "app/MainWindow.h"
#include "app/OfficeCommands.h"
#include "registries/ClientWindow.h"
#include "store/BackupReader.h"
#include "store/BackupRestore.h"
#include "store/BackupWriter.h"
#include "store/DataStore.h"
#include "store/Database.h"
#include "util/AppPaths.h"
#include "util/DatabasePassword.h"
#include "util/UserSettings.h"
#include "util/widgets/BandSet.h"

namespace {

// Seeds the single company row; client rows are added through kAddClient with the name bound to
// its placeholder.
const char* const kAddCompany = "INSERT INTO ANAAZIENDE (RAG_SOCIALE, COD_LAVORI, eliminato) VALUES ('Alfa', '01', 0)";
const char* const kAddClient = "INSERT INTO ANACLIENTI (RAG_SOCIALE, eliminato) VALUES (?, 0)";
// Ordered by name so two databases compare equal as lists whatever the insertion order; the seeded
// data gives Edil Rossi S.r.l. then L'Aquila Costruzioni.
const char* const kClients = "SELECT RAG_SOCIALE FROM ANACLIENTI ORDER BY RAG_SOCIALE";
// Used by several tests to make the live data differ from a backup taken just before, so a restore
// can be told apart from no change.
const char* const kDeleteClient = "DELETE FROM ANACLIENTI WHERE RAG_SOCIALE = ?";

// Works on any open database, live or an extracted copy, so the same helper compares a backup with
// the data in use.
QStringList clients(store::Database& db) {
    QStringList list;
    for (const store::DbRow& row : db.select(kClients)) {
        list << row.text(QStringLiteral("RAG_SOCIALE"));
    }
    return list;
}

// Looks the widget up by object name; the name must match the objectName given in the dialog.
template <typename T>
T* field(QDialog* dialog, const char* name) {
    return child<T>(dialog, QLatin1String(name));
}

// Sends a real left-button click, so the button's clicked handling runs as it would for a user.
void click(QDialog* dialog, const char* button) {
    QTest::mouseClick(field<QPushButton>(dialog, button), Qt::LeftButton);
}

}  // namespace

class OfficeTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void settingsAreCheckedAndKeptForTheUser();
    void passwordChangeReKeysBothFilesAndSurvivesARestart();
    void wrongCurrentPasswordChangesNothing();
    void backupWhileAWindowHoldsUnsavedEditsMatchesTheData();
    void restoreOfADamagedFileLeavesTheDataUntouched();
    void restoreBringsBackADeletedClient();
    void restoreOfABackupWithAnotherPasswordAsksForIt();
    void automaticBackupAtExitKeepsTheLastCopies();
    void commandLineBackupAndRestore();
    void aJobAfterARestoreKilledBetweenItsRenamesFindsTheData();

private:
    // Queues the target path for the file picker and the closing information message, then
    // dispatches backup; returns where the backup was written.
    QString backUpNow(const QString& name);
    // The temporary data root; reset last in cleanup so everything holding its files lets go
    // first.
    std::unique_ptr<TestDataRoot> root_;
    // Queue of expected message boxes and their answers, checked by verifyAllAsked in cleanup.
    std::unique_ptr<ScriptedPrompts> prompts_;
    // Queue of paths returned by the file and folder pickers, in the order they are asked.
    std::unique_ptr<ScriptedFiles> files_;
    // Folder that receives the backups the tests write.
    std::unique_ptr<QTemporaryDir> out_;
    // The window under test; the command-line tests reset it first so jobs run without it.
    std::unique_ptr<app::MainWindow> main_;
};

void OfficeTest::init() {
    root_ = std::make_unique<TestDataRoot>();
    // The store must be open before the disclaimer and the seeding below, which write through
    // DataStore::work().
    root_->openStore();
    acceptDisclaimer();
    prompts_ = std::make_unique<ScriptedPrompts>();
    files_ = std::make_unique<ScriptedFiles>();
    out_ = std::make_unique<QTemporaryDir>();
    store::DataStore::work().execute(kAddCompany);
    store::DataStore::work().execute(kAddClient, {QStringLiteral("Edil Rossi S.r.l.")});
    store::DataStore::work().execute(kAddClient, {QStringLiteral("L'Aquila Costruzioni")});
    main_ = std::make_unique<app::MainWindow>(false);
    // Kept from deleting itself on close, so main_ stays the only owner when a test calls close().
    main_->setAttribute(Qt::WA_DeleteOnClose, false);
    main_->show();
}

void OfficeTest::cleanup() {
    // The window goes first so any prompt raised while it is destroyed is counted before the queue
    // is verified.
    main_.reset();
    prompts_->verifyAllAsked();
    files_.reset();
    prompts_.reset();
    out_.reset();
    root_.reset();
}

QString OfficeTest::backUpNow(const QString& name) {
    const QString target = out_->filePath(name);
    files_->answer(target);
    prompts_->expect(QStringLiteral("information"));
    main_->dispatch(QStringLiteral("backup"));
    return target;
}

void OfficeTest::settingsAreCheckedAndKeptForTheUser() {
    bool shown = false;
    // The dialog is driven from whenModal's callback because dispatch does not return until the
    // modal dialog closes.
    whenModal([&](QDialog* dialog) {
        QVERIFY(dialog);
        QCOMPARE(dialog->objectName(), QStringLiteral("Impostazioni"));
        shown = true;
        // An address without an @ must be refused with a warning that keeps the dialog open.
        field<QLineEdit>(dialog, "postaAssistenza")->setText(QStringLiteral("assistenza senza chiocciola"));
        field<QLineEdit>(dialog, "sitoWeb")->setText(QStringLiteral("www.esempio.it"));
        field<QSpinBox>(dialog, "giorniScadenze")->setValue(30);
        field<QCheckBox>(dialog, "backupAutomatico")->setChecked(true);
        field<QSpinBox>(dialog, "copieBackup")->setValue(3);
        // Answers the browse button's folder picker with the output folder.
        files_->answer(out_->path());
        click(dialog, "sfogliaBackup");
        prompts_->expect(QStringLiteral("warning"));
        click(dialog, "ok");
        QVERIFY(dialog->isVisible());  // the bad address keeps it open, with what was typed
        field<QLineEdit>(dialog, "postaAssistenza")->setText(QStringLiteral("aiuto@esempio.it"));
        click(dialog, "ok");
        QVERIFY(!dialog->isVisible());
    });
    main_->dispatch(QStringLiteral("impostazioni"));
    QVERIFY(shown);
    const util::UserSettings kept = util::UserSettings::load();
    QCOMPARE(kept.supportMail, QStringLiteral("aiuto@esempio.it"));
    QCOMPARE(kept.webSite, QStringLiteral("https://www.esempio.it"));
    QCOMPARE(kept.deadlineDays, 30);
    QVERIFY(kept.autoBackup);
    QCOMPARE(QDir(kept.backupFolder), QDir(out_->path()));
    QCOMPARE(kept.backupCopies, 3);
    // The settings file must live under the test's own user folder.
    QVERIFY(QFileInfo(util::AppPaths::userSettingsFile()).absoluteFilePath().startsWith(root_->userFolder()));
}

void OfficeTest::passwordChangeReKeysBothFilesAndSurvivesARestart() {
    const QString old = TestDataRoot::defaultPassword();
    whenModal([&](QDialog* settings) {
        QVERIFY(settings);
        // Nested: the password dialog opens modally from within the settings dialog, so its
        // handler is registered before the button is clicked.
        whenModal([&](QDialog* dialog) {
            QVERIFY(dialog);
            QCOMPARE(dialog->objectName(), QStringLiteral("CambioPassword"));
            field<QLineEdit>(dialog, "passwordAttuale")->setText(old);
            field<QLineEdit>(dialog, "nuovaPassword")->setText(QStringLiteral("Nuova-Chiave 2025"));
            // The confirmation differs from the new password, so the first ok only warns and
            // changes nothing.
            field<QLineEdit>(dialog, "confermaPassword")->setText(QStringLiteral("Nuova-Chiave 2026"));
            prompts_->expect(QStringLiteral("warning"));  // confirmation differs
            click(dialog, "ok");
            field<QLineEdit>(dialog, "confermaPassword")->setText(QStringLiteral("Nuova-Chiave 2025"));
            prompts_->expect(QStringLiteral("information"));
            click(dialog, "ok");
        });
        click(settings, "cambiaPassword");
    });
    main_->dispatch(QStringLiteral("impostazioni"));
    // The running program goes on with the new password.
    QCOMPARE(clients(store::DataStore::work()).size(), 2);
    QVERIFY(main_->worksTree());

    // A restart reads the stored password and opens both files with it; the old one opens neither.
    main_.reset();
    // Closing the store and reading the stored password stands for a restart: nothing of the
    // running program is reused.
    store::DataStore::close();
    const util::DatabasePassword::Result stored = util::DatabasePassword::current();
    QCOMPARE(stored.password, QStringLiteral("Nuova-Chiave 2025"));
    store::DataStore::open(root_->dataRoot(), stored.password);
    QCOMPARE(clients(store::DataStore::work()).size(), 2);
    QVERIFY(!store::DataStore::lookup().select("SELECT * FROM COMUNI LIMIT 1").isEmpty());
    for (const QString& path :
         {store::DataStore::workPath(root_->dataRoot()), store::DataStore::lookupPath(root_->dataRoot())}) {
        // Each of the two files must refuse the old password, so both were re-keyed.
        QVERIFY_THROWS_EXCEPTION(store::DatabaseError, store::Database::open(path, old));
    }
}

void OfficeTest::wrongCurrentPasswordChangesNothing() {
    // Called directly rather than through the dialog, so the returned message can be checked.
    app::OfficeCommands office(main_.get());
    const QString said = office.changePassword(QStringLiteral("sbagliata"), QStringLiteral("nuova"));
    QVERIFY(said.contains(QStringLiteral("password attuale non è corretta")));
    QCOMPARE(util::DatabasePassword::current().password, TestDataRoot::defaultPassword());
    QCOMPARE(clients(store::DataStore::work()).size(), 2);
}

void OfficeTest::backupWhileAWindowHoldsUnsavedEditsMatchesTheData() {
    main_->dispatch(QStringLiteral("clienti"));
    auto* window = main_->findChild<registries::ClientWindow*>();
    QVERIFY(window);
    // Typed but not saved; the backup must leave this edit in the window, neither saving nor
    // discarding it.
    window->nameBox()->setEditText(QStringLiteral("Nuovo cliente non salvato"));
    const QString target = backUpNow(QStringLiteral("con finestra.vbk"));
    QVERIFY(prompts_->last().text.startsWith(QStringLiteral("Backup completato")));
    QCOMPARE(window->nameBox()->currentText(), QStringLiteral("Nuovo cliente non salvato"));
    // Still only the client window is open, so the backup neither closed nor opened windows.
    QCOMPARE(main_->mdiArea()->subWindowList().size(), 1);

    QTemporaryDir unpacked;
    store::BackupReader::extract(target, unpacked.path(), TestDataRoot::defaultPassword());
    auto copy = store::Database::open(QDir(unpacked.path()).filePath(QStringLiteral("dbase/dblavori.qmt")),
                                      TestDataRoot::defaultPassword());
    // The copy's clients equal the live ones, so the unsaved name did not reach the backup.
    QCOMPARE(clients(*copy), clients(store::DataStore::work()));
    QCOMPARE(store::BackupReader::rowsOf(*copy), store::BackupReader::rowsOf(store::DataStore::work()));
}

void OfficeTest::restoreOfADamagedFileLeavesTheDataUntouched() {
    const QString good = backUpNow(QStringLiteral("buono.vbk"));
    store::DataStore::work().execute(kDeleteClient, {QStringLiteral("L'Aquila Costruzioni")});
    QFile file(good);
    QVERIFY(file.open(QIODevice::ReadWrite));
    // Keeps only the first two thirds of a valid backup, e.g. 900 bytes cut to 600, so it is
    // damaged mid-file.
    file.resize(file.size() * 2 / 3);
    file.close();
    files_->answer(good);
    prompts_->expect(QStringLiteral("error"));
    main_->dispatch(QStringLiteral("ripristino"));
    QVERIFY(prompts_->last().text.contains(QStringLiteral("non sono stati toccati")));
    QCOMPARE(clients(store::DataStore::work()), QStringList{QStringLiteral("Edil Rossi S.r.l.")});
    // Only the two data folders remain: a failed restore leaves no extraction or set-aside folder
    // behind.
    QCOMPARE(QDir(root_->dataRoot()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name),
             QStringList({QStringLiteral("Testi"), QStringLiteral("dbase")}));
}

void OfficeTest::restoreBringsBackADeletedClient() {
    const QString target = backUpNow(QStringLiteral("prima.vbk"));
    store::DataStore::work().execute(kDeleteClient, {QStringLiteral("L'Aquila Costruzioni")});
    files_->answer(target);
    // The restore asks for confirmation (answered Yes) before it replaces anything, then reports
    // completion.
    prompts_->expectQuestion(true);
    prompts_->expect(QStringLiteral("information"));
    main_->dispatch(QStringLiteral("ripristino"));
    QVERIFY(prompts_->last().text.startsWith(QStringLiteral("Ripristino completato")));
    QCOMPARE(clients(store::DataStore::work()),
             QStringList({QStringLiteral("Edil Rossi S.r.l."), QStringLiteral("L'Aquila Costruzioni")}));
    QVERIFY(main_->worksTree());
    const QStringList kept =
        QDir(root_->dataRoot()).entryList({QStringLiteral("Dati prima del ripristino*")}, QDir::Dirs);
    QCOMPARE(kept.size(), 1);

    // Answered No, nothing changes.
    store::DataStore::work().execute(kDeleteClient, {QStringLiteral("L'Aquila Costruzioni")});
    files_->answer(target);
    // Answered No: no information message is queued, so any further prompt would fail the check in
    // cleanup.
    prompts_->expectQuestion(false);
    main_->dispatch(QStringLiteral("ripristino"));
    QCOMPARE(clients(store::DataStore::work()), QStringList{QStringLiteral("Edil Rossi S.r.l.")});
}

void OfficeTest::restoreOfABackupWithAnotherPasswordAsksForIt() {
    const QString target = backUpNow(QStringLiteral("vecchia password.vbk"));
    app::OfficeCommands office(main_.get());
    // An empty message means the change succeeded; from here the data is keyed with the second
    // password.
    QCOMPARE(office.changePassword(TestDataRoot::defaultPassword(), QStringLiteral("seconda")), QString());
    store::DataStore::work().execute(kDeleteClient, {QStringLiteral("Edil Rossi S.r.l.")});

    // Cancelled: nothing happens.
    files_->answer(target);
    // A cancelled password prompt; nothing else is queued, so the restore must stop without
    // further messages.
    prompts_->expectPassword(std::nullopt);
    main_->dispatch(QStringLiteral("ripristino"));
    QCOMPARE(clients(store::DataStore::work()).size(), 1);
    // A wrong one: refused.
    files_->answer(target);
    prompts_->expectPassword(QStringLiteral("indovinata"));
    prompts_->expect(QStringLiteral("error"));
    main_->dispatch(QStringLiteral("ripristino"));
    QCOMPARE(clients(store::DataStore::work()).size(), 1);
    // Its own: restored, and keyed with the password in use.
    files_->answer(target);
    prompts_->expectPassword(TestDataRoot::defaultPassword());
    prompts_->expectQuestion(true);
    prompts_->expect(QStringLiteral("information"));
    main_->dispatch(QStringLiteral("ripristino"));
    QCOMPARE(clients(store::DataStore::work()).size(), 2);
    store::DataStore::close();
    // Opening with the second password proves the restored files were keyed with the password in
    // use, not the backup's.
    store::DataStore::open(root_->dataRoot(), QStringLiteral("seconda"));
}

void OfficeTest::automaticBackupAtExitKeepsTheLastCopies() {
    util::UserSettings settings = util::UserSettings::load();
    settings.autoBackup = true;
    settings.backupFolder = out_->path();
    // Two copies to keep: after the backup made at exit, only the newest existing file and the new
    // one should remain.
    settings.backupCopies = 2;
    QVERIFY(settings.save(nullptr));
    const QDir folder(out_->path());
    // Empty files named as the backup writer names them, at two earlier moments, so name order is
    // age order.
    const QString older = store::BackupWriter::fileName(QDateTime(QDate(2020, 1, 1), QTime(8, 0)), true);
    const QString old = store::BackupWriter::fileName(QDateTime(QDate(2020, 1, 2), QTime(8, 0)), true);
    for (const QString& name : {older, old}) {
        QFile file(folder.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // Closing the window runs the automatic backup and prunes the folder down to backupCopies
    // files.
    QVERIFY(main_->close());
    const QStringList left = folder.entryList(QDir::Files, QDir::Name);
    QCOMPARE(left.size(), 2);
    // The oldest fake is gone; the other fake sorts first and the new backup last.
    QCOMPARE(left.first(), old);
    QTemporaryDir unpacked;
    // Extracting the newest file proves it is a real backup; an empty fake would fail here.
    store::BackupReader::extract(folder.filePath(left.last()), unpacked.path(), TestDataRoot::defaultPassword());
}

void OfficeTest::commandLineBackupAndRestore() {
    main_.reset();
    const QString target = out_->filePath(QStringLiteral("riga di comando.vbk"));
    // Exit code 0 means the job succeeded.
    QCOMPARE(app::CommandLineJobs::run(QStringLiteral("backup"), {target}), 0);
    store::DataStore::work().execute(kDeleteClient, {QStringLiteral("Edil Rossi S.r.l.")});
    // Closed so the restore job can replace the database files.
    store::DataStore::close();

    QFile bad(out_->filePath(QStringLiteral("altro.vbk")));
    QVERIFY(bad.open(QIODevice::WriteOnly));
    // Begins like a zip archive but is no backup; the restore must refuse it with exit code 1.
    bad.write("PK questo non è un backup");
    bad.close();
    QCOMPARE(app::CommandLineJobs::run(QStringLiteral("restore"), {bad.fileName()}), 1);
    QCOMPARE(app::CommandLineJobs::run(QStringLiteral("restore"), {target}), 0);
    store::DataStore::open(root_->dataRoot(), TestDataRoot::defaultPassword());
    QCOMPARE(clients(store::DataStore::work()).size(), 2);
}

void OfficeTest::aJobAfterARestoreKilledBetweenItsRenamesFindsTheData() {
    main_.reset();
    const QString target = out_->filePath(QStringLiteral("prima.vbk"));
    QCOMPARE(app::CommandLineJobs::run(QStringLiteral("backup"), {target}), 0);
    store::DataStore::work().execute(kDeleteClient, {QStringLiteral("Edil Rossi S.r.l.")});
    store::DataStore::close();
    // Killed after the data in use went aside and before the backup's took their place.
    struct Killed {};
    // The hook is called at each restore step with its name; throwing at in:dbase stops the
    // restore after the data in use moved aside and before the backup's data moved in.
    store::BackupRestore::setStepHook([](const QString& step) {
        if (step == QStringLiteral("in:dbase")) {
            throw Killed{};
        }
        return true;
    });
    QVERIFY_THROWS_EXCEPTION(Killed, app::CommandLineJobs::run(QStringLiteral("restore"), {target}));
    // Cleared so the following jobs run without interruption.
    store::BackupRestore::setStepHook({});
    // The work database is missing, which shows the stop fell between the two renames.
    QVERIFY(!QFileInfo::exists(store::DataStore::workPath(root_->dataRoot())));
    // The next job completes the restore first, then finds the backup's data.
    QCOMPARE(app::CommandLineJobs::run(QStringLiteral("backup"), {out_->filePath(QStringLiteral("dopo.vbk"))}), 0);
    store::DataStore::open(root_->dataRoot(), TestDataRoot::defaultPassword());
    QCOMPARE(clients(store::DataStore::work()).size(), 2);
    // Completing the interrupted restore made no second set-aside folder.
    QCOMPARE(QDir(root_->dataRoot()).entryList({QStringLiteral("Dati prima del ripristino*")}, QDir::Dirs).size(), 1);
}

QTEST_MAIN(OfficeTest)
#include "tst_office.moc"
