// The job-role dialog (`Mansioni`): roles the user adds take the lowest level; a name that exists,
// whatever its case, or a blank one is refused and the dialog stays open with what was typed.
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "ScriptedSeams.h"
#include "TestDataRoot.h"
#include "WindowDriver.h"
#include "app/MainWindow.h"
#include "registries/JobRoleDialog.h"
#include "store/DataStore.h"
#include "store/Database.h"
#include "store/JobRoles.h"
#include "util/ProgramState.h"

using registries::JobRoleDialog;

namespace {

// kLevelOf reads the level stored under exactly the typed text, so an added role is found under
// its own spelling. kCount counts every row, so comparing it before and after shows whether
// pressing OK added one row or none.
const char* const kLevelOf = "SELECT MANSIONE FROM QUALIFICA WHERE QUALIFICA = ?";
const char* const kCount = "SELECT count(*) FROM QUALIFICA";

// Every query and the dialog use the work database that init opens through openStore. It is looked
// up at each use, so no reference is kept past the DataStore::close that cleanup calls.
store::Database& db() {
    return store::DataStore::work();
}

}  // namespace

class JobRolesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void okAddsOrRefuses_data();
    void okAddsOrRefuses();
    void theMainWindowCommandOpensTheDialog();

private:
    std::unique_ptr<TestDataRoot> root_;
    std::unique_ptr<ScriptedPrompts> prompts_;
};

void JobRolesTest::init() {
    // QtTest runs init and cleanup around each data row as well as each test function, so every
    // row starts from a freshly opened store and reset program state.
    util::ProgramState::instance().reset();
    root_ = std::make_unique<TestDataRoot>();
    root_->openStore();
    prompts_ = std::make_unique<ScriptedPrompts>();
}

void JobRolesTest::cleanup() {
    // The prompts are checked before the store is closed, and the store is closed before the root
    // holding its files is released.
    prompts_->verifyAllAsked();
    prompts_.reset();
    store::DataStore::close();
    root_.reset();
}

void JobRolesTest::okAddsOrRefuses_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("refusal");  // empty: added

    QTest::newRow("new role") << QStringLiteral("Addetto alla betoniera") << QString();
    QTest::newRow("apostrophe and accent") << QStringLiteral("Addetto all'escavatore e autogrù") << QString();
    QTest::newRow("shipped role") << QStringLiteral("Asfaltista") << JobRoleDialog::kExists;
    QTest::newRow("shipped role, other case") << QStringLiteral("dirigente") << JobRoleDialog::kExists;
    QTest::newRow("empty") << QString() << JobRoleDialog::kEmpty;
    QTest::newRow("blank") << QStringLiteral("   ") << JobRoleDialog::kEmpty;
}

void JobRolesTest::okAddsOrRefuses() {
    QFETCH(QString, typed);
    QFETCH(QString, refusal);
    const qint64 before = db().scalar(kCount).toLongLong();
    JobRoleDialog dialog(db());
    showActive(&dialog);
    dialog.nameField()->setText(typed);
    // The warning is announced before the click because the refusal is shown while the click is
    // handled.
    if (!refusal.isEmpty()) {
        prompts_->expect(QStringLiteral("warning"));
    }
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);

    if (refusal.isEmpty()) {
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // An added role is stored with level Liv3 under the text as typed, apostrophe and accent
        // included, and becomes the newest role.
        QCOMPARE(db().scalar(kLevelOf, {typed}).toString(), QStringLiteral("Liv3"));
        QCOMPARE(store::JobRoles::newest(db()), typed);
        QCOMPARE(db().scalar(kCount).toLongLong(), before + 1);
    } else {
        QCOMPARE(prompts_->last().text, refusal);
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.nameField()->text(), typed);
        QCOMPARE(db().scalar(kCount).toLongLong(), before);
    }
}

void JobRolesTest::theMainWindowCommandOpensTheDialog() {
    acceptDisclaimer();
    app::MainWindow main(false);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    // A paste longer than a role name can be is cut at the limit, not stored whole.
    const QString pasted = QStringLiteral("Addetto ") + QString(300, QLatin1Char('x'));
    QString caption;
    // The handler is registered before dispatch runs the command that opens the modal dialog. It
    // finds the fields by object name, puts in the 308-character paste and presses OK from inside
    // the dialog.
    whenModal([&](QDialog* dialog) {
        QVERIFY(dialog);
        QCOMPARE(dialog->objectName(), QStringLiteral("Mansioni"));
        caption = dialog->windowTitle();
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("dicitura"));
        name->setText(pasted);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("ok")), Qt::LeftButton);
    });
    main.dispatch(QStringLiteral("mansione"));
    QCOMPARE(caption, QStringLiteral("Aggiunta Mansioni"));
    // Only the first kNameLimit characters of the paste are stored as the newest role.
    QCOMPARE(store::JobRoles::newest(db()), pasted.left(store::JobRoles::kNameLimit));
}

QTEST_MAIN(JobRolesTest)
#include "tst_jobroles.moc"
