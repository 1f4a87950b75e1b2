/*
 * Checks that Qt's own widgets and the default QLocale speak Italian once app::QtItalianTexts is
 * installed, even though main forces an English locale before the application starts. initTestCase
 * first confirms that the system locale is not Italian, so every later check can pass only because
 * of the install. The test then reads a date editor's text and locale, the calendar's month button
 * and first weekday, and number and short-date formatting through a default-constructed QLocale.
 */
#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QLocale>
#include <QTest>
#include <QToolButton>

#include "app/QtItalianTexts.h"

// The program speaks Italian on a machine set to another language: this test runs as if the
// machine spoke English (see main below).
class ItalianTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void datesAndNumbersAreItalian();
};

void ItalianTest::initTestCase() {
    QVERIFY(QLocale::system().language() != QLocale::Italian);
    app::QtItalianTexts::install(*QCoreApplication::instance());
}

void ItalianTest::datesAndNumbersAreItalian() {
    QDateEdit date(QDate(2026, 1, 15));
    date.setDisplayFormat(QStringLiteral("dddd d MMMM yyyy"));
    QCOMPARE(date.text(), QStringLiteral("giovedì 15 gennaio 2026"));
    QCOMPARE(date.locale().language(), QLocale::Italian);

    QCalendarWidget calendar;
    calendar.setSelectedDate(QDate(2026, 3, 9));
    calendar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&calendar));
    // The month name is read from the calendar's tool button named qt_calendar_monthbutton. The
    // window must be exposed first, and the QVERIFY stops the test cleanly if no such child
    // exists.
    auto* month = calendar.findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
    QVERIFY(month);
    QCOMPARE(month->text(), QStringLiteral("marzo"));
    QCOMPARE(calendar.firstDayOfWeek(), Qt::Monday);

    // With Italian separators, 1234.5 in fixed notation with 2 decimals becomes "1.234,50": a dot
    // groups the thousands and a comma marks the decimals.
    QCOMPARE(QLocale().toString(1234.5, 'f', 2), QStringLiteral("1.234,50"));
    QCOMPARE(QLocale().toString(QDate(2026, 1, 15), QLocale::ShortFormat), QStringLiteral("15/01/26"));
}

int main(int argc, char** argv) {
    // The machine's language is English.
    qputenv("LC_ALL", "en_US.UTF-8");
    qputenv("LANG", "en_US.UTF-8");
    qputenv("LANGUAGE", "en_US");
    QApplication application(argc, argv);
    ItalianTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_italian.moc"
