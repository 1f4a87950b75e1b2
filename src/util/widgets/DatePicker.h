#pragma once

#include <QDate>
#include <QDateEdit>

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

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    static QDate emptyMark();
};

}  // namespace util
