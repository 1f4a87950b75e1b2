// The self-employed subcontractor registry (Forniform): its fields and marks, the qualification
// choice ("Data Qualifica" with its date, or "Storico"), the trades offered, deletion for good.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include "ScriptedSeams.h"
#include "TestDataRoot.h"
#include "WindowDriver.h"
#include "registries/SubcontractorWindow.h"
#include "store/DataStore.h"
#include "util/ProgramState.h"
#include "util/widgets/DatePicker.h"

using registries::SubcontractorWindow;
using Mode = registries::RegistryWindow::Mode;

namespace {

// Drives the self-employed subcontractor window through its named actions and child widgets, on a
// fresh data root that init opens and cleanup closes after each test. Rows either go straight into
// the store through add and kAdd, or are saved through the window and then read back with kNamed
// to compare the stored columns with what was typed. lookUp loads a saved row back into the window
// by typing its name and pressing Return. click checks that an action is visible and enabled
// before triggering it, so each step also checks that the window offers that action in its current
// mode.
const char* const kAdd =
    "INSERT INTO ANAFORNITORI (RAG_SOCIALE, qualifica, storico, LaData, eliminato) VALUES (?, ?, ?, ?, ?)";
// Reads the whole row so that any column can be checked by name; each test gives its
// subcontractors distinct names.
const char* const kNamed = "SELECT * FROM ANAFORNITORI WHERE RAG_SOCIALE = ?";

store::Database& work() {
    return store::DataStore::work();
}

// Writes a row without going through the window; the defaults give a row that is not historic, has
// no date and is not deleted, and the date stays a QVariant so a test can pass none or a text date
// such as "2023-05-02".
void add(const QString& name, const QString& trade, int historic = 0, const QVariant& date = {}, int deleted = 0) {
    work().execute(kAdd, {name, trade, historic, date, deleted});
}

}  // namespace

// QTest runs each private slot as a test, with init before it and cleanup after it, so no test
// sees another test's rows or window.
class SubcontractorWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void everyFieldIsStoredAndShown();
    void qualificationComesBackAsSaved_data();
    void qualificationComesBackAsSaved();
    void storicoEmptiesTheDate();
    void eachTradeIsOfferedOnce();
    void deletionRemovesTheRow();

private:
    SubcontractorWindow* openWindow();
    void lookUp(const QString& name);
    void click(const char* key);
    // Finds a child of the open window by its object name; T defaults to QWidget when only widget
    // calls are needed.
    template <typename T = QWidget>
    T* field(const char* name) {
        return child<T>(window_, QLatin1String(name));
    }

    std::unique_ptr<TestDataRoot> root_;
    std::unique_ptr<ScriptedPrompts> prompts_;
    // A QPointer becomes null if the window is destroyed elsewhere, so cleanup deletes only a
    // window that is still alive.
    QPointer<SubcontractorWindow> window_;
};

// The program state is reset and a new data root is opened before the prompts are scripted, so
// nothing from an earlier test carries into this one.
void SubcontractorWindowTest::init() {
    QCoreApplication::setApplicationName(QStringLiteral("Vellaro V2"));
    util::ProgramState::instance().reset();
    root_ = std::make_unique<TestDataRoot>();
    root_->openStore();
    prompts_ = std::make_unique<ScriptedPrompts>();
}

// The window is deleted before the store closes, so it is gone before its database is;
// verifyAllAsked then fails the test if an expected prompt was never shown.
void SubcontractorWindowTest::cleanup() {
    if (window_) {
        window_->setAttribute(Qt::WA_DeleteOnClose, false);
        delete window_.data();
    }
    prompts_->verifyAllAsked();
    prompts_.reset();
    store::DataStore::close();
    root_.reset();
}

SubcontractorWindow* SubcontractorWindowTest::openWindow() {
    window_ = new SubcontractorWindow();
    showActive(window_);
    return window_;
}

void SubcontractorWindowTest::lookUp(const QString& name) {
    typeInto(window_->nameBox(), name);
    QTest::keyClick(window_->nameBox(), Qt::Key_Return);
}

// A failing QVERIFY2 here returns only from click: the test is already marked failed, but the
// caller's remaining lines still run.
void SubcontractorWindowTest::click(const char* key) {
    auto* action = child<QAction>(window_, QLatin1String(key));
    QVERIFY2(action->isVisible() && action->isEnabled(), key);
    action->trigger();
}

// Before "fnuovo" the date picker is disabled and shows today's date. Choosing Optionbutton1
// enables it so a date can be set before "fsalva".
void SubcontractorWindowTest::everyFieldIsStoredAndShown() {
    openWindow();
    QCOMPARE(window_->objectName(), QStringLiteral("Forniform"));
    QCOMPARE(window_->windowTitle(), QStringLiteral("Autonomi"));
    QVERIFY(!field<util::DatePicker>("DTPicker1")->isEnabled());
    QCOMPARE(field<util::DatePicker>("DTPicker1")->dateOrEmpty(), QDate::currentDate());
    click("fnuovo");
    typeInto(window_->nameBox(), QStringLiteral("Dell'Orto Nicola"));
    field<QComboBox>("Qualifica")->setEditText(QStringLiteral("Idraulico"));
    field<QLineEdit>("piva")->setText(QStringLiteral("01234567890"));
    field<QLineEdit>("classe")->setText(QStringLiteral("A"));
    field<QLineEdit>("indice")->setText(QStringLiteral("9,5"));
    field<QPlainTextEdit>("note")->setPlainText(QStringLiteral("Affidabile, puntuale."));
    field<QCheckBox>("Checkmb")->setChecked(true);
    field<QCheckBox>("Checksb")->setChecked(true);
    window_->tabs()->setCurrentIndex(1);
    field<QRadioButton>("Optionbutton1")->click();
    QVERIFY(field<util::DatePicker>("DTPicker1")->isEnabled());
    field<util::DatePicker>("DTPicker1")->setDateOrEmpty(QDate(2024, 3, 15));
    click("fsalva");

    std::optional<store::DbRow> row = work().selectOne(kNamed, {QStringLiteral("Dell'Orto Nicola")});
    QVERIFY(row);
    QCOMPARE(row->text(QStringLiteral("qualifica")), QStringLiteral("Idraulico"));
    QCOMPARE(row->text(QStringLiteral("NOTE")), QStringLiteral("Affidabile, puntuale."));
    // Ticked boxes are stored as -1 and unticked ones as 0: Checkmb fills A, Checksb fills C, and
    // B stays 0 because Checkse was never ticked.
    QCOMPARE(row->integer(QStringLiteral("A")), -1);
    QCOMPARE(row->integer(QStringLiteral("B")), 0);
    QCOMPARE(row->integer(QStringLiteral("C")), -1);
    QCOMPARE(row->integer(QStringLiteral("storico")), 0);
    QCOMPARE(row->date(QStringLiteral("LaData")), QDate(2024, 3, 15));
    QCOMPARE(row->text(QStringLiteral("NUM_CONTO0")), QStringLiteral(" "));  // no bank data: blanks

    // Back: every value; unticking "SB" writes false into C and leaves A as "MP" says.
    lookUp(QStringLiteral("Dell'Orto Nicola"));
    // A lookup by name puts the window in Loaded mode. Here the save goes through "fsalvab", while
    // "fsalva" was used after "fnuovo".
    QCOMPARE(window_->mode(), Mode::Loaded);
    QCOMPARE(field<QLineEdit>("indice")->text(), QStringLiteral("9,5"));
    QVERIFY(field<QCheckBox>("Checkmb")->isChecked());
    QVERIFY(!field<QCheckBox>("Checkse")->isChecked());
    QVERIFY(field<QCheckBox>("Checksb")->isChecked());
    field<QCheckBox>("Checksb")->setChecked(false);
    click("fsalvab");
    row = work().selectOne(kNamed, {QStringLiteral("Dell'Orto Nicola")});
    QCOMPARE(row->integer(QStringLiteral("C")), 0);
    QCOMPARE(row->integer(QStringLiteral("A")), -1);
}

// Each row pairs the stored storico flag and LaData with what the window should show. Storico -1
// always shows "Storico" and an empty, disabled picker, even when a date was left in LaData.
// Storico 0 checks "Data Qualifica" only when a date is stored; with no date, neither button is
// checked and the picker is empty but enabled.
void SubcontractorWindowTest::qualificationComesBackAsSaved_data() {
    QTest::addColumn<int>("historic");
    QTest::addColumn<QVariant>("date");
    QTest::addColumn<bool>("datedShown");
    QTest::addColumn<bool>("historicShown");
    QTest::addColumn<QDate>("dateShown");

    QTest::newRow("storico") << -1 << QVariant() << false << true << QDate();
    QTest::newRow("storico with a date left over")
        << -1 << QVariant(QStringLiteral("2020-01-01")) << false << true << QDate();
    QTest::newRow("neither chosen, a date")
        << 0 << QVariant(QStringLiteral("2023-05-02")) << true << false << QDate(2023, 5, 2);
    QTest::newRow("neither chosen, no date") << 0 << QVariant() << false << false << QDate();
}

void SubcontractorWindowTest::qualificationComesBackAsSaved() {
    QFETCH(int, historic);
    QFETCH(QVariant, date);
    QFETCH(bool, datedShown);
    QFETCH(bool, historicShown);
    QFETCH(QDate, dateShown);
    add(QStringLiteral("Beta"), QStringLiteral("Muratore"), historic, date);
    openWindow();
    lookUp(QStringLiteral("Beta"));
    QCOMPARE(field<QRadioButton>("Optionbutton1")->isChecked(), datedShown);
    QCOMPARE(field<QRadioButton>("Optionbutton2")->isChecked(), historicShown);
    QCOMPARE(field<util::DatePicker>("DTPicker1")->dateOrEmpty(), dateShown);
    // The picker is enabled exactly when "Storico" is not shown. In the "neither chosen, no date"
    // row, that leaves it enabled and empty.
    QCOMPARE(field<util::DatePicker>("DTPicker1")->isEnabled(), !historicShown);
}

void SubcontractorWindowTest::storicoEmptiesTheDate() {
    add(QStringLiteral("Gamma"), QStringLiteral("Muratore"), 0, QStringLiteral("2023-05-02"));
    openWindow();
    lookUp(QStringLiteral("Gamma"));
    window_->tabs()->setCurrentIndex(1);
    // Clicking "Storico" disables and empties the picker at once, before any save.
    field<QRadioButton>("Optionbutton2")->click();
    QVERIFY(!field<util::DatePicker>("DTPicker1")->isEnabled());
    QVERIFY(field<util::DatePicker>("DTPicker1")->isEmpty());
    click("fsalvab");
    const std::optional<store::DbRow> row = work().selectOne(kNamed, {QStringLiteral("Gamma")});
    // The saved row holds storico -1 and a NULL LaData, not the date it had before.
    QCOMPARE(row->integer(QStringLiteral("storico")), -1);
    QVERIFY(row->isNull(QStringLiteral("LaData")));
    // "Data Qualifica" gives today's date back.
    lookUp(QStringLiteral("Gamma"));
    field<QRadioButton>("Optionbutton1")->click();
    QCOMPARE(field<util::DatePicker>("DTPicker1")->dateOrEmpty(), QDate::currentDate());
    QVERIFY(field<util::DatePicker>("DTPicker1")->isEnabled());
}

// Offered trades are merged without regard to case or a trailing space, so "Idraulico" and
// "idraulico " appear once. A trade of only a space is not offered, a deleted row's trade still
// is, and the list here comes out in alphabetical order.
void SubcontractorWindowTest::eachTradeIsOfferedOnce() {
    add(QStringLiteral("Uno"), QStringLiteral("Idraulico"));
    add(QStringLiteral("Due"), QStringLiteral("idraulico "));
    add(QStringLiteral("Tre"), QStringLiteral("Elettricista"), 0, {}, -1);  // deleted: the trade is still offered
    add(QStringLiteral("Quattro"), QStringLiteral(" "));
    openWindow();
    auto* trades = field<QComboBox>("Qualifica");
    QStringList offered;
    for (int i = 0; i < trades->count(); ++i) {
        offered.append(trades->itemText(i));
    }
    QCOMPARE(offered, (QStringList{QStringLiteral("Elettricista"), QStringLiteral("Idraulico")}));
    // Four rows were added and one is deleted, so three names are listed; "Quattro" is kept even
    // though its trade is blank.
    QCOMPARE(window_->nameBox()->count(), 3);
}

void SubcontractorWindowTest::deletionRemovesTheRow() {
    add(QStringLiteral("Sigma d'Arte"), QStringLiteral("Pittore"));
    openWindow();
    lookUp(QStringLiteral("Sigma d'Arte"));
    // The scripted prompt answers yes to the confirmation, whose text and title are then checked
    // against the ones shown.
    prompts_->expectQuestion(true);
    click("felimina");
    QCOMPARE(prompts_->last().text, QStringLiteral("Eliminare l'autonomo Sigma d'Arte?"));
    QCOMPARE(prompts_->last().title, QStringLiteral("Conferma eliminazione dati"));
    QVERIFY(!work().selectOne(kNamed, {QStringLiteral("Sigma d'Arte")}));
    // With its only subcontractor gone, the window returns to Idle and the name box is empty.
    QCOMPARE(window_->mode(), Mode::Idle);
    QCOMPARE(window_->nameBox()->count(), 0);

    // One that a POS names stays: the printed POS keeps him.
    add(QStringLiteral("Cantiere Srl"), QStringLiteral("Muratore"));
    // lastInsertId right after the POS insert gives that POS's id, which the link row in
    // POS_AUTONOMI needs.
    work().execute("INSERT INTO POS (pos) VALUES ('00072026')");
    work().execute("INSERT INTO POS_AUTONOMI (ID_POS, RAG_SOCIALE) VALUES (?, 'Cantiere Srl')",
                   {work().lastInsertId()});
    // The window is deleted by hand with WA_DeleteOnClose cleared, as in cleanup, and window_ then
    // points to the newly opened one.
    window_->setAttribute(Qt::WA_DeleteOnClose, false);
    delete window_.data();
    openWindow();
    lookUp(QStringLiteral("Cantiere Srl"));
    // Deleting a subcontractor that a POS names raises a warning instead of a question. Its text
    // carries the POS number, and the row stays in the store.
    prompts_->expect(QStringLiteral("warning"));
    click("felimina");
    QVERIFY(prompts_->last().text.contains(QStringLiteral("00072026")));
    QVERIFY(work().selectOne(kNamed, {QStringLiteral("Cantiere Srl")}));
}

QTEST_MAIN(SubcontractorWindowTest)
#include "tst_subcontractorwindow.moc"
