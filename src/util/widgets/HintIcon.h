#pragma once

#include <QString>
#include <QStringList>

class QLabel;
class QWidget;

namespace util {

class BalloonTip;

// A small "i" icon that shows a balloon hint: the title and the lines joined by CR LF, shown for
// 50 seconds unless told otherwise (as long as the hint component allows).
QLabel* hintIcon(const QString& objectName, const QString& title, const QStringList& lines, QWidget* parent,
                 int visibleTime = 50000);
// The balloon hint of an icon made by hintIcon.
BalloonTip* hintOf(const QLabel* icon);

}  // namespace util
