#include "pos/PosWidgets.h"

#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>

#include "util/ProgramName.h"
#include "util/widgets/BalloonTip.h"

namespace pos {

namespace posui {

namespace {

constexpr int kHintVisibleTime = 50000;
constexpr int kHintIconSize = 16;
const char* const kHintProperty = "balloonTip";

}  // namespace

QString title() {
    return util::programTitle();
}

QGroupBox* frame(const QString& title, const QString& objectName, QWidget* parent) {
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(objectName);
    // Only the title is bold: a font set on the box would pass to every field inside it.
    box->setStyleSheet(QStringLiteral("QGroupBox { font-weight: bold; }"));
    return box;
}

QLabel* letterLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("allegatoXV"));
    QFont font = label->font();
    font.setItalic(true);
    label->setFont(font);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QLabel* paragraph(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

QPushButton* button(const QString& caption, const QString& objectName, QWidget* parent) {
    auto* push = new QPushButton(caption, parent);
    push->setObjectName(objectName);
    return push;
}

QLabel* hintIcon(const QString& objectName, const QString& title, const QStringList& lines, QWidget* parent) {
    auto* icon = new QLabel(parent);
    icon->setObjectName(objectName);
    icon->setPixmap(icon->style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(kHintIconSize, kHintIconSize));
    icon->setFixedSize(kHintIconSize + 2, kHintIconSize + 2);
    util::BalloonTip* tip = util::BalloonTip::standard(icon, title, kHintVisibleTime);
    tip->addControl(icon, lines.join(QStringLiteral("\r\n")));
    icon->setProperty(kHintProperty, QVariant::fromValue(static_cast<QObject*>(tip)));
    return icon;
}

util::BalloonTip* hintOf(const QLabel* icon) {
    return qobject_cast<util::BalloonTip*>(icon->property(kHintProperty).value<QObject*>());
}

}  // namespace posui

DatePicker::DatePicker(QWidget* parent) : QDateEdit(parent) {
    setCalendarPopup(true);
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    setMinimumDate(emptyMark());
    setSpecialValueText(QStringLiteral(" "));
    setDate(QDate::currentDate());
}

QDate DatePicker::emptyMark() {
    return QDate(1900, 1, 1);
}

void DatePicker::setDateOrEmpty(const QDate& date) {
    setDate(date.isValid() ? date : emptyMark());
}

QDate DatePicker::dateOrEmpty() const {
    return isEmpty() ? QDate() : date();
}

bool DatePicker::isEmpty() const {
    return date() == emptyMark();
}

void DatePicker::mousePressEvent(QMouseEvent* event) {
    // An empty picker opens its calendar on today rather than on the empty mark.
    if (isEmpty()) {
        setDate(QDate::currentDate());
    }
    QDateEdit::mousePressEvent(event);
}

}  // namespace pos
