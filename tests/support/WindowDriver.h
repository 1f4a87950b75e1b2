#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QTest>
#include <functional>

class QComboBox;
class QDialog;
class QPrintPreviewDialog;
class QWidget;

// Drives windows as a user does: a shown, active window and real key events.

// Shows the window and waits until it is active; fails the running test when it never is.
void showActive(QWidget* window);
// Gives the box the focus, selects its text and types over it (no Enter).
void typeInto(QComboBox* box, const QString& text);
// Gives the widget the focus, as Tab does, and waits until it has it.
void focusOn(QWidget* widget);
// Gives the widget the focus and types the text where it lands (no Enter).
void typeAtFocus(QWidget* widget, const QString& text);
// Presses a key in the widget that has the focus.
void pressKey(Qt::Key key);
// Runs action on the modal dialog that the next step opens, from inside the dialog's own event
// loop (dialog is nullptr when none opened); a dialog still open afterwards is cancelled.
void whenModal(const std::function<void(QDialog*)>& action, int attempts = 50);

// Answers the print-choice dialog ("Come si vuole stampare?") that the next step opens with the
// choice of that objectName ("modoAnteprima", "modoStampa", "modoPdf", "modoOdt", "modoMail").
void answerPrintChoice(const QString& choice);

// The print previews on screen, and closing them.
QList<QPrintPreviewDialog*> shownPreviews();
void closePreviews();

// The child of that object name, failing the running test when there is none.
template <typename T = QWidget>
T* child(const QObject* parent, const QString& name) {
    T* found = parent->findChild<T*>(name);
    if (!found) {
        QTest::qFail(qPrintable(QStringLiteral("missing control ") + name), __FILE__, __LINE__);
    }
    return found;
}
