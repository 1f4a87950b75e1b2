/*
 * A line edit for dates that reads its text through TypedDate::read, using its kind and today's
 * date. It emits dateChanged whenever the read date changes. Refusal marks are cleared as soon as
 * the text reads correctly, but a new mark is shown only in settle, that is on Return or when
 * focus leaves for anything but the calendar pop-up. The calendar pop-up is created on first use.
 * acceptAll checks every enabled field of a form and stops at the first one that refuses its text.
 */
#include "util/widgets/DatePicker.h"

#include <QAction>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabWidget>

#include "util/Seams.h"
#include "util/widgets/FieldMark.h"
#include "util/widgets/ToolIcons.h"

namespace util {

namespace {

const QString kHint = QStringLiteral("gg/mm/aaaa");
const QString kTip = QStringLiteral("Data (gg/mm/aaaa); Alt+Freccia giù apre il calendario");

// Brings forward the tab pages that hold the widget, so that it can be seen and given the focus.
void showPagesOf(QWidget* widget) {
    // Climbs through every ancestor, so nested tab pages are all brought forward. A stack page
    // that belongs to a QTabWidget is switched through the tab widget, so that its tab bar
    // follows.
    for (QWidget* child = widget; child && child->parentWidget(); child = child->parentWidget()) {
        auto* stack = qobject_cast<QStackedWidget*>(child->parentWidget());
        if (!stack) {
            continue;
        }
        if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget())) {
            tabs->setCurrentWidget(child);
        } else {
            stack->setCurrentWidget(child);
        }
    }
}

}  // namespace

DatePicker::DatePicker(QWidget* parent) : QLineEdit(parent) {
    setPlaceholderText(kHint);
    setToolTip(kTip);
    QAction* calendarTool = addAction(ToolIcons::forTool(QString(), QStringLiteral("calendario")), TrailingPosition);
    calendarTool->setObjectName(QStringLiteral("calendario"));
    calendarTool->setText(QStringLiteral("Calendario"));
    calendarTool->setToolTip(QStringLiteral("Apre il calendario (Alt+Freccia giù)"));
    connect(calendarTool, &QAction::triggered, this, &DatePicker::openCalendar);
    connect(this, &QLineEdit::textChanged, this, &DatePicker::textChangedHere);
    connect(this, &QLineEdit::returnPressed, this, &DatePicker::settle);
    // Both connections above are already in place, so setText runs textChangedHere and may emit
    // dateChanged during construction.
    setDateOrEmpty(QDate::currentDate());
    // Room for a sample date, twice the line height for the trailing calendar action, and 16
    // pixels more.
    const int width = fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 2 * fontMetrics().height() + 16;
    setMinimumWidth(width);
}

void DatePicker::setKind(Kind kind) {
    kind_ = kind;
    // Reading again with the new kind can clear a mark or emit dateChanged even though the text
    // did not change.
    textChangedHere();
}

TypedDate::Reading DatePicker::reading() const {
    return TypedDate::read(text(), kind_, QDate::currentDate());
}

void DatePicker::setDateOrEmpty(const QDate& date) {
    setText(TypedDate::shown(date));
    showMark(QString());
}

QDate DatePicker::dateOrEmpty() const {
    return reading().date;
}

bool DatePicker::isEmpty() const {
    return text().trimmed().isEmpty();
}

QVariant DatePicker::storedValue() const {
    const QDate date = dateOrEmpty();
    // An empty or refused reading gives a null QVariant, so storage receives no value rather than
    // an invalid date.
    return date.isValid() ? QVariant(date) : QVariant();
}

void DatePicker::showStored(const QVariant& value) {
    // Only the first ten characters are parsed as an ISO date, so a stored value with a time part
    // reads as its date; text that does not parse gives an invalid QDate.
    setDateOrEmpty(QDate::fromString(value.toString().left(10), Qt::ISODate));
}

QString DatePicker::refusal() const {
    return reading().refusal;
}

void DatePicker::textChangedHere() {
    const TypedDate::Reading now = reading();
    // A mark goes as soon as the text is right; a new one waits until the field is left.
    if (now.refusal.isEmpty()) {
        showMark(QString());
    }
    // Keystrokes that leave the read date unchanged emit nothing.
    if (now.date != emitted_) {
        emitted_ = now.date;
        Q_EMIT dateChanged(emitted_);
    }
}

void DatePicker::settle() {
    const TypedDate::Reading now = reading();
    if (!now.refusal.isEmpty()) {
        showMark(now.refusal);
        return;
    }
    const QString shown = TypedDate::shown(now.date);
    // The text is rewritten into the shown form only when it differs from it.
    if (text() != shown) {
        setText(shown);
    }
    showMark(QString());
}

void DatePicker::showMark(const QString& refusal) {
    FieldMark::set(this, refusal);
}

QString DatePicker::caption() const {
    if (const QWidget* top = window()) {
        const QList<QLabel*> labels = top->findChildren<QLabel*>();
        for (const QLabel* label : labels) {
            if (label->buddy() == this) {
                QString text = label->text();
                text.remove(QLatin1Char('&'));
                // Strips mnemonic markers and a trailing colon, so "&Data inizio:" gives "Data
                // inizio". Without a buddy label the accessible name is used.
                return text.trimmed().remove(QRegularExpression(QStringLiteral(":$")));
            }
        }
    }
    return accessibleName();
}

QString DatePicker::refusalMessage() const {
    const QString why = refusal();
    if (why.isEmpty()) {
        return {};
    }
    const QString name = caption();
    // A caption of "Scadenza" gives "Scadenza: " followed by the refusal text.
    return name.isEmpty() ? why : QStringLiteral("%1: %2").arg(name, why);
}

bool DatePicker::acceptAll(QWidget* form, const QString& title) {
    const QList<DatePicker*> fields = form->findChildren<DatePicker*>();
    // Fields are taken in findChildren order and disabled ones are skipped. The first refusal is
    // marked and reported, its page is brought forward, and its text is selected for retyping.
    // True means no field refused, including when there are none.
    for (DatePicker* field : fields) {
        if (!field->isEnabled()) {
            continue;
        }
        const QString why = field->refusalMessage();
        if (why.isEmpty()) {
            continue;
        }
        field->showMark(field->refusal());
        Seams::prompts().warning(title, why);
        showPagesOf(field);
        field->setFocus(Qt::OtherFocusReason);
        field->selectAll();
        return false;
    }
    return true;
}

// The calendar ------------------------------------------------------------------------------------

void DatePicker::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Down && event->modifiers() == Qt::AltModifier) ||
        (event->key() == Qt::Key_F4 && event->modifiers() == Qt::NoModifier)) {
        openCalendar();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void DatePicker::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // Focus that moves to the calendar pop-up must not settle, and so mark, a half-typed date.
    if (event->reason() != Qt::PopupFocusReason) {
        settle();
    }
}

QCalendarWidget* DatePicker::calendar() const {
    return calendar_;
}

void DatePicker::openCalendar() {
    if (!calendar_) {
        // Parented to the field, so it is deleted with it. The Qt::Popup flag makes it a pop-up
        // window of its own.
        calendar_ = new QCalendarWidget(this);
        calendar_->setWindowFlags(Qt::Popup);
        calendar_->setObjectName(QStringLiteral("calendario"));
        calendar_->setAccessibleName(QStringLiteral("Calendario"));
        calendar_->setGridVisible(true);
        calendar_->installEventFilter(this);
        connect(calendar_, &QCalendarWidget::clicked, this, &DatePicker::pick);
        connect(calendar_, &QCalendarWidget::activated, this, &DatePicker::pick);
    }
    const QDate shown = dateOrEmpty();
    // Opens on the field's date, or on today when the field is empty or refused.
    calendar_->setSelectedDate(shown.isValid() ? shown : QDate::currentDate());
    calendar_->adjustSize();
    calendar_->move(mapToGlobal(QPoint(0, height())));
    calendar_->show();
    calendar_->setFocus(Qt::PopupFocusReason);
}

void DatePicker::pick(const QDate& date) {
    setDateOrEmpty(date);
    // setText clears the modified flag, so a date picked from the calendar is marked as a user
    // edit here.
    setModified(true);
    if (calendar_) {
        calendar_->hide();
    }
    setFocus(Qt::PopupFocusReason);
}

bool DatePicker::eventFilter(QObject* watched, QEvent* event) {
    // Escape closes the calendar and leaves the date unchanged; returning true keeps the calendar
    // from handling the key as well.
    if (watched == calendar_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        calendar_->hide();
        setFocus(Qt::PopupFocusReason);
        return true;
    }
    return QLineEdit::eventFilter(watched, event);
}

}  // namespace util
