#pragma once

#include <QDate>
#include <QDateEdit>
#include <QVariant>

class QMouseEvent;

namespace util {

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
    // The value a record stores: the date, or Null when the picker is empty.
    QVariant storedValue() const;
    // Shows a stored value: an ISO date, or an empty picker for Null and unreadable text.
    void showStored(const QVariant& value);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    static QDate emptyMark();
};

}  // namespace util
