#include "WindowDriver.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

void showActive(QWidget* window) {
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window)) {
        QTest::qFail("the window did not become active", __FILE__, __LINE__);
    }
}

void typeInto(QComboBox* box, const QString& text) {
    box->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(box->hasFocus());
    box->lineEdit()->selectAll();
    QTest::keyClicks(box, text);
}
