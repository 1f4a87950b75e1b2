#include "util/widgets/DatePicker.h"

#include <QMouseEvent>

namespace util {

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

QVariant DatePicker::storedValue() const {
    const QDate date = dateOrEmpty();
    return date.isValid() ? QVariant(date) : QVariant();
}

void DatePicker::showStored(const QVariant& value) {
    setDateOrEmpty(QDate::fromString(value.toString().left(10), Qt::ISODate));
}

}  // namespace util
