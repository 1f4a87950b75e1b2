#pragma once

#include <QString>
#include <functional>

class QComboBox;
class QDialog;
class QWidget;

// Drives windows as a user does: a shown, active window and real key events.

// Shows the window and waits until it is active; fails the running test when it never is.
void showActive(QWidget* window);
// Gives the box the focus, selects its text and types over it (no Enter).
void typeInto(QComboBox* box, const QString& text);
// Runs action on the modal dialog that the next step opens, from inside the dialog's own event
// loop (dialog is nullptr when none opened); a dialog still open afterwards is cancelled.
void whenModal(const std::function<void(QDialog*)>& action, int attempts = 50);
