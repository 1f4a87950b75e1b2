// The main window's status bar: the lock-key indicators are shown only where their state is read.
#include <QGuiApplication>
#include <QLabel>
#include <QTest>

#include "app/LockKeys.h"
#include "app/MainStatusBar.h"

class StatusBarTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void lockIndicatorsOnlyWhereTheStateIsRead();
};

void StatusBarTest::lockIndicatorsOnlyWhereTheStateIsRead() {
    app::MainStatusBar bar;
    bar.show();
    auto* caps = bar.findChild<QLabel*>(QStringLiteral("capsLock"));
    auto* num = bar.findChild<QLabel*>(QStringLiteral("numLock"));
    QVERIFY(caps && num);
    QCOMPARE(bar.showsLockKeys(), app::LockKeys::readable());
    QCOMPARE(caps->isVisible(), bar.showsLockKeys());
    QCOMPARE(num->isVisible(), bar.showsLockKeys());
    const QString platform = QGuiApplication::platformName();
    if (platform == QStringLiteral("xcb")) {
        // X11 tells the keyboard's indicators: the labels show them as they are.
        QVERIFY(bar.showsLockKeys());
        QCOMPARE(caps->isEnabled(), app::LockKeys::isOn(app::LockKeys::Key::CapsLock));
        QCOMPARE(num->isEnabled(), app::LockKeys::isOn(app::LockKeys::Key::NumLock));
    } else if (platform == QStringLiteral("offscreen") || platform.startsWith(QStringLiteral("wayland"))) {
        QVERIFY(!bar.showsLockKeys());
    }
    // The insert indicator is the program's own and always there.
    QVERIFY(bar.findChild<QLabel*>(QStringLiteral("insert"))->isVisible());
}

QTEST_MAIN(StatusBarTest)
#include "tst_statusbar.moc"
