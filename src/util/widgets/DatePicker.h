#pragma once

#include <QDate>
#include <QLineEdit>
#include <QPointer>
#include <QVariant>

#include "util/TypedDate.h"

class QCalendarWidget;

namespace util {

// The program's date field: a text field that takes a date as it is typed (see TypedDate) and
// shows it as gg/mm/aaaa once the focus leaves it. It can be empty (an empty field gives an
// invalid date and stores Null), and Tab and Shift+Tab always leave it. A text that is no date
// stays as typed, for correction, and the field is marked with the reason (FieldMark);
// the form's save refuses it (acceptAll). A calendar opens from the button at its right end, or
// with Alt+Down or F4.
class DatePicker : public QLineEdit {
    Q_OBJECT
public:
    using Kind = TypedDate::Kind;

    explicit DatePicker(QWidget* parent = nullptr);

    void setKind(Kind kind);
    Kind kind() const { return kind_; }

    // An invalid date empties the field.
    void setDateOrEmpty(const QDate& date);
    // The date typed, or an invalid date when the field is empty or its text is no date.
    QDate dateOrEmpty() const;
    QDate date() const { return dateOrEmpty(); }
    void setDate(const QDate& date) { setDateOrEmpty(date); }
    bool isEmpty() const;
    // The value a record stores: the date, or Null when the field is empty.
    QVariant storedValue() const;
    // Shows a stored value: an ISO date, or an empty field for Null and unreadable text.
    void showStored(const QVariant& value);

    // Why the text is no date; empty when it is a date or the field is empty.
    QString refusal() const;
    // The refusal named by the field's caption ("Data Corso: ..."); empty when there is none.
    QString refusalMessage() const;
    // Before a form is saved: true when every enabled date field under the form holds a date or
    // nothing; otherwise tells the first refusal (named by its field's caption) under the title,
    // shows that field and gives it the focus.
    static bool acceptAll(QWidget* form, const QString& title);

    void openCalendar();
    // The calendar while it is open (tests).
    QCalendarWidget* calendar() const;

Q_SIGNALS:
    // The date read from the text changed (typed, picked or set); invalid when there is none.
    void dateChanged(const QDate& date);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TypedDate::Reading reading() const;
    QString caption() const;
    void textChangedHere();
    // On leaving the field: a date is shown as gg/mm/aaaa, a refusal marked.
    void settle();
    void showMark(const QString& refusal);
    void pick(const QDate& date);

    Kind kind_ = Kind::Any;
    QDate emitted_;
    QPointer<QCalendarWidget> calendar_;
};

}  // namespace util
