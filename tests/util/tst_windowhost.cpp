// The registry windows and the POS window live in whatever frame hosts them: they reach it only
// through util::WindowHost, so a fake frame shows what they ask of it.
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QTest>
#include <memory>

#include "FakeWindowHost.h"
#include "ScriptedSeams.h"
#include "TestDataRoot.h"
#include "pos/PosWindow.h"
#include "registries/ClientWindow.h"
#include "store/DataStore.h"
#include "store/Database.h"
#include "util/ProgramState.h"

using pos::PosWindow;
using registries::ClientWindow;
using registries::RegistryWindow;

namespace {

const char* const kAddFirm = "INSERT INTO ANAAZIENDE (RAG_SOCIALE, COD_LAVORI, eliminato) VALUES (?, ?, 0)";

}  // namespace

class WindowHostTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void withoutAHostNothingOpens();
    void aRegistryWindowOpensOnceAtTheTopLeft();
    void thePosWindowFillsTheFrameAndFollowsItsTabs();

private:
    std::unique_ptr<TestDataRoot> root_;
    std::unique_ptr<ScriptedPrompts> prompts_;
};

void WindowHostTest::init() {
    util::ProgramState::instance().reset();
    root_ = std::make_unique<TestDataRoot>();
    root_->openStore();
    prompts_ = std::make_unique<ScriptedPrompts>();
}

void WindowHostTest::cleanup() {
    prompts_->verifyAllAsked();
    prompts_.reset();
    store::DataStore::close();
    root_.reset();
}

void WindowHostTest::withoutAHostNothingOpens() {
    QVERIFY(!util::WindowHost::current());
    QCOMPARE(RegistryWindow::showInFrame<ClientWindow>(), nullptr);
    QCOMPARE(PosWindow::openNew({}), nullptr);
}

void WindowHostTest::aRegistryWindowOpensOnceAtTheTopLeft() {
    FakeWindowHost host;
    LoggedProgress progress;
    ClientWindow* window = RegistryWindow::showInFrame<ClientWindow>();
    QVERIFY(window);
    QCOMPARE(util::WindowHost::current(), &host);
    QCOMPARE(host.childArea()->subWindowList().size(), 1);
    QMdiSubWindow* child = host.childArea()->subWindowList().first();
    QCOMPARE(child->pos(), QPoint(0, 0));
    QVERIFY(child->width() >= window->minimumWidth());
    QVERIFY(!child->isMaximized());
    // Opening takes the side bar for the window's help and reports the provinces' load.
    QCOMPARE(host.log.first(), QStringLiteral("help COMMITTENTI1"));
    QCOMPARE(progress.log.first(), QStringLiteral("start"));
    QCOMPARE(progress.log.last(), QStringLiteral("finish"));

    // Asked again, the open window comes forward: still one.
    QCOMPARE(RegistryWindow::showInFrame<ClientWindow>(), window);
    QCOMPARE(host.childArea()->subWindowList().size(), 1);

    host.log.clear();
    child->close();
    QCOMPARE(host.log, QStringList{QStringLiteral("back")});
    QVERIFY(host.childArea()->subWindowList().isEmpty());
}

void WindowHostTest::thePosWindowFillsTheFrameAndFollowsItsTabs() {
    store::DataStore::work().execute(kAddFirm, {QStringLiteral("Edil Alfa S.r.l."), QStringLiteral("EA")});
    FakeWindowHost host;
    prompts_->expectQuestion(false);  // no client yet: the offer to create one is declined
    PosWindow* window = PosWindow::openNew({});
    QVERIFY(window);
    QCOMPARE(PosWindow::current(), window);
    QMdiSubWindow* child = host.childArea()->subWindowList().value(0);
    QVERIFY(child);
    QVERIFY(child->isMaximized());
    QVERIFY(host.log.contains(QStringLiteral("help STEP1")));
    QCOMPARE(host.log.last(), QStringLiteral("title Vellaro"));

    // An unsaved POS sends every other tab back to the first, which keeps its help text.
    host.log.clear();
    prompts_->expect(QStringLiteral("information"));
    window->findChild<QTabWidget*>(QStringLiteral("SSTab1"))->setCurrentIndex(3);
    QCOMPARE(host.log, (QStringList{QStringLiteral("text STEP3"), QStringLiteral("text STEP1")}));

    // Closing a POS never created, with nothing typed, closes at once and gives the side bar back.
    host.log.clear();
    QVERIFY(PosWindow::closeCurrent());
    QCOMPARE(host.log, QStringList{QStringLiteral("back")});
    QCOMPARE(PosWindow::current(), nullptr);
}

QTEST_MAIN(WindowHostTest)
#include "tst_windowhost.moc"
