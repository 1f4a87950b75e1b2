/*
 * Drives the application's main window, its works tree and several of its windows through Qt Test,
 * against a fresh data store that init sets up and cleanup tears down for each test. Tests seed
 * companies, works and POS rows with the SQL constants below and build a window. They then either
 * call dispatch with a command key or click widgets. Afterwards they check the database, the
 * scripted prompts, the URLs the scripted desktop recorded, and widget state. The tree-shape tests
 * call WorksTreeBuilder directly and compare a text rendering made by describe. Several tests
 * reset the shared ProgramState singleton first, because its fields outlive any one window.
 */
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCommandLinkButton>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>
#include <QTreeWidget>

#include <QMdiSubWindow>
#include "ScriptedSeams.h"
#include "TestDataRoot.h"
#include "WindowDriver.h"
#include "app/AboutWindow.h"
#include "app/GettingStartedPane.h"
#include "app/HelpWindow.h"
#include "app/MainWindow.h"
#include "app/OsVersionCode.h"
#include "app/ProgressWindow.h"
#include "app/SideBar.h"
#include "app/WorksTreeBuilder.h"
#include "app/WorksTreeWindow.h"
#include "registries/EquipmentWindow.h"
#include "store/DataStore.h"
#include "store/PosDeletion.h"
#include "store/StartupFixups.h"
#include "util/AppPaths.h"
#include "util/ProgramName.h"
#include "util/ProgramState.h"
#include "util/RecordFile.h"
#include "util/UserSettings.h"
#include "util/widgets/BandSet.h"

using app::WorksTreeBuilder;
using Level = WorksTreeBuilder::Level;

namespace {

// Adds a company not marked deleted. Its COD_LAVORI is the two-character prefix that groups work
// codes under it in the tree, as the 01 and ED companies in these tests show.
const char* const kAddCompany = "INSERT INTO ANAAZIENDE (RAG_SOCIALE, COD_LAVORI, eliminato) VALUES (?, ?, 0)";
// Adds a work by code and description. The first two characters of the code pick the company and
// the next two pick the year.
const char* const kAddWork = "INSERT INTO generali (Cod_Lavoro, Descrizione) VALUES (?, ?)";
// Adds a POS for the bound work code, always under company Alfa. Callers read lastInsertId
// straight after, and that value is the POS's IDPOS.
const char* const kAddPos = "INSERT INTO POS (pos, azienda) VALUES (?, 'Alfa')";
// Reads the MANSIONE level of one role. selectOne tests false when no row matches, which the
// fix-up tests use to see whether a role exists at all.
const char* const kRoleLevel = "SELECT MANSIONE FROM QUALIFICA WHERE QUALIFICA = ?";

// Renders a builder node and its subtree as lines of key|text. Each level is indented two more
// spaces, and expanded nodes get a trailing " +", so a whole tree can be compared as a single
// string.
QString describe(const WorksTreeBuilder::Node& node, int depth = 0) {
    QString line =
        QString(depth * 2, u' ') + node.key + u'|' + node.text + (node.expanded ? QStringLiteral(" +") : QString());
    for (const auto& child : node.children) {
        line += u'\n' + describe(child, depth + 1);
    }
    return line;
}

// Builds a tree with a fixed company lookup: 01 gives Alfa, ED gives Edil.Co and any other code
// gives an empty name. The builder then shows the bare code, as with ZZ in treeShapes.
WorksTreeBuilder::Node buildFrom(const QList<WorksTreeBuilder::Work>& works) {
    return WorksTreeBuilder::build(works, [](const QString& code) {
        return code == QStringLiteral("01")   ? QStringLiteral("Alfa")
               : code == QStringLiteral("ED") ? QStringLiteral("Edil.Co")
                                              : QString();
    });
}

}  // namespace

// QTest runs each private slot as a test function, calling init before it and cleanup after it.
// treeShapes_data supplies the rows for treeShapes.
class MainWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void treeShapes_data();
    void treeShapes();
    void treeDecidesNodeKindByLevel();
    void emptyCompanyTableLoadsTheLayoutOnly();
    void loadRunsTheFixupsOnce();
    void deletingAPosLeavesNoRowOfIt();
    void deletingAWorkWithoutPosAndAnsweringNo();
    void printingTheSelectedWork();
    void layoutAndTransparencySurviveARestart();
    void supportMailAndWebOpenTheirAddresses();
    void unknownKeysDoNothing();
    void everyShownCommandHasAHandler();
    void disclaimerComesUntilAccepted();
    void acceptedDisclaimerLeavesNoFrameBehind();
    void progressBandHostsTheBar();
    void aboutOpensOnce();
    void exitNamesThisProgram();
    void transparencyIsOfferedOnlyWhereTheSplashFades();
    void helpPaneFollowsTheOpenWindows();
    void equipmentCommandOpensOneMaximisedWindow();

private:
    // Inserts one company row through the work store using kAddCompany.
    void addCompany(const QString& name, const QString& code);
    // Owns the temporary data root for one test. It is created first in init and released last in
    // cleanup.
    std::unique_ptr<TestDataRoot> root_;
    // Scripted answers to the program's prompts. Tests queue the expected kind or answer before
    // dispatching, then read back what was shown.
    std::unique_ptr<ScriptedPrompts> prompts_;
    // Records the URLs the program asks the desktop to open, in place of opening them.
    std::unique_ptr<ScriptedDesktop> desktop_;
};

// Every test starts from a new data root with the store opened, fresh doubles, and the disclaimer
// already accepted. The two disclaimer tests remove that setting themselves to make the disclaimer
// appear.
void MainWindowTest::init() {
    root_ = std::make_unique<TestDataRoot>();
    root_->openStore();
    prompts_ = std::make_unique<ScriptedPrompts>();
    desktop_ = std::make_unique<ScriptedDesktop>();
    util::RecordFile::writeSetting(util::AppPaths::settingFile(QStringLiteral("accetta.ini")),
                                   QStringLiteral("Accettato"));
}

// Releases in the reverse order of creation in init, so the data root goes last.
void MainWindowTest::cleanup() {
    desktop_.reset();
    prompts_.reset();
    root_.reset();
}

void MainWindowTest::addCompany(const QString& name, const QString& code) {
    store::DataStore::work().execute(kAddCompany, {name, code});
}

// Each row gives works as code|description entries and the expected rendering. The year comes from
// digits three and four of the code: 08 and 26 read as 2008 and 2026, and 70 as 2070, while 71 and
// 99 read as 1971 and 1999. Years and companies follow the order in which the sorted codes reach
// them. Only the last year is expanded, together with its companies.
void MainWindowTest::treeShapes_data() {
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QString>("tree");
    // One work gives year 2008, company Alfa from code 01, and the work shown as code -
    // description.
    QTest::newRow("one work") << QStringList{QStringLiteral("0108.001|Scuola")}
                              << QStringLiteral(
                                     "Principale|Anni +\n  Anni1|Anno 2008 +\n    Aziende1|Alfa +\n"
                                     "      Lavori1|0108.001 - Scuola");
    // A blank or whitespace-only description leaves the bare code with no dash. 0108 sorts first,
    // so 2008 is Anni1 and the later 1999 group is the open one.
    QTest::newRow("99 after 08, the later one open")
        << QStringList{QStringLiteral("0199.001| "), QStringLiteral("0108.001|")}
        << QStringLiteral(
               "Principale|Anni +\n  Anni1|Anno 2008\n    Aziende1|Alfa\n      Lavori1|0108.001\n"
               "  Anni2|Anno 1999 +\n    Aziende2|Alfa +\n      Lavori2|0199.001");
    // Marks where two-digit years switch century: 70 goes to 2070 and 71 to 1971.
    QTest::newRow("70 and 71") << QStringList{QStringLiteral("0170.001|a"), QStringLiteral("0171.001|b")}
                               << QStringLiteral(
                                      "Principale|Anni +\n  Anni1|Anno 2070\n    Aziende1|Alfa\n"
                                      "      Lavori1|0170.001 - a\n  Anni2|Anno 1971 +\n    Aziende2|Alfa +\n"
                                      "      Lavori2|0171.001 - b");
    // ZZ has no name in the lookup, so that company shows as ZZ. Node numbers such as Lavori1 to
    // Lavori3 run across the whole tree, not per company.
    QTest::newRow("two companies, unknown code shown as itself")
        << QStringList{QStringLiteral("0126.002|y"), QStringLiteral("ZZ26.001|x"), QStringLiteral("0126.001|z")}
        << QStringLiteral(
               "Principale|Anni +\n  Anni1|Anno 2026 +\n    Aziende1|Alfa +\n      Lavori1|0126.001 - z\n"
               "      Lavori2|0126.002 - y\n    Aziende2|ZZ +\n      Lavori3|ZZ26.001 - x");
}

// Splits each entry at its first pipe into code and description, sorts first to match the
// database's read order, and compares the rendering. An empty list must give a root with no key.
void MainWindowTest::treeShapes() {
    QFETCH(QStringList, codes);
    QFETCH(QString, tree);
    codes.sort();  // the database reads works in code order
    QList<WorksTreeBuilder::Work> works;
    for (const QString& entry : codes) {
        // section(u'|', 1) takes everything after the first pipe, so "0108.001|" gives an empty
        // description.
        works.append({entry.section(u'|', 0, 0), entry.section(u'|', 1)});
    }
    QCOMPARE(describe(buildFrom(works)), tree);
    // With no works, the builder returns a node whose key is empty.
    QVERIFY(buildFrom({}).key.isEmpty());
}

// Checks that a node's kind comes from its depth in the tree, not from its text. Edil.Co has a dot
// as its fifth character, like a work code, yet it is styled, opened and given menus as a company.
void MainWindowTest::treeDecidesNodeKindByLevel() {
    addCompany(QStringLiteral("Edil.Co"), QStringLiteral("ED"));
    store::DataStore::work().execute(kAddWork, {QStringLiteral("ED26.001"), QStringLiteral("Capannone")});
    app::WorksTreeWindow window;
    window.rebuild();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Goes from the root to the year, then to the first company under it.
    QTreeWidgetItem* company = window.tree()->topLevelItem(0)->child(0)->child(0);
    QCOMPARE(company->text(0), QStringLiteral("Edil.Co"));
    QCOMPARE(app::WorksTreeWindow::levelOf(company), Level::Company);
    QCOMPARE(company->foreground(0).color(), QColor(114, 99, 168));
    QVERIFY(company->font(0).bold());

    // The spies are attached before any click, so every emission from here on is counted.
    QSignalSpy opened(&window, &app::WorksTreeWindow::openWorkRequested);
    QSignalSpy companyMenu(&window, &app::WorksTreeWindow::companyMenuRequested);
    QSignalSpy workMenu(&window, &app::WorksTreeWindow::workMenuRequested);
    QTreeWidget* tree = window.tree();
    const QPoint companyAt = tree->visualItemRect(company).center();
    // A single click selects the item first, so the double click and the right-button release
    // below act on it.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, companyAt);
    QCOMPARE(window.selectedText(), QStringLiteral("Edil.Co"));
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, companyAt);
    QCOMPARE(opened.size(), 0);  // a company, though its fifth character is "."
    // The test raises the context menu with a right-button release. The company signal carries the
    // node's displayed text.
    QTest::mouseRelease(tree->viewport(), Qt::RightButton, {}, companyAt);
    QCOMPARE(companyMenu.size(), 1);
    QCOMPARE(companyMenu.first().first().toString(), QStringLiteral("Edil.Co"));

    company->setExpanded(true);  // the double click folded it
    // The work is reached through the company, which had to be expanded again so that the work's
    // row can be clicked.
    QTreeWidgetItem* work = company->child(0);
    const QPoint workAt = tree->visualItemRect(work).center();
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, workAt);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, workAt);
    QCOMPARE(opened.size(), 1);
    // The open request carries the bare work code, not the "code - description" text shown in the
    // tree.
    QCOMPARE(opened.first().first().toString(), QStringLiteral("ED26.001"));
    QTest::mouseRelease(tree->viewport(), Qt::RightButton, {}, workAt);
    QCOMPARE(workMenu.size(), 1);

    // The root and the years have no menu.
    tree->setCurrentItem(tree->topLevelItem(0)->child(0));
    // The year is made current, but the release lands on the root's row. Neither the root nor the
    // year adds to the menu counts, so they stay at one each.
    QTest::mouseRelease(tree->viewport(), Qt::RightButton, {}, tree->visualItemRect(tree->topLevelItem(0)).center());
    QCOMPARE(workMenu.size() + companyMenu.size(), 2);
}

// No company is added here, so the window loads only its layout, builds no works tree and skips
// the start-up fix-ups. The removed Asfaltista role is the witness: it stays absent, although the
// fix-ups add missing roles back, as the count in loadRunsTheFixupsOnce shows.
void MainWindowTest::emptyCompanyTableLoadsTheLayoutOnly() {
    store::Database& db = store::DataStore::work();
    db.execute("DELETE FROM QUALIFICA WHERE QUALIFICA = 'Asfaltista'");
    app::MainWindow window(false);
    QVERIFY(window.loadedLayoutOnly());
    // The title is set even on the layout-only path.
    QCOMPARE(window.windowTitle(), QStringLiteral("Vellaro V2"));
    QVERIFY(!window.worksTree());
    QVERIFY(!db.selectOne(kRoleLevel, {QStringLiteral("Asfaltista")}));  // no fix-ups ran
}

// Seeds data the fix-ups change: two companies, one of them named aaa, three roles moved to other
// levels and two roles removed. It then checks what one window start leaves behind.
void MainWindowTest::loadRunsTheFixupsOnce() {
    store::Database& db = store::DataStore::work();
    addCompany(QStringLiteral("aaa"), QStringLiteral("ZZ"));
    addCompany(QStringLiteral("Alfa"), QStringLiteral("01"));
    db.execute("UPDATE QUALIFICA SET MANSIONE = 'Liv2' WHERE QUALIFICA IN ('Dirigente', 'Autista')");
    db.execute("UPDATE QUALIFICA SET MANSIONE = 'Liv3' WHERE QUALIFICA = 'Preposto B - Capocantiere'");
    db.execute("DELETE FROM QUALIFICA WHERE QUALIFICA IN ('Asfaltista', 'Palista')");
    // Counted after the deletions, so the expected growth of eight is measured from this reduced
    // count.
    const qint64 roles = db.scalar("SELECT count(*) FROM QUALIFICA").toLongLong();
    {
        // Scoped so that the window is destroyed before the database checks.
        app::MainWindow window(false);
        QVERIFY(!window.loadedLayoutOnly());
        QVERIFY(window.worksTree());
    }
    // After the start, Dirigente is at Liv1, Autista at Liv3 and Preposto B - Capocantiere at
    // Liv2, whatever levels the seeding gave them.
    QCOMPARE(db.selectOne(kRoleLevel, {QStringLiteral("Dirigente")})->text(QStringLiteral("MANSIONE")),
             QStringLiteral("Liv1"));
    QCOMPARE(db.selectOne(kRoleLevel, {QStringLiteral("Autista")})->text(QStringLiteral("MANSIONE")),
             QStringLiteral("Liv3"));
    QCOMPARE(db.selectOne(kRoleLevel, {QStringLiteral("Preposto B - Capocantiere")})->text(QStringLiteral("MANSIONE")),
             QStringLiteral("Liv2"));
    QCOMPARE(db.scalar("SELECT count(*) FROM QUALIFICA").toLongLong(), roles + 8);
    // The start removes the company named aaa.
    QCOMPARE(db.scalar("SELECT count(*) FROM ANAAZIENDE WHERE RAG_SOCIALE = 'aaa'").toInt(), 0);

    // A second start changes nothing more.
    db.execute("UPDATE QUALIFICA SET MANSIONE = 'Liv1' WHERE QUALIFICA = 'Autista'");
    // Autista was set back to Liv1 just before this. Running the fix-ups again must neither
    // restore Liv3 nor add rows, so they apply only once per store.
    store::StartupFixups::run(db);
    QCOMPARE(db.scalar("SELECT count(*) FROM QUALIFICA").toLongLong(), roles + 8);
    QCOMPARE(db.selectOne(kRoleLevel, {QStringLiteral("Autista")})->text(QStringLiteral("MANSIONE")),
             QStringLiteral("Liv1"));
}

// Two works each get a POS. Each POS gets one row in each of the 21 per-POS tables, and the first
// POS also gets a row in POS_ATTREZZATURE, which keys on IDPOS rather than ID_POS. Deleting the
// first work with a yes answer must remove every row of its POS, the POS itself and the work. The
// second POS must keep all of its rows.
void MainWindowTest::deletingAPosLeavesNoRowOfIt() {
    store::Database& db = store::DataStore::work();
    addCompany(QStringLiteral("Alfa"), QStringLiteral("01"));
    db.execute(kAddWork, {QStringLiteral("0126.001"), QStringLiteral("Scuola")});
    db.execute(kAddWork, {QStringLiteral("0126.002"), QStringLiteral("Palestra")});
    db.execute(kAddPos, {QStringLiteral("0126.001")});
    // Read at once, because the next insert moves lastInsertId on.
    const qint64 id = db.lastInsertId();
    db.execute(kAddPos, {QStringLiteral("0126.002")});
    const qint64 other = db.lastInsertId();
    const QStringList byIdPos{QStringLiteral("POS_ACUSTICA"),         QStringLiteral("POS_ADDETTI"),
                              QStringLiteral("POS_ALLEGATI"),         QStringLiteral("POS_ATTIVITA"),
                              QStringLiteral("POS_AUTONOMI"),         QStringLiteral("POS_DIPENDENTI"),
                              QStringLiteral("pos_operazioni"),       QStringLiteral("POS_SOSTANZEPER"),
                              QStringLiteral("POS_ATTIVITA_RISCHIO"), QStringLiteral("POS_ATTIVITA_CANTIERE"),
                              QStringLiteral("POS_PROCEDURE"),        QStringLiteral("POS_SCHEDE_LAVORAZIONI"),
                              QStringLiteral("POS_SCHEDE"),           QStringLiteral("POS_vibrazioni"),
                              QStringLiteral("POS_SOSTANZEPER_FASI"), QStringLiteral("POS_ACUSTICA_VOCI"),
                              QStringLiteral("POS_VIBRAZIONI_VOCI"),  QStringLiteral("POS_CANTIERE"),
                              QStringLiteral("POS_NUMERI_EMERGENZA"), QStringLiteral("POS_COMPITI_CANTIERE"),
                              QStringLiteral("POS_PLANIMETRIA")};
    // The test writes one row per table for both POS; table names come from this fixed list.
    for (const QString& table : byIdPos) {
        // The table name is spliced into the SQL because a table name cannot be a bound parameter;
        // the id itself is bound.
        const QByteArray sql = "INSERT INTO " + table.toLatin1() + " (ID_POS) VALUES (?)";
        db.execute(sql.constData(), {id});
        db.execute(sql.constData(), {other});
    }
    db.execute("INSERT INTO POS_ATTREZZATURE (IDPOS) VALUES (?)", {id});

    app::MainWindow window(false);
    // Goes from the root to year 2026, company Alfa and its first work. Codes are read sorted, so
    // 0126.001 comes before 0126.002.
    window.worksTree()->tree()->setCurrentItem(
        window.worksTree()->tree()->topLevelItem(0)->child(0)->child(0)->child(0));
    QCOMPARE(window.selectedNodeText(), QStringLiteral("0126.001 - Scuola"));
    // The deletion asks a question and the scripted answer is yes. Its text must open with the
    // warning that the POS data go too.
    prompts_->expectQuestion(true);
    window.dispatch(QStringLiteral("elimina"));
    QVERIFY(prompts_->last().text.startsWith(
        QStringLiteral("Eliminando il Pos verranno eliminati anche tutti i dati inseriti!")));

    for (const QString& table : byIdPos) {
        const QByteArray sql = "SELECT count(*) FROM " + table.toLatin1() + " WHERE ID_POS = ?";
        QCOMPARE(db.scalar(sql.constData(), {id}).toInt(), 0);
        // The other POS must still have its one row per table, so the deletion touched only id.
        QCOMPARE(db.scalar(sql.constData(), {other}).toInt(), 1);
    }
    QCOMPARE(db.scalar("SELECT count(*) FROM POS_ATTREZZATURE WHERE IDPOS = ?", {id}).toInt(), 0);
    QCOMPARE(db.scalar("SELECT count(*) FROM POS WHERE IDPOS = ?", {id}).toInt(), 0);
    QCOMPARE(db.scalar("SELECT count(*) FROM generali WHERE Cod_Lavoro = '0126.001'").toInt(), 0);
    // The tree was rebuilt without the work.
    QTreeWidgetItem* company = window.worksTree()->tree()->topLevelItem(0)->child(0)->child(0);
    // After the rebuild, only the surviving work is left under the company.
    QCOMPARE(company->childCount(), 1);
    QCOMPARE(company->child(0)->text(0), QStringLiteral("0126.002 - Palestra"));
}

// A work without a POS is deleted only after a yes. The first answer, no, leaves the generali row.
// The second, yes, removes it, and with no works left the tree has no top-level item at all.
void MainWindowTest::deletingAWorkWithoutPosAndAnsweringNo() {
    store::Database& db = store::DataStore::work();
    addCompany(QStringLiteral("Alfa"), QStringLiteral("01"));
    db.execute(kAddWork, {QStringLiteral("0126.001"), QStringLiteral("Senza POS")});
    app::MainWindow window(false);
    QTreeWidget* tree = window.worksTree()->tree();
    tree->setCurrentItem(tree->topLevelItem(0)->child(0)->child(0)->child(0));

    prompts_->expectQuestion(false);
    window.dispatch(QStringLiteral("elimina"));
    QCOMPARE(db.scalar("SELECT count(*) FROM generali").toInt(), 1);

    tree = window.worksTree()->tree();
    tree->setCurrentItem(tree->topLevelItem(0)->child(0)->child(0)->child(0));
    prompts_->expectQuestion(true);
    window.dispatch(QStringLiteral("elimina"));
    QCOMPARE(db.scalar("SELECT count(*) FROM generali").toInt(), 0);
    QCOMPARE(window.worksTree()->tree()->topLevelItemCount(), 0);
    // Both queued answers must have been used, so each dispatch did ask.
    QVERIFY(prompts_->allAnswered());
}

// Prints through the choice dialog, with ScriptedMail standing in for the mail client. The POS of
// the selected work goes out as one attachment named after the work code. A work with no POS is
// refused with a warning before any dialog appears.
void MainWindowTest::printingTheSelectedWork() {
    ScriptedMail mail;
    store::Database& db = store::DataStore::work();
    addCompany(QStringLiteral("Alfa"), QStringLiteral("01"));
    db.execute(kAddWork, {QStringLiteral("0126.001"), QStringLiteral("Scuola")});
    db.execute(kAddWork, {QStringLiteral("0126.002"), QStringLiteral("Senza POS")});
    db.execute(kAddPos, {QStringLiteral("0126.001")});
    const qint64 id = db.lastInsertId();
    app::MainWindow window(false);
    QTreeWidgetItem* company = window.worksTree()->tree()->topLevelItem(0)->child(0)->child(0);

    // The POS alone, by e-mail; the work code names the file.
    window.worksTree()->tree()->setCurrentItem(company->child(0));
    // Runs on the next modal dialog. The allegaSchede widget must be hidden for a lone POS, and
    // modoMail is picked before accepting.
    whenModal([](QDialog* dialog) {
        QVERIFY(!dialog->findChild<QWidget*>(QStringLiteral("allegaSchede"))->isVisible());
        dialog->findChild<QRadioButton*>(QStringLiteral("modoMail"))->setChecked(true);
        dialog->accept();
    });
    prompts_->expectQuestion(true);  // the POS lacks its mandatory data
    window.dispatch(QStringLiteral("stampal2"));
    // Printing stores the selected work's POS id in the shared program state.
    QCOMPARE(util::ProgramState::instance().currentPosId, id);
    QCOMPARE(mail.messages.size(), 1);
    QCOMPARE(mail.messages.first().subject, QStringLiteral("POS"));
    QCOMPARE(QFileInfo(mail.messages.first().attachments.first()).fileName(), QStringLiteral("0126.001 - POS.PDF"));
    // The attachment path no longer exists on disk once the message has been handed over.
    QVERIFY(!QFile::exists(mail.messages.first().attachments.first()));

    // A work without a POS: said at once, nothing asked.
    window.worksTree()->tree()->setCurrentItem(company->child(1));
    bool looked = false;
    bool asked = false;
    // looked proves the handler ran at all. asked stays false only if it ran with a null dialog,
    // meaning no modal dialog came.
    whenModal(
        [&looked, &asked](QDialog* dialog) {
            looked = true;
            asked = dialog != nullptr;
        },
        5);
    // The refusal comes as a warning prompt whose text names the work code.
    prompts_->expect(QStringLiteral("warning"));
    window.dispatch(QStringLiteral("stampal3"));
    QCOMPARE(prompts_->last().text, QStringLiteral("Attenzione! Il lavoro 0126.002 non ha un POS da stampare."));
    QTRY_VERIFY(looked);
    QVERIFY(!asked);
    // No second message was sent.
    QCOMPARE(mail.messages.size(), 1);
}

// Hides the top button band and toggles the fade setting three times, then checks that a second
// window restores both. The setting starts at 0, so the toggles go 0 to 1, 1 to 0 and 0 to 1. The
// new window reads 1 and shows the command checked.
void MainWindowTest::layoutAndTransparencySurviveARestart() {
    addCompany(QStringLiteral("Alfa"), QStringLiteral("01"));
    const QString setting = util::AppPaths::settingFile(QStringLiteral("trasparenza"));
    util::RecordFile::writeSetting(setting, QStringLiteral("0"));
    {
        app::MainWindow window(false);
        window.show();
        QVERIFY(window.bands()->isBandVisible(QStringLiteral("menupulsanti")));
        QVERIFY(window.bands()->isChecked(QStringLiteral("barraalto")));
        // The barraalto command toggles the menupulsanti band and its own check mark together.
        window.dispatch(QStringLiteral("barraalto"));
        QVERIFY(!window.bands()->isBandVisible(QStringLiteral("menupulsanti")));
        QVERIFY(!window.bands()->isChecked(QStringLiteral("barraalto")));
        window.dispatch(QStringLiteral("trasparenza"));
        QCOMPARE(util::RecordFile::readSetting(setting).text, QStringLiteral("1"));
        // The raw file is also read, to pin its on-disk form and not only what readSetting
        // returns.
        QFile written(setting);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.read(4), QByteArrayLiteral("\x01\x00"
                                                    "1\x00"));  // its length, then the text
        written.close();
        window.dispatch(QStringLiteral("trasparenza"));
        QCOMPARE(util::RecordFile::readSetting(setting).text, QStringLiteral("0"));
        window.dispatch(QStringLiteral("trasparenza"));
        window.close();
    }
    // The layout file exists once the first window has been closed and destroyed, and the second
    // window takes its band state from it.
    QVERIFY(QFile::exists(util::AppPaths::settingFile(QStringLiteral("layout"))));
    app::MainWindow again(false);
    again.show();
    QVERIFY(!again.bands()->isBandVisible(QStringLiteral("menupulsanti")));
    QVERIFY(!again.bands()->isChecked(QStringLiteral("barraalto")));
    QVERIFY(again.bands()->isChecked(QStringLiteral("trasparenza")));
    QCOMPARE(util::RecordFile::readSetting(setting).text, QStringLiteral("1"));
    QVERIFY(!again.bands()->isBandVisible(QStringLiteral("barralat")));
}

// Both support commands need addresses from the user settings. With none set, they show an
// information prompt that mentions Impostazioni and open nothing. Once addresses are saved, mail54
// opens a mailto URL with an encoded subject and body, and web opens the https site.
void MainWindowTest::supportMailAndWebOpenTheirAddresses() {
    addCompany(QStringLiteral("Alfa"), QStringLiteral("01"));
    app::MainWindow window(false);
    // None set (the shipped settings name none): the commands say so and open nothing.
    prompts_->expect(QStringLiteral("information"));
    window.dispatch(QStringLiteral("mailqmt"));
    QVERIFY(prompts_->last().text.contains(QStringLiteral("Impostazioni")));
    prompts_->expect(QStringLiteral("information"));
    window.dispatch(QStringLiteral("web"));
    QVERIFY(desktop_->openedUrls.isEmpty());

    // Saved while the window is still open; the next dispatches show the window picks up the new
    // values.
    util::UserSettings settings = util::UserSettings::load();
    settings.supportMail = QStringLiteral("aiuto@esempio.it");
    settings.webSite = QStringLiteral("https://www.esempio.it/");
    QVERIFY(settings.save(nullptr));
    window.dispatch(QStringLiteral("mail54"));
    window.dispatch(QStringLiteral("web"));
    QCOMPARE(desktop_->openedUrls.size(), 2);
    const QUrl mail = desktop_->openedUrls.first();
    QCOMPARE(mail.scheme(), QStringLiteral("mailto"));
    // Checked on the encoded form, where spaces become %20 and the colon becomes %3A.
    QVERIFY(mail.toEncoded().startsWith("mailto:aiuto@esempio.it?"));
    QVERIFY(mail.toEncoded().contains("subject=Vellaro%20V2%20-%20ASSISTENZA%20NORMATIVA%3A%20"));
    QVERIFY(mail.toEncoded().contains("body=INSERIRE%20QUI%20LE%20DOMANDE%20RELATIVE%20ALLA%20NORMATIVA"));
    QCOMPARE(desktop_->openedUrls.last().scheme(), QStringLiteral("https"));
}

// The price-list keys dispatch without any prompt or URL, and their tools exist but stay hidden.
// No visible menu is titled Listino. The side-bar toggle and the albero command are checked as
// well.
void MainWindowTest::unknownKeysDoNothing() {
    addCompany(QStringLiteral("Alfa"), QStringLiteral("01"));
    app::MainWindow window(false);
    for (const char* key : {"listini", "listino", "importa", "gestListini", "nuovo"}) {
        window.dispatch(QLatin1String(key));
    }
    QVERIFY(prompts_->seen().isEmpty());
    QVERIFY(desktop_->openedUrls.isEmpty());
    // The price lists' commands, not built yet, are not shown anywhere.
    for (const char* key : {"listini", "listino", "nuovo"}) {
        QVERIFY(!window.bands()->tools(QLatin1String(key)).isEmpty());
        for (const QAction* tool : window.bands()->tools(QLatin1String(key))) {
            QVERIFY2(!tool->isVisible(), key);
        }
    }
    for (const QAction* menu : window.menuBar()->actions()) {
        // Mnemonic ampersands are stripped before titles are compared.
        QVERIFY(!menu->isVisible() || menu->text().remove(u'&') != QStringLiteral("Listino"));
    }
    // "Barra Laterale" hides and shows the side bar, with its check mark; the works tree's
    // command shows it again.
    window.show();
    QVERIFY(window.sideBar()->isVisible());
    window.dispatch(QStringLiteral("barralato"));
    QVERIFY(!window.sideBar()->isVisible());
    QVERIFY(!window.bands()->isChecked(QStringLiteral("barralato")));
    window.dispatch(QStringLiteral("barralato"));
    QVERIFY(window.sideBar()->isVisible());
    QVERIFY(window.bands()->isChecked(QStringLiteral("barralato")));
    // The third toggle hides the bar again, so albero showing it is a real change and not the
    // previous state.
    window.dispatch(QStringLiteral("barralato"));
    window.dispatch(QStringLiteral("albero"));
    QVERIFY(window.sideBar()->isVisible());
    // Every shipped tool is reachable by its key.
    for (const char* key : {"azienda", "clienti", "pos", "elimina", "stampal", "apriana", "esci", "about"}) {
        QVERIFY2(!window.bands()->tools(QLatin1String(key)).isEmpty(), key);
    }
}

// Gathers the key of every named leaf action from the menu bar and from each band's pop-up menu
// and tool bar. It adds the keys of the getting-started links and requires MainWindow::hasCommand
// to accept all of them.
void MainWindowTest::everyShownCommandHasAHandler() {
    addCompany(QStringLiteral("Alfa"), QStringLiteral("01"));
    app::MainWindow window(false);
    // The tools of the menu bar, tool bars, side menu and pop-ups (the works tree's too) ...
    QList<QWidget*> holders{window.menuBar()};
    for (const QString& band : window.bands()->bandNames()) {
        if (QMenu* menu = window.bands()->popupMenu(band)) {
            holders << menu;
        }
        if (QToolBar* bar = window.bands()->toolBar(band)) {
            holders << bar;
        }
    }
    QStringList keys;
    for (QWidget* holder : std::as_const(holders)) {
        for (QAction* tool : holder->actions()) {
            // Entries that open a submenu are skipped; only named leaf actions carry command keys.
            if (!tool->menu() && !tool->objectName().isEmpty()) {
                keys << tool->objectName();
            }
        }
    }
    QVERIFY(keys.contains(QStringLiteral("apriana")) && keys.contains(QStringLiteral("barraalto")));
    // ... and the links of the guide "Per iniziare".
    app::GettingStartedPane guide;
    for (const QCommandLinkButton* link : guide.findChildren<QCommandLinkButton*>()) {
        // A link named inizia_ plus a suffix maps to the text after the seven-character prefix, so
        // inizia_pos would give pos. Any other link stands for the demo key.
        keys << (link->objectName().startsWith(QStringLiteral("inizia_")) ? link->objectName().mid(7)
                                                                          : app::GettingStartedPane::kDemoKey);
    }
    QVERIFY(keys.contains(app::GettingStartedPane::kTreeKey));
    QStringList missing;
    for (const QString& key : std::as_const(keys)) {
        if (!app::MainWindow::hasCommand(key)) {
            missing << key;
        }
    }
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("without a command: ") + missing.join(u' ')));
    // A key without a command is a fault of the bands: it is logged, and nothing runs.
    QTest::ignoreMessage(QtWarningMsg, "MainWindow: no command has the key \"nessuno\"");
    window.dispatch(QStringLiteral("nessuno"));
    QVERIFY(prompts_->seen().isEmpty());
}

// The disclaimer sub-window, Form3, appears on start while the acceptance file is missing, and
// does not appear once the file holds Accettato.
void MainWindowTest::disclaimerComesUntilAccepted() {
    addCompany(QStringLiteral("Alfa"), QStringLiteral("01"));
    const auto disclaimers = [](const app::MainWindow& window) {
        int count = 0;
        for (QMdiSubWindow* sub : window.mdiArea()->subWindowList()) {
            count += sub->widget()->objectName() == QStringLiteral("Form3") && !sub->isHidden() ? 1 : 0;
        }
        return count;
    };
    // Removing the file that init wrote brings the disclaimer back for the first window.
    QFile::remove(util::AppPaths::settingFile(QStringLiteral("accetta.ini")));
    {
        // Scoped so that the first window is gone before the acceptance is written.
        app::MainWindow window(false);
        QCOMPARE(disclaimers(window), 1);
    }
    util::RecordFile::writeSetting(util::AppPaths::settingFile(QStringLiteral("accetta.ini")),
                                   QStringLiteral("Accettato"));
    app::MainWindow window(false);
    QCOMPARE(disclaimers(window), 0);
}

// Ticking Check1 and then pressing Command1 accepts the disclaimer. The sub-window must disappear
// entirely, and the acceptance file must be written again.
void MainWindowTest::acceptedDisclaimerLeavesNoFrameBehind() {
    addCompany(QStringLiteral("Alfa"), QStringLiteral("01"));
    QFile::remove(util::AppPaths::settingFile(QStringLiteral("accetta.ini")));
    app::MainWindow window(false);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // At start, the disclaimer is the only MDI sub-window.
    QCOMPARE(window.mdiArea()->subWindowList().size(), 1);
    QWidget* disclaimer = window.mdiArea()->subWindowList().first()->widget();
    QTest::mouseClick(child<QCheckBox>(disclaimer, QStringLiteral("Check1")), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(disclaimer, QStringLiteral("Command1")), Qt::LeftButton);
    // The disclaimer's child window goes with it: no empty rectangle stays in the frame.
    QTRY_VERIFY(window.mdiArea()->subWindowList().isEmpty());
    QVERIFY(QFile::exists(util::AppPaths::settingFile(QStringLiteral("accetta.ini"))));
}

// The barra band hosts the progress window while something loads. start embeds the window as a
// child that fits inside the band, with the bar the same size as the window. step moves the bar,
// and finish hides the band.
void MainWindowTest::progressBandHostsTheBar() {
    addCompany(QStringLiteral("Alfa"), QStringLiteral("01"));
    app::MainWindow window(false);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* band = child(&window, QStringLiteral("barra"));
    QCOMPARE(band->windowTitle(), QStringLiteral("Caricamento in corso. Siete Pregati di Attendere."));
    app::ProgressWindow* progress = window.progressWindow();
    QCOMPARE(progress->objectName(), QStringLiteral("attendere"));
    // Before any load, the progress window holds the value 1.
    QCOMPARE(progress->value(), 1);

    // While a window loads, the band shows the progress window inside it, and with it the bar.
    util::loadingProgress::start();
    QVERIFY(QTest::qWaitForWindowExposed(band));
    // While embedded, the progress window is not a top-level window.
    QVERIFY(!progress->isWindow());
    QCOMPARE(progress->parentWidget(), band);
    QVERIFY(progress->isVisible());
    QVERIFY(band->rect().contains(progress->geometry()));
    auto* bar = child<QProgressBar>(progress, QStringLiteral("ProgressBar1"));
    QVERIFY(bar->isVisible());
    QCOMPARE(bar->size(), progress->size());
    util::loadingProgress::step(1, 2);
    QCOMPARE(bar->value(), 55);
    util::loadingProgress::finish();
    QVERIFY(!band->isVisible());
}

// The about command opens one AboutWindow as a child of the main window and reuses it while it is
// open. The QPointer turns null once the closed window is deleted, and the next command opens a
// new one.
void MainWindowTest::aboutOpensOnce() {
    addCompany(QStringLiteral("Alfa"), QStringLiteral("01"));
    app::MainWindow window(false);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const auto abouts = [&window] { return window.findChildren<app::AboutWindow*>(); };
    window.dispatch(QStringLiteral("about"));
    QCOMPARE(abouts().size(), 1);
    QPointer<app::AboutWindow> about = abouts().first();
    QVERIFY(QTest::qWaitForWindowExposed(about));
    QCOMPARE(about->windowTitle(), QStringLiteral("Vellaro V2"));

    // A second "about" brings the open window to the front instead of opening another.
    window.activateWindow();
    window.dispatch(QStringLiteral("about"));
    QCOMPARE(abouts().size(), 1);
    QCOMPARE(abouts().first(), about.data());
    QVERIFY(about->isVisible());

    // Closed, it goes away; the next "about" opens it again.
    about->close();
    QTRY_VERIFY(!about);
    window.dispatch(QStringLiteral("about"));
    QCOMPARE(abouts().size(), 1);
    // Closed at the end so that no about window outlives the test.
    abouts().first()->close();
}

// The window title and the exit tool's text both carry the program title; & mnemonics are stripped
// before comparing.
void MainWindowTest::exitNamesThisProgram() {
    addCompany(QStringLiteral("Alfa"), QStringLiteral("01"));
    app::MainWindow window(false);
    QCOMPARE(window.windowTitle(), util::programTitle());
    QCOMPARE(window.bands()->tools(QStringLiteral("esci")).first()->text().remove(u'&'),
             QStringLiteral("Esci da Vellaro V2"));
}

// Asserts that this system cannot fade the splash, then that every trasparenza tool is hidden. The
// command still runs by key, as layoutAndTransparencySurviveARestart relies on.
void MainWindowTest::transparencyIsOfferedOnlyWhereTheSplashFades() {
    addCompany(QStringLiteral("Alfa"), QStringLiteral("01"));
    app::MainWindow window(false);
    // The splash cannot fade on this system, so the command that turns the fade on and off is
    // not offered.
    QVERIFY(!app::OsVersionCode::fadeAvailable());
    for (QAction* tool : window.bands()->tools(QStringLiteral("trasparenza"))) {
        QVERIFY(!tool->isVisible());
    }
}

// The side bar hosts either the works tree or the help window. showHelp swaps the help window in.
// refresh then picks the help stem from the open-window flags and tab in ProgramState: client tab
// 1 gives COMMITTENTI2 and worker tab 2 gives LAVORATORI3, the tab plus one. With both windows
// flagged open, the worker stem is the one shown.
void MainWindowTest::helpPaneFollowsTheOpenWindows() {
    addCompany(QStringLiteral("Alfa"), QStringLiteral("01"));
    util::ProgramState& state = util::ProgramState::instance();
    // ProgramState is one process-wide instance, so flags left by earlier tests are cleared before
    // the window is built.
    state.reset();
    app::MainWindow window(false);
    QCOMPARE(window.sideBar()->hosted(), window.worksTree());

    // A registry window takes the bar for its text; the refresh then follows the open windows.
    window.showHelp(QStringLiteral("COMMITTENTI1"));
    QCOMPARE(window.sideBar()->hosted(), window.helpWindow());
    QVERIFY(!window.helpWindow()->richTextBox()->toPlainText().isEmpty());
    state.clientWindowOpen = true;
    state.clientTab = 1;
    window.dispatch(QStringLiteral("refresh"));
    QCOMPARE(window.helpWindow()->currentStem(), QStringLiteral("COMMITTENTI2"));
    state.workerWindowOpen = true;
    state.workerTab = 2;
    window.dispatch(QStringLiteral("refresh"));
    QCOMPARE(window.helpWindow()->currentStem(), QStringLiteral("LAVORATORI3"));

    // Given back, the bar shows the tree again, rebuilt.
    state.reset();
    window.giveBackSideBar();
    QCOMPARE(window.sideBar()->hosted(), window.worksTree());
}

// Dispatching attrezzature twice still leaves a single EquipmentWindow sub-window, shown
// maximised, with the help bar on the OPEREPMACCHINE stem. Closing it gives the bar back to the
// works tree and clears equipmentWindowOpen.
void MainWindowTest::equipmentCommandOpensOneMaximisedWindow() {
    addCompany(QStringLiteral("Alfa"), QStringLiteral("01"));
    util::ProgramState::instance().reset();
    app::MainWindow window(false);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Collects only the MDI sub-windows whose widget is an EquipmentWindow, ignoring any other
    // sub-window.
    const auto equipmentWindows = [&window] {
        QList<QMdiSubWindow*> found;
        for (QMdiSubWindow* sub : window.mdiArea()->subWindowList()) {
            if (qobject_cast<registries::EquipmentWindow*>(sub->widget())) {
                found.append(sub);
            }
        }
        return found;
    };

    window.dispatch(QStringLiteral("attrezzature"));
    window.dispatch(QStringLiteral("attrezzature"));

    QCOMPARE(equipmentWindows().size(), 1);
    QVERIFY(equipmentWindows().first()->isMaximized());
    QCOMPARE(window.sideBar()->hosted(), window.helpWindow());
    QCOMPARE(window.helpWindow()->currentStem(), QStringLiteral("OPEREPMACCHINE"));
    equipmentWindows().first()->close();
    // QTRY waits until the closed sub-window has been removed from the area.
    QTRY_VERIFY(equipmentWindows().isEmpty());
    QCOMPARE(window.sideBar()->hosted(), window.worksTree());
    QVERIFY(!util::ProgramState::instance().equipmentWindowOpen);
}

// Generates main, which creates the application object and runs every test slot above. The moc
// include is needed because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
