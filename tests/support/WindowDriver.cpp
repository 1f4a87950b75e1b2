/*
 * Drives widgets for GUI tests the way a user would. Windows are shown and awaited until active,
 * focus is set and polled until it lands, and keys go to whichever widget holds the focus.
 * whenModal and answerPrintChoice reach a modal dialog through zero-delay timers that fire inside
 * the dialog's own event loop, so they are called before the step that opens the dialog.
 */
#include "WindowDriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QTest>
#include <QTimer>

void showActive(QWidget* window) {
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window)) {
        QTest::qFail("the window did not become active", __FILE__, __LINE__);
    }
}

void typeInto(QComboBox* box, const QString& text) {
    box->setFocus(Qt::MouseFocusReason);
    // On timeout QTRY_VERIFY returns from this helper, so nothing is typed when the focus never
    // arrives.
    QTRY_VERIFY(box->hasFocus());
    box->lineEdit()->selectAll();
    QTest::keyClicks(box, text);
}

void focusOn(QWidget* widget) {
    widget->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), widget);
}

void typeAtFocus(QWidget* widget, const QString& text) {
    focusOn(widget);
    QTest::keyClicks(QApplication::focusWidget(), text);
}

void pressKey(Qt::Key key) {
    QTest::keyClick(QApplication::focusWidget(), key);
}

void whenModal(const std::function<void(QDialog*)>& action, int attempts) {
    // A zero-delay timer fires at the next event-loop pass, which is the modal dialog's exec loop
    // once the next step has opened it.
    QTimer::singleShot(0, [action, attempts] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // Each miss queues another zero timer. After attempts misses (50 by default), action runs
        // with a nullptr dialog.
        if (!dialog && attempts > 0) {
            whenModal(action, attempts - 1);
            return;
        }
        action(dialog);
        if (dialog && dialog->isVisible()) {
            // Rejecting ends the dialog's exec loop, so the step that opened it can return even
            // when action left it open.
            dialog->reject();
        }
    });
}

void answerPrintChoice(const QString& choice) {
    whenModal([choice](QDialog* dialog) {
        // A failing QVERIFY2 here returns only from this lambda; the failure is recorded, and
        // whenModal then rejects the dialog.
        QVERIFY2(dialog && dialog->objectName() == QStringLiteral("SceltaStampa"), "no print choice was asked");
        auto* button = dialog->findChild<QAbstractButton*>(choice);
        QVERIFY2(button, qPrintable(choice));
        button->click();
        // accept after the click closes the dialog even when the button itself does not.
        dialog->accept();
    });
}

QList<QPrintPreviewDialog*> shownPreviews() {
    QList<QPrintPreviewDialog*> found;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* preview = qobject_cast<QPrintPreviewDialog*>(widget); preview && preview->isVisible()) {
            found.append(preview);
        }
    }
    return found;
}

void closePreviews() {
    for (QPrintPreviewDialog* preview : shownPreviews()) {
        preview->close();
    }
}
