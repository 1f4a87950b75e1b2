#pragma once

#include <QString>
#include <QStringList>

class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;

namespace pos {

// Small builders shared by the POS window's tabs.
namespace posui {

// The title of the POS window's messages.
QString title();
// A frame with its title.
QGroupBox* frame(const QString& title, const QString& objectName, QWidget* parent);
// The label of a frame naming the letter of Allegato XV that the frame covers.
QLabel* letterLabel(const QString& text, QWidget* parent);
// A paragraph of fixed text, wrapped.
QLabel* paragraph(const QString& text, QWidget* parent);
QPushButton* button(const QString& caption, const QString& objectName, QWidget* parent);

}  // namespace posui

}  // namespace pos
