#pragma once

#include <QList>
#include <QString>

class QHBoxLayout;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace util {

// Pieces the program's "Aggiungi" dialogs share, so that they all look and behave alike.

// A button that Enter in the fields around it does not press.
QPushButton* dialogButton(QWidget* parent, const QString& text, const QString& objectName);
// Buttons at the right of their row.
QHBoxLayout* buttonRow(const QList<QPushButton*>& buttons);
// The caption of a field: its buddy, and the name screen readers and automation find it by.
QLabel* fieldCaption(const QString& text, QWidget* field, QWidget* parent);
// A main entry box for a text of several lines, four lines high; Tab leaves it.
QPlainTextEdit* fourLineEntry(QWidget* parent, const QString& objectName);

}  // namespace util
