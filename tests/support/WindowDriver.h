#pragma once

#include <QString>

class QComboBox;
class QWidget;

// Drives windows as a user does: a shown, active window and real key events.

// Shows the window and waits until it is active; fails the running test when it never is.
void showActive(QWidget* window);
// Gives the box the focus, selects its text and types over it (no Enter).
void typeInto(QComboBox* box, const QString& text);
