// Handing DPI to a worker (`DPI`): the devices of every worker are offered, a placeholder "XX"
// must be replaced by the deciBel, empty texts and a device the worker already has are refused.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "GridDriver.h"
#include "ScriptedSeams.h"
#include "TestDataRoot.h"
#include "WindowDriver.h"
#include "registries/DpiDateDialog.h"
#include "registries/DpiDialog.h"
#include "store/DataStore.h"
#include "store/Database.h"
#include "store/WorkerDpi.h"
#include "util/widgets/DatePicker.h"
#include "util/widgets/QueryGrid.h"

using registries::DpiDialog;

namespace {

// Inserts one device handed to a worker; only the worker and the three texts are bound and the
// date is fixed in the SQL, so rows seeded by the tests carry 2026-01-10 while rows written
// through the dialog carry the picker's date.
const char* const kHandOut =
    "INSERT INTO PROTEZIONE (codice_pers, DPI, PROTEZIONE, USO, data_dpi) VALUES (?, ?, ?, ?, '2026-01-10')";
// Ordered by ID, so rows.last() is the row the dialog wrote last and rows.first() the oldest
// seeded one.
const char* const kRowsOf = "SELECT DPI, PROTEZIONE, USO, data_dpi FROM PROTEZIONE WHERE codice_pers = ? ORDER BY ID";
// Reads one row's date by its key, so the date dialog can be shown to have changed exactly that
// row.
const char* const kDateOf = "SELECT data_dpi FROM PROTEZIONE WHERE ID = ?";

// Worker keys bound as codice_pers: kRossi is seeded with a helmet in init, while kBianchi starts
// with no device of its own.
constexpr qint64 kRossi = 1;
constexpr qint64 kBianchi = 2;

store::Database& db() {
    return store::DataStore::work();
}

}  // namespace

// Each test runs on a fresh data root that init opens and cleanup removes, so rows written by one
// test never reach the next.
class WorkerDpiTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void addingRefusesOrWrites_data();
    void addingRefusesOrWrites();
    void aPlaceholderIsSelectedForTheDecibel();
    void aDeviceTypedOnceIsOfferedToEverybody();
    void changingADateTouchesOneRow();

private:
    // Shows the dialog active so mouse clicks reach it; the returned pointer closes it at the end
    // of the caller's scope.
    std::unique_ptr<DpiDialog> open(qint64 worker);
    // Sets the three texts directly rather than typing them; the date is left to each caller.
    void fill(DpiDialog& dialog, const QString& device, const QString& protection, const QString& use);

    std::unique_ptr<TestDataRoot> root_;
    std::unique_ptr<ScriptedPrompts> prompts_;
};

void WorkerDpiTest::init() {
    root_ = std::make_unique<TestDataRoot>();
    root_->openStore();
    // The prompts are scripted before any dialog exists, so a warning raised while a dialog is
    // built is already covered by the script.
    prompts_ = std::make_unique<ScriptedPrompts>();
    // The one existing device: it makes "same device, other case" a duplicate for kRossi, while
    // "same device, other worker" is written for kBianchi.
    db().execute(kHandOut, {kRossi, QStringLiteral("Casco"), QStringLiteral("Urti al capo"),
                            QStringLiteral("Sempre in cantiere")});
}

void WorkerDpiTest::cleanup() {
    // Checked before reset, so a scripted warning that never showed fails the test; the store is
    // closed before its data root is removed.
    prompts_->verifyAllAsked();
    prompts_.reset();
    store::DataStore::close();
    root_.reset();
}

std::unique_ptr<DpiDialog> WorkerDpiTest::open(qint64 worker) {
    auto dialog = std::make_unique<DpiDialog>(db(), worker);
    showActive(dialog.get());
    return dialog;
}

void WorkerDpiTest::fill(DpiDialog& dialog, const QString& device, const QString& protection, const QString& use) {
    dialog.deviceField()->setText(device);
    dialog.protectionField()->setText(protection);
    dialog.useField()->setPlainText(use);
}

void WorkerDpiTest::addingRefusesOrWrites_data() {
    QTest::addColumn<qint64>("worker");
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("protection");
    // Holds the exact text the warning must show, taken from the dialog's own constants.
    QTest::addColumn<QString>("refusal");  // empty: written

    const QString use = QStringLiteral("Sempre in cantiere");
    QTest::newRow("new device, apostrophe") << kRossi << QStringLiteral("Scarpe antinfortunistiche S3")
                                            << QStringLiteral("Schiacciamento dell'alluce") << QString();
    // Only the upper-case "XX" counts as the placeholder; "xx" is stored as typed.
    QTest::newRow("lower-case xx is text")
        << kRossi << QStringLiteral("Cuffie") << QStringLiteral("Rumore, SNR xx") << QString();
    QTest::newRow("placeholder") << kRossi << QStringLiteral("Cuffie") << QStringLiteral("Rumore, SNR XX dB")
                                 << DpiDialog::kPlaceholder;
    QTest::newRow("empty device") << kRossi << QString() << QStringLiteral("Urti al capo") << DpiDialog::kEmpty;
    // A single blank is refused with the same message as no text at all.
    QTest::newRow("single blank") << kRossi << QStringLiteral(" ") << QStringLiteral("Urti al capo")
                                  << DpiDialog::kEmpty;
    // Letter case is ignored: "CASCO" and "urti al capo" match the seeded "Casco" and "Urti al
    // capo" of kRossi.
    QTest::newRow("same device, other case")
        << kRossi << QStringLiteral("CASCO") << QStringLiteral("urti al capo") << DpiDialog::kDuplicate;
    QTest::newRow("same device, other worker")
        << kBianchi << QStringLiteral("Casco") << QStringLiteral("Urti al capo") << QString();
}

void WorkerDpiTest::addingRefusesOrWrites() {
    QFETCH(qint64, worker);
    QFETCH(QString, device);
    QFETCH(QString, protection);
    QFETCH(QString, refusal);
    // Counted per worker before the dialog opens, so the checks below expect growth by exactly one
    // row or by none.
    const auto before = db().select(kRowsOf, {worker}).size();
    auto dialog = open(worker);
    // Counts the dialog's added signal: one emission on a write, none on a refusal.
    QSignalSpy added(dialog.get(), &DpiDialog::added);
    fill(*dialog, device, protection, QStringLiteral("Sempre in cantiere"));
    dialog->dateField()->setDate(QDate(2026, 3, 2));  // the date plays no part in the duplicate test
    // A warning is scripted only for the refused rows.
    if (!refusal.isEmpty()) {
        prompts_->expect(QStringLiteral("warning"));
    }
    QTest::mouseClick(dialog->addButton(), Qt::LeftButton);

    const auto rows = db().select(kRowsOf, {worker});
    if (refusal.isEmpty()) {
        QCOMPARE(rows.size(), before + 1);
        QCOMPARE(rows.last().text(QStringLiteral("DPI")), device);
        QCOMPARE(rows.last().text(QStringLiteral("PROTEZIONE")), protection);
        // The picker's 2 March 2026 is stored as "2026-03-02", not as the fixed seeding date.
        QCOMPARE(rows.last().text(QStringLiteral("data_dpi")), QStringLiteral("2026-03-02"));
        QCOMPARE(added.size(), 1);
        // The dialog stays open with its fields, ready for the next device.
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->deviceField()->text(), device);
    } else {
        QCOMPARE(prompts_->last().text, refusal);
        QCOMPARE(rows.size(), before);
        QCOMPARE(added.size(), 0);
    }
}

void WorkerDpiTest::aPlaceholderIsSelectedForTheDecibel() {
    // Seeded for kBianchi, but the dialog is opened for kRossi: the catalogue lists the devices of
    // every worker.
    db().execute(kHandOut, {kBianchi, QStringLiteral("Inserti auricolari"), QStringLiteral("Rumore, SNR XX dB"),
                            QStringLiteral("In presenza di rumore")});
    auto dialog = open(kRossi);
    // Column 0 of the catalogue holds the device name; a negative row means it is not listed.
    const int row = rowWithText(dialog->catalogue(), 0, QStringLiteral("Inserti auricolari"));
    QVERIFY(row >= 0);
    doubleClickRow(dialog->catalogue(), row);
    QCOMPARE(dialog->protectionField()->text(), QStringLiteral("Rumore, SNR XX dB"));
    QCOMPARE(dialog->useField()->toPlainText(), QStringLiteral("In presenza di rumore"));

    // The first add is refused because of "XX"; the placeholder is left selected with the focus in
    // the field, so the insert below replaces it and "Rumore, SNR XX dB" becomes "Rumore, SNR 28
    // dB".
    prompts_->expect(QStringLiteral("warning"));
    QTest::mouseClick(dialog->addButton(), Qt::LeftButton);
    QCOMPARE(dialog->protectionField()->selectedText(), QStringLiteral("XX"));
    QVERIFY(dialog->protectionField()->hasFocus());

    dialog->protectionField()->insert(QStringLiteral("28"));
    // With the placeholder replaced, the add writes; the new row is the last one of kRossi by ID.
    QTest::mouseClick(dialog->addButton(), Qt::LeftButton);
    QCOMPARE(db().select(kRowsOf, {kRossi}).last().text(QStringLiteral("PROTEZIONE")),
             QStringLiteral("Rumore, SNR 28 dB"));
}

void WorkerDpiTest::aDeviceTypedOnceIsOfferedToEverybody() {
    {
        auto dialog = open(kRossi);
        fill(*dialog, QStringLiteral("Imbracatura anticaduta"), QStringLiteral("Cadute dall'alto"),
             QStringLiteral("Lavori in quota"));
        QTest::mouseClick(dialog->addButton(), Qt::LeftButton);
        // The grid of the open dialog offers it at once.
        QVERIFY(rowWithText(dialog->catalogue(), 0, QStringLiteral("Imbracatura anticaduta")) >= 0);
    }
    auto other = open(kBianchi);
    // The catalogue for kBianchi lists the seeded helmet and the harness just written for kRossi,
    // once each.
    QCOMPARE(column(other->catalogue(), 0),
             (QStringList{QStringLiteral("Casco"), QStringLiteral("Imbracatura anticaduta")}));
}

void WorkerDpiTest::changingADateTouchesOneRow() {
    db().execute(kHandOut, {kRossi, QStringLiteral("Guanti"), QStringLiteral("Tagli"), QStringLiteral("Sempre")});
    // The gloves row's own ID; kRossi now has two rows dated 2026-01-10, the helmet first.
    const qint64 gloves = db().lastInsertId();
    // The dialog is given the row's ID and its current date, which it shows in the picker.
    registries::DpiDateDialog dialog(db(), gloves, QDate(2026, 1, 10));
    showActive(&dialog);
    QCOMPARE(dialog.objectName(), QStringLiteral("Dipendenti_data_dpi"));
    QCOMPARE(dialog.dateField()->date(), QDate(2026, 1, 10));
    dialog.dateField()->setDate(QDate(2026, 12, 1));
    QTest::mouseClick(dialog.changeButton(), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const auto rows = db().select(kRowsOf, {kRossi});
    // The helmet row shares the old date and keeps it: only the row with the given ID changes.
    QCOMPARE(rows.first().text(QStringLiteral("data_dpi")), QStringLiteral("2026-01-10"));
    QCOMPARE(db().scalar(kDateOf, {gloves}).toString(), QStringLiteral("2026-12-01"));
}

QTEST_MAIN(WorkerDpiTest)
#include "tst_workerdpi.moc"
