/*
 * Drives the date field through real key events in a three-field form. Text typed and left with
 * Tab either becomes a date shown as dd/MM/yyyy, or stays as typed with its refusal set on the
 * field, its mark and its tooltip. TypedDate::read is also called directly with a fixed today to
 * check two-digit birth years. ScriptedPrompts records message-box prompts; each test must raise
 * every prompt it expects, which cleanup verifies. Stored values and the calendar popup opened
 * from the keyboard are covered too.
 */
#include <QCalendarWidget>
#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

#include "ScriptedSeams.h"
#include "util/TypedDate.h"
#include "util/widgets/DatePicker.h"
#include "util/widgets/FieldMark.h"

using util::DatePicker;
using util::FieldMark;
using util::TypedDate;

// Lets TypedDate::Kind be a data column read with QFETCH.
Q_DECLARE_METATYPE(util::TypedDate::Kind)

namespace {

// A form of three fields, the date field in the middle under its caption.
struct DateForm {
    // window is the first member and owns the three fields once the layout adopts them; the raw
    // pointers do not own anything.
    QWidget window;
    QLineEdit* before = new QLineEdit;
    DatePicker* date = new DatePicker;
    QLineEdit* after = new QLineEdit;

    DateForm() {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(before);
        auto* caption = new QLabel(QStringLiteral("Data Corso"));
        // The caption is the field's buddy; acceptAll's warning starts with this text, as "Data
        // Corso: ..." in refusedTextStaysMarkedAndStopsTheSave shows.
        caption->setBuddy(date);
        layout->addWidget(caption);
        layout->addWidget(date);
        layout->addWidget(after);
        // A fixed spot away from the pointer that init parks in the screen's bottom-right corner.
        window.move(40, 40);
    }

    bool showWithFocus(QWidget* focus) {
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window)) {
            return false;
        }
        focus->setFocus(Qt::OtherFocusReason);
        // Focus can land one event later, so it is polled; a false result lets the caller's
        // QVERIFY fail.
        return QTest::qWaitFor([focus] { return focus->hasFocus(); });
    }
    void type(const QString& text) {
        for (const QChar c : text) {
            // Keys go to the window, so they reach whichever widget has the focus. toLatin1 limits
            // typing to Latin-1 characters, and every text typed here is ASCII.
            QTest::keyClick(window.windowHandle(), static_cast<char>(c.toLatin1()));
        }
    }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(window.windowHandle(), key, modifiers);
    }
};

}  // namespace

class DatePickerTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void typed_data();
    void typed();
    void twoDigitBirthYears_data();
    void twoDigitBirthYears();
    void tabAndShiftTabLeaveAnEmptyField();
    void retypedAfterShiftTab();
    void refusedTextStaysMarkedAndStopsTheSave();
    void storedValues();
    void calendarFromTheKeyboard();

private:
    std::unique_ptr<ScriptedPrompts> prompts_;
};

void DatePickerTest::init() {
    // Parks the pointer in the primary screen's bottom-right corner, so no window opens under it.
    QCursor::setPos(QGuiApplication::primaryScreen()->geometry().bottomRight());
    prompts_ = std::make_unique<ScriptedPrompts>();
}

void DatePickerTest::cleanup() {
    // Fails the test when an expected prompt was never raised.
    prompts_->verifyAllAsked();
    prompts_.reset();
}

// What is typed into an empty field, then Tab: the date it holds and shows, or the refusal it
// marks while the text stays as typed.
void DatePickerTest::typed_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<TypedDate::Kind>("kind");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("refusal");  // the start of the reason, when the text is no date

    const auto any = TypedDate::Kind::Any;
    const QDate dec13(2023, 12, 13);
    QTest::newRow("slashes") << "13/12/2023" << any << dec13 << QString();
    QTest::newRow("eight digits") << "13122023" << any << dec13 << QString();
    // Six digits read as day, month and a two-digit year: 13, 12, 23.
    QTest::newRow("six digits") << "131223" << any << dec13 << QString();
    QTest::newRow("two-digit year") << "13/12/23" << any << dec13 << QString();
    QTest::newRow("points") << "13.12.2023" << any << dec13 << QString();
    QTest::newRow("dashes") << "13-12-2023" << any << dec13 << QString();
    QTest::newRow("blank before digits") << " 13122023" << any << dec13 << QString();
    QTest::newRow("one-digit day and month") << "1/2/26" << any << QDate(2026, 2, 1) << QString();
    QTest::newRow("5/3/24") << "5/3/24" << any << QDate(2024, 3, 5) << QString();
    // These two rows show the split for Any: 69 goes to 2069 and 70 to 1970.
    QTest::newRow("69 is 2069") << "31/12/69" << any << QDate(2069, 12, 31) << QString();
    QTest::newRow("70 is 1970") << "1/1/70" << any << QDate(1970, 1, 1) << QString();
    QTest::newRow("leap day") << "29/02/2024" << any << QDate(2024, 2, 29) << QString();
    // For a birth date, 75 gives 1975.
    QTest::newRow("birth, last century") << "13/12/75" << TypedDate::Kind::Birth << QDate(1975, 12, 13) << QString();
    QTest::newRow("empty") << "" << any << QDate() << QString();
    QTest::newRow("blanks only") << "   " << any << QDate() << QString();

    // The refusal names the day and the month's length: 29 days in leap 2024, 28 in 2023 below.
    QTest::newRow("31 February") << "31/02/2024" << any << QDate()
                                 << "Il giorno 31 non esiste: febbraio 2024 ha 29 giorni.";
    QTest::newRow("29 February, no leap year")
        << "29/02/2023" << any << QDate() << "Il giorno 29 non esiste: febbraio 2023 ha 28 giorni.";
    QTest::newRow("day 0") << "00/01/2024" << any << QDate() << "Il giorno 0 non esiste";
    QTest::newRow("month 13") << "13/13/2023" << any << QDate() << "Il mese 13 non esiste";
    QTest::newRow("month 0") << "130023" << any << QDate() << "Il mese 0 non esiste";
    // A day and month with no year is refused with its own reason, separately from an unreadable
    // text.
    QTest::newRow("no year") << "13/12" << any << QDate() << "Manca l'anno";
    QTest::newRow("four digits") << "1312" << any << QDate() << "Manca l'anno";
    // A three-digit year makes the whole text unreadable, unlike a missing year.
    QTest::newRow("three-digit year") << "13/12/202" << any << QDate() << "Data non leggibile";
    QTest::newRow("seven digits") << "1312202" << any << QDate() << "Data non leggibile";
    // A four-digit year can still be refused, as 5324 is.
    QTest::newRow("year out of range") << "01/03/5324" << any << QDate() << "L'anno 5324 non è accettato";
    QTest::newRow("letters") << "13 dic 2023" << any << QDate() << "Data non leggibile";
    // The birth kind refuses a future date; the Any rows above accept any valid date.
    QTest::newRow("birth in the future") << "01/01/2099" << TypedDate::Kind::Birth << QDate()
                                         << "Una data di nascita non può essere nel futuro";
}

void DatePickerTest::typed() {
    QFETCH(QString, typed);
    QFETCH(TypedDate::Kind, kind);
    QFETCH(QDate, date);
    QFETCH(QString, refusal);

    DateForm form;
    form.date->setKind(kind);
    // An empty date starts the field blank before anything is typed.
    form.date->setDateOrEmpty(QDate());
    QVERIFY(form.showWithFocus(form.date));
    form.type(typed);
    form.key(Qt::Key_Tab);
    // Even a refused text lets the focus move on.
    QVERIFY(form.after->hasFocus());  // never held in the field

    QCOMPARE(form.date->dateOrEmpty(), date);
    // With no date, the stored value is a null QVariant.
    QCOMPARE(form.date->storedValue(), date.isValid() ? QVariant(date) : QVariant());
    if (refusal.isEmpty()) {
        QCOMPARE(form.date->text(), date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString());
        QVERIFY(form.date->refusal().isEmpty());
        QVERIFY(FieldMark::reason(form.date).isEmpty());
    } else {
        QCOMPARE(form.date->text(), typed);  // kept for correction
        QVERIFY2(form.date->refusal().startsWith(refusal), qPrintable(form.date->refusal()));
        // The same reason appears on the field's mark and at the start of its tooltip.
        QVERIFY(FieldMark::reason(form.date).startsWith(refusal));
        QVERIFY(form.date->toolTip().startsWith(refusal));
    }
}

// A birth date's two-digit year is the latest that is not after today.
void DatePickerTest::twoDigitBirthYears_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("birth");
    QTest::addColumn<QDate>("other");
    // With today as 14 December 2026, a birth date typed as today stays in 2026. One day later,
    // 15/12/26, would be in the future, so it becomes 1926, while Any takes 2026.
    QTest::newRow("today") << "14/12/26" << QDate(2026, 12, 14) << QDate(2026, 12, 14);
    QTest::newRow("tomorrow") << "15/12/26" << QDate(1926, 12, 15) << QDate(2026, 12, 15);
    QTest::newRow("later this century") << "1/1/40" << QDate(1940, 1, 1) << QDate(2040, 1, 1);
    QTest::newRow("earlier this century") << "1/1/05" << QDate(2005, 1, 1) << QDate(2005, 1, 1);
    QTest::newRow("last century") << "1/1/85" << QDate(1985, 1, 1) << QDate(1985, 1, 1);
}

void DatePickerTest::twoDigitBirthYears() {
    QFETCH(QString, typed);
    QFETCH(QDate, birth);
    QFETCH(QDate, other);
    // A fixed today makes these results independent of the day the test runs.
    const QDate today(2026, 12, 14);
    QCOMPARE(TypedDate::read(typed, TypedDate::Kind::Birth, today).date, birth);
    QCOMPARE(TypedDate::read(typed, TypedDate::Kind::Any, today).date, other);
}

void DatePickerTest::tabAndShiftTabLeaveAnEmptyField() {
    DateForm form;
    form.date->setDateOrEmpty(QDate());
    QVERIFY(form.showWithFocus(form.before));
    form.key(Qt::Key_Tab);
    QVERIFY(form.date->hasFocus());
    form.key(Qt::Key_Tab);
    QVERIFY(form.after->hasFocus());
    form.key(Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(form.date->hasFocus());
    form.key(Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(form.before->hasFocus());
    // Passing through the field in both directions without typing leaves it empty, with no stored
    // value and no mark.
    QVERIFY(form.date->isEmpty());
    QCOMPARE(form.date->storedValue(), QVariant());
    QVERIFY(FieldMark::reason(form.date).isEmpty());
}

// Coming back with Shift+Tab into a field that holds a date selects all of it: what is typed
// replaces the whole date, not one part of it.
void DatePickerTest::retypedAfterShiftTab() {
    DateForm form;
    form.date->setDateOrEmpty(QDate(2026, 12, 5));
    QVERIFY(form.showWithFocus(form.after));
    form.key(Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(form.date->hasFocus());
    // The spy starts after the field has the focus, so only changes caused by the typing are
    // recorded.
    QSignalSpy changed(form.date, &DatePicker::dateChanged);
    form.type(QStringLiteral("5/3/24"));
    form.key(Qt::Key_Tab);
    // The whole date is replaced: "5/3/24" is shown as 05/03/2024.
    QCOMPARE(form.date->text(), QStringLiteral("05/03/2024"));
    QCOMPARE(form.date->dateOrEmpty(), QDate(2024, 3, 5));
    QVERIFY(!changed.isEmpty());
    QCOMPARE(changed.last().at(0).toDate(), QDate(2024, 3, 5));
}

void DatePickerTest::refusedTextStaysMarkedAndStopsTheSave() {
    DateForm form;
    form.date->setDateOrEmpty(QDate());
    QVERIFY(form.showWithFocus(form.date));
    form.type(QStringLiteral("31/02/2024"));
    form.key(Qt::Key_Tab);
    QVERIFY(form.after->hasFocus());
    // Leaving with a refused text raises no prompt; the refusal is only warned about when saving.
    QVERIFY(prompts_->seen().isEmpty());  // no message box on the way out

    // The expected prompt is registered before acceptAll raises it.
    prompts_->expect(QStringLiteral("warning"));
    // acceptAll refuses the save, warns with the caption before the reason, and puts the focus
    // back in the field.
    QVERIFY(!DatePicker::acceptAll(&form.window, QStringLiteral("Formazione")));
    QCOMPARE(prompts_->last().text, QStringLiteral("Data Corso: Il giorno 31 non esiste: febbraio 2024 ha 29 giorni."));
    QVERIFY(QTest::qWaitFor([&form] { return form.date->hasFocus(); }));
    QCOMPARE(form.date->text(), QStringLiteral("31/02/2024"));

    form.type(QStringLiteral("29/02/2024"));  // the text is selected: typing replaces it
    // The mark is already gone after typing a valid date, before any Tab.
    QVERIFY(FieldMark::reason(form.date).isEmpty());
    QVERIFY(DatePicker::acceptAll(&form.window, QStringLiteral("Formazione")));
    QCOMPARE(form.date->dateOrEmpty(), QDate(2024, 2, 29));

    // A disabled field does not stop the save.
    form.date->setText(QStringLiteral("99/99/99"));
    form.date->setEnabled(false);
    QVERIFY(DatePicker::acceptAll(&form.window, QStringLiteral("Formazione")));
}

void DatePickerTest::storedValues() {
    DatePicker date;
    // A stored ISO text is read as a date and shown as dd/MM/yyyy.
    date.showStored(QVariant(QStringLiteral("2024-03-05")));
    QCOMPARE(date.text(), QStringLiteral("05/03/2024"));
    QCOMPARE(date.storedValue(), QVariant(QDate(2024, 3, 5)));
    date.showStored(QVariant());
    QVERIFY(date.isEmpty());
    QCOMPARE(date.storedValue(), QVariant());
    // An unreadable stored value leaves the field empty.
    date.showStored(QVariant(QStringLiteral("nonsense")));
    QVERIFY(date.isEmpty());
    date.setDate(QDate(2025, 1, 2));
    QCOMPARE(date.date(), QDate(2025, 1, 2));
}

void DatePickerTest::calendarFromTheKeyboard() {
    DateForm form;
    form.date->setDateOrEmpty(QDate(2024, 3, 5));
    QVERIFY(form.showWithFocus(form.date));
    // Alt+Down opens the calendar on the field's date; F4 does the same further down.
    form.key(Qt::Key_Down, Qt::AltModifier);
    QCalendarWidget* calendar = form.date->calendar();
    QVERIFY(calendar);
    QVERIFY(QTest::qWaitFor([calendar] { return calendar->isVisible(); }));
    QCOMPARE(calendar->selectedDate(), QDate(2024, 3, 5));
    // Right moves the selection one day later, and Return accepts 6 March and closes the popup.
    QTest::keyClick(calendar->windowHandle(), Qt::Key_Right);
    QTest::keyClick(calendar->windowHandle(), Qt::Key_Return);
    QVERIFY(QTest::qWaitFor([calendar] { return !calendar->isVisible(); }));
    QCOMPARE(form.date->dateOrEmpty(), QDate(2024, 3, 6));
    QCOMPARE(form.date->text(), QStringLiteral("06/03/2024"));

    form.key(Qt::Key_F4);
    QVERIFY(QTest::qWaitFor([calendar] { return calendar->isVisible(); }));
    // Escape closes the calendar and leaves the date unchanged.
    QTest::keyClick(calendar->windowHandle(), Qt::Key_Escape);
    QVERIFY(QTest::qWaitFor([calendar] { return !calendar->isVisible(); }));
    QCOMPARE(form.date->dateOrEmpty(), QDate(2024, 3, 6));
}

QTEST_MAIN(DatePickerTest)
#include "tst_datepicker.moc"
