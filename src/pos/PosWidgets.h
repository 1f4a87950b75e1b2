#pragma once

#include <QDateEdit>
#include <QString>
#include <QStringList>

class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;

namespace util {
class BalloonTip;
}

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
// A small "i" icon that shows a balloon hint: the title and the lines joined by CR LF, shown for
// 50 seconds (as long as the hint component allows).
QLabel* hintIcon(const QString& objectName, const QString& title, const QStringList& lines, QWidget* parent);
// The balloon hint of an icon made by hintIcon.
util::BalloonTip* hintOf(const QLabel* icon);

}  // namespace posui

// A date picker that can also be empty: an empty picker shows no text and gives an invalid date.
class DatePicker : public QDateEdit {
    Q_OBJECT
public:
    explicit DatePicker(QWidget* parent = nullptr);

    // An invalid date empties the picker.
    void setDateOrEmpty(const QDate& date);
    // The date shown, or an invalid date when the picker is empty.
    QDate dateOrEmpty() const;
    bool isEmpty() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    static QDate emptyMark();
};

}  // namespace pos
