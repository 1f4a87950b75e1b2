// The people, procedures and attachments of a POS: the "Aggiungi" dialogs of tabs 0, 3, 10 and 11
// with their refusals, and the notices of what stands in the way of the people on the site.
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>

#include "GridDriver.h"
#include "ScriptedSeams.h"
#include "TestDataRoot.h"
#include "WindowDriver.h"
#include "output/PosCompletenessCheck.h"
#include "pos/AttachmentDialog.h"
#include "pos/AttachmentsTab.h"
#include "pos/GeneralTab.h"
#include "pos/ProcedureDialog.h"
#include "pos/ProceduresTab.h"
#include "pos/SelfEmployedPickDialog.h"
#include "pos/SiteStaffTab.h"
#include "pos/StaffNotice.h"
#include "pos/StaffPickDialog.h"
#include "store/DataStore.h"
#include "store/Database.h"
#include "store/PosSiteData.h"
#include "store/SiteStaffStandings.h"
#include "util/widgets/QueryGrid.h"
#include "util/widgets/RowDeletionMenu.h"

using pos::StaffPickDialog;

namespace {

// Each test's work row gets the code that init() also gives the POS row, so the POS can find its
// work through generali.Cod_Lavoro.
const char* const kAddWork = "INSERT INTO generali (Cod_Lavoro, Descrizione, Cod_cli) VALUES (?, 'Scuola', 1)";
// The POS row is keyed to its work by the code in column pos; its generated id becomes idpos_
// through lastInsertId() in init().
const char* const kAddPos = "INSERT INTO POS (pos, azienda, committente) VALUES (?, 'Edil Rossi S.r.l.', 'Comune')";
// The job role is looked up by its text. A text that matches no QUALIFICA row, like the null
// string given for staff number 003, makes the subquery yield no row, so ID_Q is stored as NULL.
const char* const kAddWorker =
    "INSERT INTO ANAPERSONALE (MATRICOLA, COGNOME, NOME, ID_Q, DATA_CESSAZIONE) "
    "VALUES (?, ?, ?, (SELECT ID_Q FROM QUALIFICA WHERE QUALIFICA = ?), '2100-01-01')";
// The last value fills eliminato; initTestCase() seeds 0 for two rows and -1 for the third, which
// the self-employed dialog must then leave out.
const char* const kAddSelfEmployed =
    "INSERT INTO ANAFORNITORI (RAG_SOCIALE, PART_IVA, qualifica, eliminato) VALUES (?, ?, ?, ?)";
const char* const kAddCourse = "INSERT INTO FORMAZIONE (codice_pers, Argomento, data_corso) VALUES (?, ?, ?)";
// Maps a staff number to its generated CODICE_PERS, the key that FORMAZIONE, POS_DIPENDENTI and
// POS_ADDETTI use.
const char* const kWorkerCode = "SELECT CODICE_PERS FROM ANAPERSONALE WHERE MATRICOLA = ?";
const char* const kSiteWorkers = "SELECT count(*) FROM POS_DIPENDENTI WHERE ID_POS = ?";
const char* const kMembers = "SELECT count(*) FROM POS_ADDETTI WHERE id_pos = ?";

// Both texts must match QUALIFICA rows, since the worker dialog lists only workers whose role was
// resolved; kForeman is also written as COD_Q and must give the Preposto course finding.
const QString kForeman = QStringLiteral("Preposto B - Capocantiere");
const QString kBricklayer = QStringLiteral("Muratore");

// Every query goes through the work store, so initTestCase() must open it through TestDataRoot
// before any test uses db().
store::Database& db() {
    return store::DataStore::work();
}

// A staff number with no row yields an invalid QVariant, which toLongLong() turns into 0.
qint64 workerCode(const char* staffNumber) {
    return db().scalar(kWorkerCode, {QString::fromLatin1(staffNumber)}).toLongLong();
}

// Runs action in the modal dialog the button opens.
void inDialog(QPushButton* button, const std::function<void(QDialog*)>& action) {
    bool ran = false;
    whenModal([&](QDialog* dialog) {
        QVERIFY(dialog);
        ran = true;
        action(dialog);
    });
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(ran);
}

// Finds, in column col of the dialog's list named "elenco", the row showing text and double-clicks
// it; a missing row fails with the text as its message.
void choose(QDialog* dialog, int col, const QString& text) {
    auto* list = child<util::QueryGrid>(dialog, QStringLiteral("elenco"));
    const int row = rowWithText(list, col, text);
    QVERIFY2(row >= 0, qPrintable(text));
    doubleClickRow(list, row);
}

// Clicks a sentence on its round mark, as a user does: the button is wider than its text.
void clickOption(pos::ProceduresTab* tab, int option) {
    // Clicks 8 pixels from the left edge at half the button's height, where the round mark sits.
    QRadioButton* button = tab->optionButton(option);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

// The button is found by its object name, so a renamed button fails the lookup rather than the
// click.
void press(QDialog* dialog, const char* name) {
    QTest::mouseClick(child<QPushButton>(dialog, QString::fromLatin1(name)), Qt::LeftButton);
}

}  // namespace

class SiteStaffTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void aWorkerComesOncePerJobRole();
    void aWorkerIsChosenFromTheKeyboard();
    void aWorkerHoldsEveryAssignmentOnce();
    void aSelfEmployedIsNamedWithHisVatNumber();
    void theFirstSentenceTakesTheProceduresAway();
    void attachmentsAreLinkedOnceMandatoryOnesIncluded();
    void whatExpiresBeforeTheWorkEndsIsNoticed_data();
    void whatExpiresBeforeTheWorkEndsIsNoticed();
    void teamMembersWithoutTheirCourseAreNoticed();

private:
    // The tab takes the host's size and loads the POS of the current test before the host is
    // shown. Because host_ is its parent, the tab is deleted when cleanup() resets host_.
    template <typename Tab>
    Tab* showTab(Tab* tab) {
        tab->resize(host_->size());
        tab->load(idpos_);
        showActive(host_.get());
        return tab;
    }

    // root_ lives for the whole run, while prompts_ and host_ are rebuilt for each test by init().
    std::unique_ptr<TestDataRoot> root_;
    std::unique_ptr<ScriptedPrompts> prompts_;
    std::unique_ptr<QWidget> host_;
    // Owned by host_ as its parent, so it is deleted with host_ in cleanup() and made again by
    // init().
    util::RowDeletionMenu* menu_ = nullptr;
    qint64 idpos_ = 0;
    // Counts the tests run so far, so that each one gets its own work code and POS row.
    int works_ = 0;
};

// Seeds, once for all tests, three workers (003 without a job role) and three self-employed, the
// last one marked eliminato = -1.
void SiteStaffTest::initTestCase() {
    root_ = std::make_unique<TestDataRoot>();
    root_->openStore();
    db().execute(kAddWorker, {QStringLiteral("001"), QStringLiteral("Rossi"), QStringLiteral("Mario"), kForeman});
    db().execute(kAddWorker, {QStringLiteral("002"), QStringLiteral("D'Angelo"), QStringLiteral("Luca"), kBricklayer});
    db().execute(kAddWorker, {QStringLiteral("003"), QStringLiteral("Bianchi"), QStringLiteral("Anna"), QString()});
    db().execute(kAddSelfEmployed,
                 {QStringLiteral("Idraulica D'Amico"), QStringLiteral("01234567890"), QStringLiteral("Idraulico"), 0});
    db().execute(kAddSelfEmployed,
                 {QStringLiteral("Elettro Sud"), QStringLiteral("09876543210"), QStringLiteral("Elettricista"), 0});
    db().execute(kAddSelfEmployed,
                 {QStringLiteral("Vecchia Ditta"), QStringLiteral("11111111111"), QStringLiteral("Fabbro"), -1});
}

void SiteStaffTest::cleanupTestCase() {
    root_.reset();
}

void SiteStaffTest::init() {
    prompts_ = std::make_unique<ScriptedPrompts>();
    host_ = std::make_unique<QWidget>();
    host_->resize(1000, 800);
    menu_ = new util::RowDeletionMenu(host_.get());
    // The counter is zero-padded to three digits, so the first test gets "ER24.001" and the
    // twelfth "ER24.012".
    const QString code = QStringLiteral("ER24.%1").arg(++works_, 3, 10, QLatin1Char('0'));
    db().execute(kAddWork, {code});
    db().execute(kAddPos, {code});
    idpos_ = db().lastInsertId();
}

void SiteStaffTest::cleanup() {
    // Checks that every prompt a test expected was asked, before the widgets that asked them are
    // destroyed.
    prompts_->verifyAllAsked();
    host_.reset();
    prompts_.reset();
}

// Placing a worker twice with the same role is refused; the same worker is accepted again under
// another role chosen after pressing "altraQualifica".
void SiteStaffTest::aWorkerComesOncePerJobRole() {
    auto* tab = showTab(new pos::SiteStaffTab(db(), *menu_, host_.get()));
    auto* workers = child<util::QueryGrid>(tab, QStringLiteral("workersList"));
    inDialog(child<QPushButton>(tab, QStringLiteral("addWorker")), [&](QDialog* dialog) {
        QCOMPARE(dialog->objectName(), QStringLiteral("Pos_Dipendenti"));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Aggiungi Dipendenti"));
        // A worker without a job role cannot be placed on the site.
        QCOMPARE(column(child<util::QueryGrid>(dialog, QStringLiteral("elenco")), 2),
                 (QStringList{QStringLiteral("Mario"), QStringLiteral("Luca")}));

        // expect() comes before the press because the warning is shown during the click.
        prompts_->expect(QStringLiteral("warning"));
        press(dialog, "aggiungi");
        QCOMPARE(prompts_->last().text, StaffPickDialog::kNoWorker);

        choose(dialog, 1, QStringLiteral("D'Angelo"));
        QCOMPARE(child<QLabel>(dialog, QStringLiteral("scelta"))->text(), QStringLiteral("002 - D'Angelo Luca"));
        auto* roles = child<QComboBox>(dialog, QStringLiteral("qualifica"));
        // The role list stays hidden until "altraQualifica" is pressed, yet it already holds the
        // chosen worker's own role, which is what gets stored.
        QVERIFY(!roles->isVisible());
        QCOMPARE(roles->currentText(), kBricklayer);
        press(dialog, "aggiungi");
        // A successful add keeps the dialog open and clears the chosen label, so several workers
        // can be added in one session.
        QVERIFY(dialog->isVisible());
        QCOMPARE(child<QLabel>(dialog, QStringLiteral("scelta"))->text(), QString());
        QCOMPARE(workers->rowCount(), 1);

        // The same worker with the same role as the row just added is refused.
        choose(dialog, 1, QStringLiteral("D'Angelo"));
        prompts_->expect(QStringLiteral("warning"));
        press(dialog, "aggiungi");
        QCOMPARE(prompts_->last().text, StaffPickDialog::kWorkerDuplicate);

        // With another role the same worker is accepted.
        choose(dialog, 1, QStringLiteral("D'Angelo"));
        press(dialog, "altraQualifica");
        QVERIFY(roles->isVisible());
        // findText() returns -1 when the role is absent, which would leave the combo box without a
        // current role.
        roles->setCurrentIndex(roles->findText(QStringLiteral("Ponteggiatore")));
        press(dialog, "aggiungi");
    });
    // Two POS_DIPENDENTI rows for one worker, one for each role.
    QCOMPARE(db().scalar(kSiteWorkers, {idpos_}).toInt(), 2);
    QCOMPARE(column(workers, 3), (QStringList{kBricklayer, QStringLiteral("Ponteggiatore")}));
}

void SiteStaffTest::aWorkerIsChosenFromTheKeyboard() {
    auto* tab = showTab(new pos::SiteStaffTab(db(), *menu_, host_.get()));
    inDialog(child<QPushButton>(tab, QStringLiteral("addWorker")), [&](QDialog* dialog) {
        auto* list = child<util::QueryGrid>(dialog, QStringLiteral("elenco"));
        auto* chosen = child<QLabel>(dialog, QStringLiteral("scelta"));
        // The key clicks below go to the list, so it must hold the focus.
        focusOn(list);
        // Return (and Space) choose the highlighted row, as the double click, and do not add it.
        list->setCurrentIndex(list->model()->index(rowWithText(list, 1, QStringLiteral("D'Angelo")), 0));
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(chosen->text(), QStringLiteral("002 - D'Angelo Luca"));
        QVERIFY(dialog->isVisible());
        // A count of zero shows that choosing with Return stores nothing; only "aggiungi" inserts.
        QCOMPARE(db().scalar(kSiteWorkers, {idpos_}).toInt(), 0);
        list->setCurrentIndex(list->model()->index(rowWithText(list, 2, QStringLiteral("Mario")), 0));
        QTest::keyClick(list, Qt::Key_Space);
        QVERIFY(chosen->text().endsWith(QStringLiteral("Mario")));
        press(dialog, "aggiungi");
    });
    QCOMPARE(db().scalar(kSiteWorkers, {idpos_}).toInt(), 1);
}

void SiteStaffTest::aWorkerHoldsEveryAssignmentOnce() {
    auto* tab = showTab(new pos::GeneralTab(db(), *menu_, host_.get()));
    // The order the combo box is expected to list the kinds in, and also the order the staff list
    // must show them after the adds.
    const QStringList kinds{QStringLiteral("Addetti SPP"),
                            QStringLiteral("Addetti Squadra Gestione Emergenze Antincendio"),
                            QStringLiteral("Addetti Squadra Gestione Emergenze Pronto Soccorso")};
    inDialog(child<QPushButton>(tab, QStringLiteral("addStaff")), [&](QDialog* dialog) {
        QCOMPARE(dialog->objectName(), QStringLiteral("Pos_Addetti"));
        auto* kind = child<QComboBox>(dialog, QStringLiteral("tipologia"));
        QCOMPARE(kind->count(), 3);
        for (int i = 0; i < kind->count(); ++i) {
            QCOMPARE(kind->itemText(i), kinds.at(i));
        }
        // The kind combo box starts with no current item, so a worker chosen without a kind is
        // refused with kNoKind.
        choose(dialog, 1, QStringLiteral("Rossi"));
        prompts_->expect(QStringLiteral("warning"));
        press(dialog, "aggiungi");
        QCOMPARE(prompts_->last().text, StaffPickDialog::kNoKind);

        for (int i = 0; i < kinds.size(); ++i) {
            choose(dialog, 1, QStringLiteral("Rossi"));
            kind->setCurrentIndex(i);
            press(dialog, "aggiungi");
            // After each add the kind is reset to index -1, so each assignment needs the kind to
            // be chosen again.
            QCOMPARE(kind->currentIndex(), -1);
        }
        // Index 1 was already stored for this worker by the loop, so this add is the duplicate.
        choose(dialog, 1, QStringLiteral("Rossi"));
        kind->setCurrentIndex(1);
        prompts_->expect(QStringLiteral("warning"));
        press(dialog, "aggiungi");
        QCOMPARE(prompts_->last().text, StaffPickDialog::kMemberDuplicate);
    });
    // Three POS_ADDETTI rows: one worker, once for each kind.
    QCOMPARE(db().scalar(kMembers, {idpos_}).toInt(), 3);
    QCOMPARE(column(tab->staffList(), 3), kinds);
}

void SiteStaffTest::aSelfEmployedIsNamedWithHisVatNumber() {
    auto* tab = showTab(new pos::SiteStaffTab(db(), *menu_, host_.get()));
    inDialog(child<QPushButton>(tab, QStringLiteral("addSelfEmployed")), [&](QDialog* dialog) {
        QCOMPARE(dialog->objectName(), QStringLiteral("Pos_Autonomi"));
        // One deleted from the registry is not offered.
        QCOMPARE(column(child<util::QueryGrid>(dialog, QStringLiteral("elenco")), 0),
                 (QStringList{QStringLiteral("Elettro Sud"), QStringLiteral("Idraulica D'Amico")}));
        prompts_->expect(QStringLiteral("warning"));
        press(dialog, "aggiungi");
        QCOMPARE(prompts_->last().text, pos::SelfEmployedPickDialog::kNothingChosen);

        // The chosen label joins the registry name and the VAT number as "name - P. IVA number".
        choose(dialog, 0, QStringLiteral("Idraulica D'Amico"));
        QCOMPARE(child<QLabel>(dialog, QStringLiteral("scelta"))->text(),
                 QStringLiteral("Idraulica D'Amico - P. IVA 01234567890"));
        // The first add succeeds; choosing the same firm again must then be refused.
        press(dialog, "aggiungi");
        choose(dialog, 0, QStringLiteral("Idraulica D'Amico"));
        prompts_->expect(QStringLiteral("warning"));
        press(dialog, "aggiungi");
        QCOMPARE(prompts_->last().text, pos::SelfEmployedPickDialog::kDuplicate);
    });
    QCOMPARE(column(child<util::QueryGrid>(tab, QStringLiteral("selfEmployedList")), 0),
             QStringList{QStringLiteral("Idraulica D'Amico")});
}

// Option 5 shows the add button and the procedures list. After two new procedures of one type are
// added, option 3 hides the list and removes the POS's links, while the catalogue keeps both
// procedures.
void SiteStaffTest::theFirstSentenceTakesTheProceduresAway() {
    auto* tab = showTab(new pos::ProceduresTab(db(), *menu_, host_.get()));
    auto* list = child<util::QueryGrid>(tab, QStringLiteral("proceduresList"));
    auto* add = child<QPushButton>(tab, QStringLiteral("addProcedure"));
    // No option has been picked yet, so adding is not offered.
    QVERIFY(!add->isVisible());
    clickOption(tab, 5);
    QVERIFY(add->isVisible());

    const QString type = QStringLiteral("Lavori in quota");
    inDialog(add, [&](QDialog* dialog) {
        auto* text = child<QPlainTextEdit>(dialog, QStringLiteral("procedura"));
        auto* types = child<QComboBox>(dialog, QStringLiteral("tipo"));
        prompts_->expect(QStringLiteral("warning"));
        press(dialog, "aggiungi");
        QCOMPARE(prompts_->last().text, pos::ProcedureDialog::kEmptyText);
        // Two new procedures of one type and one with an apostrophe: the type is listed once.
        for (const QString& procedure : {QStringLiteral("Montaggio della linea vita sulla gronda"),
                                         QStringLiteral("Uso dell'autogrù con cestello")}) {
            // The type is typed as edit text rather than picked, so the first add has to create it
            // in the list of types.
            types->setEditText(type);
            text->setPlainText(procedure);
            press(dialog, "aggiungi");
            // A successful add empties the text, ready for the next procedure.
            QCOMPARE(text->toPlainText(), QString());
        }
        // Counts how often the type appears among the combo box's items; after two adds of one new
        // type it must be exactly 1.
        int listed = 0;
        for (int i = 0; i < types->count(); ++i) {
            listed += types->itemText(i) == type ? 1 : 0;
        }
        QCOMPARE(listed, 1);
        // The catalogue's procedure chosen again is refused.
        choose(dialog, 1, QStringLiteral("Uso dell'autogrù con cestello"));
        QCOMPARE(types->currentText(), type);
        prompts_->expect(QStringLiteral("warning"));
        press(dialog, "aggiungi");
        QCOMPARE(prompts_->last().text, pos::ProcedureDialog::kDuplicate);
        QCOMPARE(text->toPlainText(), QString());
    });
    QCOMPARE(list->rowCount(), 2);

    // Picking option 3 and then 5 again shows an empty list, so the links were deleted and not
    // just hidden.
    clickOption(tab, 3);
    QVERIFY(!list->isVisible());
    clickOption(tab, 5);
    QCOMPARE(list->rowCount(), 0);
    // PROCEDURE is quoted because it is an SQL keyword; both procedures of the type stay in the
    // catalogue.
    QCOMPARE(db().scalar("SELECT count(*) FROM \"PROCEDURE\" WHERE Tipo = ?", {type}).toInt(), 2);
}

// The mandatory attachments are linked directly before the tab loads, so the catalogue must leave
// them out and refuse one typed by name. A new name is added to ALLEGATI with tipo 'b' and
// obbligatorio = 0 and linked once, and choosing it again is refused.
void SiteStaffTest::attachmentsAreLinkedOnceMandatoryOnesIncluded() {
    // Takes the mandatory attachment with the lowest ID; the test needs at least one in the seeded
    // store.
    const QString mandatory =
        db().scalar("SELECT Allegato FROM ALLEGATI WHERE obbligatorio = 1 ORDER BY ID").toString();
    QVERIFY(!mandatory.isEmpty());
    db().execute("INSERT INTO POS_ALLEGATI (ID_POS, ID_ALLEGATO) SELECT ?, ID FROM ALLEGATI WHERE obbligatorio = 1",
                 {idpos_});
    // before counts the mandatory links just made, so exactly one more link is expected at the
    // end.
    const int before = db().scalar("SELECT count(*) FROM POS_ALLEGATI WHERE ID_POS = ?", {idpos_}).toInt();
    auto* tab = showTab(new pos::AttachmentsTab(db(), *menu_, host_.get()));
    const QString typed = QStringLiteral("Piano di montaggio, uso e smontaggio del ponteggio dell'impresa");
    inDialog(child<QPushButton>(tab, QStringLiteral("chooseAttachments")), [&](QDialog* dialog) {
        auto* name = child<QLineEdit>(dialog, QStringLiteral("allegato"));
        auto* catalogue = child<util::QueryGrid>(dialog, QStringLiteral("elenco"));
        // The catalogue offers only attachments not yet linked to this POS.
        QVERIFY(!column(catalogue, 0).contains(mandatory));
        prompts_->expect(QStringLiteral("warning"));
        press(dialog, "aggiungi");
        QCOMPARE(prompts_->last().text, pos::AttachmentDialog::kEmptyText);

        name->setText(mandatory);
        prompts_->expect(QStringLiteral("warning"));
        press(dialog, "aggiungi");
        QCOMPARE(prompts_->last().text, pos::AttachmentDialog::kDuplicate);

        name->setText(typed);
        press(dialog, "aggiungi");
        QCOMPARE(name->text(), QString());
        // The typed name now also appears in the catalogue, from which it can be chosen.
        QVERIFY(column(catalogue, 0).contains(typed));
        choose(dialog, 0, typed);
        QCOMPARE(name->text(), typed);
        prompts_->expect(QStringLiteral("warning"));
        press(dialog, "aggiungi");
        QCOMPARE(prompts_->last().text, pos::AttachmentDialog::kDuplicate);
    });
    QCOMPARE(db().scalar("SELECT count(*) FROM POS_ALLEGATI WHERE ID_POS = ?", {idpos_}).toInt(), before + 1);
    QCOMPARE(
        db().scalar("SELECT count(*) FROM ALLEGATI WHERE Allegato = ? AND tipo = 'b' AND obbligatorio = 0", {typed})
            .toInt(),
        1);
    QVERIFY(column(tab->attachmentsList(), 0).contains(typed));
}

void SiteStaffTest::whatExpiresBeforeTheWorkEndsIsNoticed_data() {
    QTest::addColumn<int>("courseAgeDays");   // how long ago the two-year course was attended
    QTest::addColumn<int>("workEndsInDays");  // 0: the end of the work is not known
    QTest::addColumn<bool>("asDuration");     // the end given as days from the start of the work
    QTest::addColumn<QString>("finding");     // empty: nothing noticed
    const QDate today = QDate::currentDate();
    // The course is valid for two years: due(700) is the date attended plus two years, about 30
    // days from today, and due(800) about 70 days ago; leap years may shift this by a day, which
    // the test computes the same way.
    const auto due = [today](int age) {
        return today.addDays(-age).addYears(2).toString(QStringLiteral("dd/MM/yyyy"));
    };
    // Two rows share this text and differ only in whether the end of the work is a date or a
    // number of days from the start.
    const QString beforeTheEnd = QStringLiteral("scade il %1, prima della fine dei lavori").arg(due(700));
    // An expired course is noticed even when the end of the work is unknown.
    QTest::newRow("expired") << 800 << 0 << false << QStringLiteral("scaduto il ") + due(800);
    QTest::newRow("expires before the end") << 700 << 90 << false << beforeTheEnd;
    QTest::newRow("expires before the end of the days") << 700 << 90 << true << beforeTheEnd;
    // A course due in about 30 days is not noticed when the work ends in 10.
    QTest::newRow("expires after the end") << 700 << 10 << false << QString();
    QTest::newRow("end unknown, still valid") << 700 << 0 << false << QString();
    // A course attended 30 days ago stays valid for about 700 days, beyond an end 365 days away.
    QTest::newRow("recent") << 30 << 365 << false << QString();
}

// One worker is placed as foreman with a single Preposto course attended courseAgeDays ago. The
// standings, the tab's notice and the print check must all report the same finding, or none.
void SiteStaffTest::whatExpiresBeforeTheWorkEndsIsNoticed() {
    QFETCH(int, courseAgeDays);
    QFETCH(int, workEndsInDays);
    QFETCH(bool, asDuration);
    QFETCH(QString, finding);
    const QDate today = QDate::currentDate();
    // Clears the courses of earlier rows, so only this row's course counts.
    db().execute("DELETE FROM FORMAZIONE");
    db().execute(kAddCourse, {workerCode("001"), QStringLiteral("Preposto"), today.addDays(-courseAgeDays)});
    db().execute("INSERT INTO POS_DIPENDENTI (ID_POS, CODICE_PERS, COD_Q) VALUES (?, ?, ?)",
                 {idpos_, workerCode("001"), kForeman});
    // An unknown end is the invalid QDate, which workEnd() must also return.
    const QDate workEnd = workEndsInDays > 0 ? today.addDays(workEndsInDays) : QDate();
    store::PosSiteData site;
    if (asDuration) {
        // With a duration, the work starts today, so "90 giorni naturali e consecutivi" must yield
        // the same end as an end date 90 days away.
        db().execute("UPDATE generali SET Data_Inizio = ? WHERE Cod_Lavoro = (SELECT pos FROM POS WHERE idpos = ?)",
                     {today, idpos_});
        site.duration = QStringLiteral("%1 giorni naturali e consecutivi").arg(workEndsInDays);
    } else {
        site.endDate = workEnd;
    }
    store::PosSiteRecord::save(db(), idpos_, site);
    // The end of the work must come out the same whether it was saved as a date or as days from
    // the start.
    QCOMPARE(store::SiteStaffStandings::workEnd(db(), idpos_), workEnd);
    const QStringList findings = store::SiteStaffStandings::workerFindings(db(), idpos_, today, workEnd);
    // A finding reads as the worker's surname and name, the course area, the topic and then the
    // finding text from the data row.
    const QString expected = QStringLiteral("Rossi Mario: Formazione, Preposto ") + finding;
    QCOMPARE(findings, finding.isEmpty() ? QStringList() : QStringList{expected});

    // The tab says so beside the list, without asking anything.
    auto* tab = showTab(new pos::SiteStaffTab(db(), *menu_, host_.get()));
    // The notice is shown only when there is a finding, and it lists exactly the standings'
    // findings.
    QCOMPARE(tab->notice()->isVisible(), !finding.isEmpty());
    QCOMPARE(tab->notice()->findings(), findings);
    // And so do the warnings of the print.
    QCOMPARE(output::PosCompletenessCheck::missing(db(), idpos_).contains(expected), !finding.isEmpty());
}

// Worker 002 is placed in both emergency teams but has only the fire course, attended 10 days ago.
// Exactly one finding is expected, for first aid; none is expected for the fire team.
void SiteStaffTest::teamMembersWithoutTheirCourseAreNoticed() {
    // Clears the courses left by the data rows of the expiry test.
    db().execute("DELETE FROM FORMAZIONE");
    for (const char* kind :
         {"Addetti Squadra Gestione Emergenze Antincendio", "Addetti Squadra Gestione Emergenze Pronto Soccorso"}) {
        db().execute("INSERT INTO POS_ADDETTI (id_pos, CODICE_PERS, Cod_I) VALUES (?, ?, ?)",
                     {idpos_, workerCode("002"), QString::fromLatin1(kind)});
    }
    db().execute(kAddCourse, {workerCode("002"), QStringLiteral("Addetto antincendio livello 2"),
                              QDate::currentDate().addDays(-10)});
    const QString finding =
        QStringLiteral("D'Angelo Luca: addetto al primo soccorso senza corso di addetto primo soccorso");
    QCOMPARE(store::SiteStaffStandings::teamFindings(db(), idpos_), QStringList{finding});
    auto* tab = showTab(new pos::GeneralTab(db(), *menu_, host_.get()));
    // On the general tab the notice is found by the object name "staffNotice" and must list the
    // same finding.
    auto* notice = child<pos::StaffNotice>(tab, QStringLiteral("staffNotice"));
    QCOMPARE(notice->findings(), QStringList{finding});
    QVERIFY(output::PosCompletenessCheck::missing(db(), idpos_).contains(finding));
}

QTEST_MAIN(SiteStaffTest)
#include "tst_sitestaff.moc"
