// Tabs 6 to 8 of the POS window: the substances added to the POS, the noise and vibration groups
// per job role with their bands and calculators, and what section f) prints of them.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "GridDriver.h"
#include "PdfPages.h"
#include "ScriptedSeams.h"
#include "TestDataRoot.h"
#include "WindowDriver.h"
#include "output/PdfExporter.h"
#include "output/PosCompletenessCheck.h"
#include "output/PosReport.h"
#include "output/ReportDocument.h"
#include "pos/AttachmentsTab.h"
#include "pos/ExposureTable.h"
#include "pos/NoiseCalculatorDialog.h"
#include "pos/NoiseTab.h"
#include "pos/SubstanceDialog.h"
#include "pos/SubstancesTab.h"
#include "pos/VibrationTab.h"
#include "store/DataStore.h"
#include "store/Database.h"
#include "store/NoiseExposure.h"
#include "util/widgets/QueryGrid.h"
#include "util/widgets/RowDeletionMenu.h"

namespace {

const char* const kAddWork = "INSERT INTO generali (Cod_Lavoro, Descrizione, Cod_cli) VALUES (?, 'Scuola', 1)";
const char* const kAddPos = "INSERT INTO POS (pos, azienda, committente) VALUES (?, 'Edil Rossi S.r.l.', 'Comune')";
// `COD_Q` holds the job role as text; the noise and vibration tabs group workers by it.
const char* const kAddWorker = "INSERT INTO POS_DIPENDENTI (ID_POS, CODICE_PERS, COD_Q) VALUES (?, ?, ?)";
const char* const kAddSubstance = "INSERT INTO SOSTANZEPER (SOSTANZA, tipologia, PRODUTTORE) VALUES (?, '', ?)";
// Ordered by id, so `.at(1)` in the tests is the second role row, the crane operator's.
const char* const kNoiseRows = "SELECT MANSIONE, FASCIA FROM POS_ACUSTICA WHERE ID_POS = ? ORDER BY id";
const char* const kVibrationRows = "SELECT count(*) FROM POS_vibrazioni WHERE ID_POS = ?";
const char* const kSubstanceLinks = "SELECT count(*) FROM POS_SOSTANZEPER WHERE ID_POS = ?";

const QString kCarpenter = QStringLiteral("Carpentiere");
// The apostrophe checks that a role name with a quote survives the editor and the stored rows.
const QString kCraneOperator = QStringLiteral("Gruista d'autogrù");

store::Database& db() {
    return store::DataStore::work();
}

}  // namespace

class ExposureTabsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void noiseRowsAreOnePerJobRole();
    void loadingRolesAsksBeforeErasingBands();
    void okWithoutABandLeavesItToAssess();
    void vibrationOffAndOnGivesAFreshList();
    void aSubstanceIsAddedOnce();
    void theCalculatorStoresAndSectionFPrintsTheLevel();

private:
    // Owns the data store for the whole run; `initTestCase` creates it and `cleanupTestCase`
    // resets it.
    std::unique_ptr<TestDataRoot> root_;
    std::unique_ptr<ScriptedPrompts> prompts_;
    std::unique_ptr<QWidget> host_;
    // Owned by `host_` as its Qt parent, so it is deleted in `cleanup`; the tabs built in each
    // test share it as their deletion menu.
    util::RowDeletionMenu* menu_ = nullptr;
    qint64 idpos_ = 0;
    QString code_;
    // Numbers each test's work code, for example ER26.001, so every test starts on its own POS.
    int works_ = 0;
};

void ExposureTabsTest::initTestCase() {
    root_ = std::make_unique<TestDataRoot>();
    root_->openStore();
    // The company name matches the `azienda` that `kAddPos` gives every POS made here.
    db().execute("INSERT INTO ANAAZIENDE (RAG_SOCIALE, Titolare) VALUES ('Edil Rossi S.r.l.', 'Mario Rossi')");
}

void ExposureTabsTest::cleanupTestCase() {
    root_.reset();
}

void ExposureTabsTest::init() {
    prompts_ = std::make_unique<ScriptedPrompts>();
    host_ = std::make_unique<QWidget>();
    menu_ = new util::RowDeletionMenu(host_.get());
    // The counter is padded to three digits with zeros: the second test gets "ER26.002".
    code_ = QStringLiteral("ER26.%1").arg(++works_, 3, 10, QLatin1Char('0'));
    db().execute(kAddWork, {code_});
    db().execute(kAddPos, {code_});
    idpos_ = db().lastInsertId();
    // Two carpenters and a crane operator.
    db().execute(kAddWorker, {idpos_, 1, kCarpenter});
    // Inserted between the two carpenters, so the roles in order of first appearance are
    // carpenter, then crane operator.
    db().execute(kAddWorker, {idpos_, 2, kCraneOperator});
    db().execute(kAddWorker, {idpos_, 3, kCarpenter});
}

void ExposureTabsTest::cleanup() {
    prompts_->verifyAllAsked();
    host_.reset();
    prompts_.reset();
}

void ExposureTabsTest::noiseRowsAreOnePerJobRole() {
    pos::NoiseTab tab(db(), *menu_, host_.get());
    tab.load(idpos_);
    tab.showGroups();
    // Three workers but two distinct roles, so one band row for each role.
    QCOMPARE(tab.bandList()->rowCount(), 2);
    QCOMPARE(tab.bandList()->cellText(1, 0), kCraneOperator);
    // A new role changes nothing until the roles are loaded again.
    db().execute(kAddWorker, {idpos_, 4, QStringLiteral("Muratore")});
    // Showing the groups again does not read the roles again, so the new "Muratore" is not yet
    // listed.
    tab.showGroups();
    QCOMPARE(tab.bandList()->rowCount(), 2);
    QVERIFY(tab.reloadRoles());  // no band set: nothing to ask
    QCOMPARE(tab.bandList()->rowCount(), 3);
}

void ExposureTabsTest::loadingRolesAsksBeforeErasingBands() {
    pos::NoiseTab tab(db(), *menu_, host_.get());
    tab.load(idpos_);
    tab.showGroups();
    // A role with an apostrophe gets its band through the editor.
    doubleClickRow(tab.bandList(), rowWithText(tab.bandList(), 0, kCraneOperator));
    QVERIFY(!tab.bandEditor()->isHidden());
    QCOMPARE(tab.editorRole()->text(), kCraneOperator);
    tab.editorBands().first()->setCurrentIndex(2);
    tab.confirmBands();
    // Row 1 is the crane operator's, and the combo index chosen above is stored as the high band.
    QCOMPARE(db().select(kNoiseRows, {idpos_}).at(1).text(QStringLiteral("FASCIA")), store::exposureband::kHigh);

    // Answering no keeps the existing bands, and `reloadRoles` then returns false.
    prompts_->expectQuestion(false);
    QVERIFY(!tab.reloadRoles());
    QCOMPARE(prompts_->last().text, pos::BandAssessmentTab::kReloadQuestion);
    QCOMPARE(db().select(kNoiseRows, {idpos_}).at(1).text(QStringLiteral("FASCIA")), store::exposureband::kHigh);
    prompts_->expectQuestion(true);
    QVERIFY(tab.reloadRoles());
    // A yes rebuilds the role rows, so the band set earlier is gone.
    QVERIFY(db().select(kNoiseRows, {idpos_}).at(1).isNull(QStringLiteral("FASCIA")));
}

void ExposureTabsTest::okWithoutABandLeavesItToAssess() {
    pos::NoiseTab tab(db(), *menu_, host_.get());
    tab.load(idpos_);
    tab.showGroups();
    tab.editRole(kCarpenter);
    // Confirming with no band chosen still closes the editor and leaves the band empty.
    tab.confirmBands();
    QVERIFY(tab.bandEditor()->isHidden());
    QVERIFY(db().select(kNoiseRows, {idpos_}).first().isNull(QStringLiteral("FASCIA")));
    // The empty band is reported as an incomplete noise assessment by the check that runs before
    // printing.
    QVERIFY(output::PosCompletenessCheck::missing(db(), idpos_, QString())
                .contains(QStringLiteral("Valutazione Rumore Incompleta")));
}

void ExposureTabsTest::vibrationOffAndOnGivesAFreshList() {
    pos::VibrationTab tab(db(), *menu_, host_.get());
    tab.load(idpos_);
    tab.followRows();
    QVERIFY(!tab.switchBox()->isChecked());
    // While the box is unchecked, reloading builds no rows and returns false.
    QVERIFY(!tab.reloadRoles());  // switched off: nothing is built
    QCOMPARE(db().scalar(kVibrationRows, {idpos_}).toInt(), 0);
    // Checking the box builds one row for each of the two roles.
    tab.switchBox()->setChecked(true);
    QCOMPARE(tab.bandList()->rowCount(), 2);
    tab.editRole(kCarpenter);
    tab.editorBands().at(0)->setCurrentIndex(1);
    tab.editorBands().at(1)->setCurrentIndex(0);
    tab.confirmBands();
    tab.assessment().assessor->setText(QStringLiteral("Ing. Rossi"));
    // Unchecking deletes the stored rows and clears the assessor field as well.
    tab.switchBox()->setChecked(false);
    QCOMPARE(db().scalar(kVibrationRows, {idpos_}).toInt(), 0);
    QVERIFY(tab.assessment().assessor->text().isEmpty());
    // Checking again rebuilds the rows without the bands chosen before.
    tab.switchBox()->setChecked(true);
    QCOMPARE(tab.bandList()->rowCount(), 2);
    QVERIFY(tab.bandList()->cellText(0, 1).isEmpty());
}

void ExposureTabsTest::aSubstanceIsAddedOnce() {
    db().execute(kAddSubstance, {QStringLiteral("Disarmante"), QStringLiteral("Mapei")});
    pos::SubstanceDialog dialog(db(), idpos_);
    prompts_->expect(QStringLiteral("warning"));
    // No row has been double-clicked yet, so the add is refused with the "nothing chosen" warning.
    QVERIFY(!dialog.addChosen());
    QCOMPARE(prompts_->last().text, pos::SubstanceDialog::kNothingChosen);
    const int row = rowWithText(dialog.list(), 0, QStringLiteral("Disarmante"));
    doubleClickRow(dialog.list(), row);
    QVERIFY(dialog.addChosen());
    // The same substance is chosen again; the second add is refused as a duplicate, and only one
    // link stays.
    doubleClickRow(dialog.list(), row);
    prompts_->expect(QStringLiteral("warning"));
    QVERIFY(!dialog.addChosen());
    QCOMPARE(prompts_->last().text, pos::SubstanceDialog::kDuplicate);
    QCOMPARE(db().scalar(kSubstanceLinks, {idpos_}).toInt(), 1);

    // Its safety data sheet joins the attachments, and leaves them only with the substance.
    db().execute("UPDATE SOSTANZEPER SET SCHEDA_SICUREZZA = 'SchedeSicurezza/disarmante.pdf'");
    pos::AttachmentsTab attachments(db(), *menu_, host_.get());
    attachments.load(idpos_);
    // The attachment label is built from the substance's name and maker.
    const int sheet = rowWithText(attachments.attachmentsList(), 0,
                                  QStringLiteral("Scheda di dati di sicurezza: Disarmante (Mapei)"));
    QVERIFY(sheet >= 0);
    clickRow(attachments.attachmentsList(), sheet);
    menu_->band()->hide();
    // Deleting the sheet from the attachments only raises a warning, and the row stays.
    prompts_->expect(QStringLiteral("warning"));
    menu_->deleteSelected();
    QVERIFY(rowWithText(attachments.attachmentsList(), 0,
                        QStringLiteral("Scheda di dati di sicurezza: Disarmante (Mapei)")) >= 0);
}

void ExposureTabsTest::theCalculatorStoresAndSectionFPrintsTheLevel() {
    pos::NoiseTab tab(db(), *menu_, host_.get());
    tab.load(idpos_);
    tab.showGroups();
    {
        // Scoped so the dialog is destroyed before the tab reloads what it saved.
        pos::NoiseCalculatorDialog dialog(db(), idpos_, kCraneOperator);
        dialog.table()->addEntry(QStringLiteral("Taglio con smerigliatrice"), {97.6, 6.0, 132.0});
        dialog.table()->addEntry(QStringLiteral("Guida dell'autogrù"), {74.3, 1.5, std::nullopt});
        dialog.table()->addEntry(QStringLiteral("Pausa"), {67.5, 0.5, std::nullopt});
        dialog.recompute();
        // The three activities give band 4, shown as 96,4 dB(A) with a decimal comma.
        QCOMPARE(dialog.result().band, 4);
        QVERIFY(dialog.resultLabel()->text().contains(QStringLiteral("96,4 dB(A)")));
        QVERIFY(dialog.save());
    }
    // Reloaded, because the tab does not see what the dialog stored until then.
    tab.load(idpos_);
    // Row 1 is the crane operator's, and band 4 is shown as the over-limits band.
    QCOMPARE(tab.bandList()->cellText(1, 1), store::exposureband::kOverLimits);
    QCOMPARE(tab.bandList()->cellText(1, 2), QStringLiteral("96,4 dB(A)"));
    // Band 4 with no hearing protector among the role's workers: the print's check says so.
    QVERIFY(output::PosCompletenessCheck::missing(db(), idpos_, QString())
                .contains(QStringLiteral("Otoprotettori per la mansione %1 (fascia 3 o 4)").arg(kCraneOperator)));

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("pos.pdf"));
    const auto report = output::PosReport::forPos(db(), idpos_, output::PosReportOptions{true});
    QVERIFY(output::PdfExporter::write(*report->build(), pdf).ok());
    const QString text = pdfPages(pdf).join(u' ').simplified();
    // `lastIndexOf` skips earlier repeats of the heading, and the section runs to the end of the
    // text.
    const qsizetype from = text.lastIndexOf(QStringLiteral("f) Esito della valutazione del rumore"));
    QVERIFY(from >= 0);
    const QString section = text.mid(from);
    // On failure, the message shows the first 3000 characters of the section.
    QVERIFY2(section.contains(QStringLiteral("Mansione: ") + kCraneOperator), qPrintable(section.left(3000)));
    QVERIFY(section.contains(QStringLiteral("96,4 dB(A)")));
    QVERIFY(section.contains(QStringLiteral("Taglio con smerigliatrice")));
    QVERIFY(section.contains(QStringLiteral("art. 194")));
    // No hearing protectors are recorded for this role, and the print says so in words.
    QVERIFY(section.contains(QStringLiteral("Otoprotettori consegnati ai lavoratori della mansione: nessuno.")));
}

QTEST_MAIN(ExposureTabsTest)
#include "tst_exposuretabs.moc"
