/*
 * Tests three input helpers by typing and moving the mouse in real windows. TypeAhead completes
 * combo-box entries as keys arrive. BalloonTip shows hover tips and clamps its opacity and times.
 * DecimalComma turns a trailing point into a comma. Small form structs build each window, and
 * showWithFocus waits for an active window and a focused widget before any key is sent. init parks
 * the pointer first, so a tip appears only when a test moves the mouse.
 */
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCursor>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "util/widgets/BalloonTip.h"
#include "util/widgets/DecimalComma.h"
#include "util/widgets/TypeAhead.h"

using util::BalloonTip;
using util::DecimalComma;
using util::TypeAhead;

namespace {

// Shows the window, waits until it is the active one and gives the widget the focus.
bool showWithFocus(QWidget& window, QWidget* focus) {
    // A fixed spot, away from the pointer parked in the screen's bottom-right corner.
    window.move(40, 40);
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window)) {
        return false;
    }
    focus->setFocus();
    // The focus is polled, since it may land one event later; a false result lets the caller's
    // QVERIFY fail.
    return QTest::qWaitFor([focus] { return focus->hasFocus(); });
}

// Types the keys into the active window, so they reach whichever widget has the focus. Every
// character is one key; '^' stands for the Home key and DEL for the Delete key (with the text
// X11 gives it).
void type(QWidget& window, const QByteArray& keys) {
    for (const char key : keys) {
        if (key == '^') {
            QTest::keyClick(window.windowHandle(), Qt::Key_Home);
        } else if (key == '\x7f') {
            // sendKeyEvent is used because it carries both the Delete key code and a text, which a
            // keyClick with one char cannot.
            QTest::sendKeyEvent(QTest::Click, window.windowHandle(), Qt::Key_Delete, QStringLiteral("\x7f"),
                                Qt::NoModifier);
        } else {
            // Other characters, including \b, \r and \t, go through keyClick, which turns them
            // into Backspace, Return and Tab.
            QTest::keyClick(window.windowHandle(), key);
        }
    }
}

// A form with a province box and a field after it, the box starting empty.
struct ComboForm {
    QWidget window;
    QComboBox* combo = new QComboBox;
    QLineEdit* next = new QLineEdit;
    TypeAhead* typeAhead = nullptr;

    ComboForm(const QStringList& entries, bool editable) {
        combo->setEditable(editable);
        // With NoInsert, Enter never adds the typed text as a new item, so unmatched text keeps
        // the index at -1.
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->addItems(entries);
        // Index -1 makes the box start empty, with no entry chosen.
        combo->setCurrentIndex(-1);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(combo);
        layout->addWidget(next);
        // The helper goes onto the filled box; the returned pointer is what the entryChosen spy
        // listens to.
        typeAhead = TypeAhead::install(combo);
    }
};

// A form with two buttons, the first one carrying a tip.
struct TipForm {
    QWidget window;
    QPushButton* first = new QPushButton(QStringLiteral("Primo"));
    QPushButton* second = new QPushButton(QStringLiteral("Secondo"));
    // The tip is a member, not a widget in the layout; create gives it this window as the parent
    // of its tip window.
    BalloonTip tip;

    TipForm() {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(first);
        layout->addWidget(second);
        window.resize(200, 100);
        // Opacity 85 percent, which the opacity rows show becomes 217 of 255.
        tip.create(&window, QStringLiteral("DPI"), BalloonTip::Icon::Information, QColor(215, 233, 254),
                   QColor(Qt::black), 85);
        // A 10 ms delay keeps hover waits short, and the maximum visible time keeps the tip up
        // while a test checks it.
        tip.setDelayTime(10);
        tip.setVisibleTime(32767);
    }

    // Hovers the control and waits for its tip.
    bool hover(QWidget* control, const QPoint& at = QPoint(5, 5)) {
        // The spy exists before the move, so it catches the tip shown because of it. The check
        // then requires exactly one showing, and for this control.
        QSignalSpy shown(&tip, &BalloonTip::tipShown);
        QTest::mouseMove(control, at);
        return QTest::qWaitFor([&] { return shown.count() == 1; }) && tip.shownFor() == control;
    }
    // Moves the mouse off the tipped control and waits for the tip to go.
    bool leave() {
        // The pointer moves onto the second button, which has no tip.
        QTest::mouseMove(second, QPoint(5, 5));
        return QTest::qWaitFor([this] { return !tip.isTipShown(); });
    }
};

}  // namespace

class TestInputHelpers : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();

    void typeAhead_data();
    void typeAhead();
    void typeAheadLetsEnterAndTabThrough();

    void opacity_data();
    void opacity();
    void times_data();
    void times();
    void tipShowsWhileHovered();
    void tipHidesAfterVisibleTime();
    void tipPlacement_data();
    void tipPlacement();
    void maxWidthWrapsLongTexts();
    void standardTips();

    void decimalComma_data();
    void decimalComma();
};

void TestInputHelpers::init() {
    // The pointer waits off every window, so a new window never opens under it.
    QCursor::setPos(QGuiApplication::primaryScreen()->geometry().bottomRight());
}

void TestInputHelpers::typeAhead_data() {
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<bool>("editable");
    QTest::addColumn<QByteArray>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");  // editable boxes only
    QTest::addColumn<QString>("selected");
    QTest::addColumn<int>("index");
    QTest::addColumn<QList<int>>("chosen");

    // "M O" starts with "M ", so the blank row below shows that a blank does not complete to it.
    const QStringList provinces{QStringLiteral("MI"), QStringLiteral("MN"), QStringLiteral("M O")};
    // clang-format off
    QTest::newRow("m shows MI, I selected") << provinces << true << QByteArray("m") << "MI" << 1 << "I" << 0 << QList<int>{0};
    // n replaces the selected I, so MN matches exactly with nothing left to select, and 0 then 1
    // are emitted.
    QTest::newRow("then n gives MN") << provinces << true << QByteArray("mn") << "MN" << 2 << "" << 1 << QList<int>{0, 1};
    QTest::newRow("first in list order") << QStringList{"MN", "MI"} << true << QByteArray("m") << "MN" << 1 << "N" << 0 << QList<int>{0};
    // Matching ignores case and shows the entry's own case. m picks Milano (0), then O and N both
    // give MONZA, so 1 is emitted twice even though the entry is the same.
    QTest::newRow("case ignored") << QStringList{"Milano", "MONZA"} << true << QByteArray("mON") << "MONZA" << 3 << "ZA" << 1 << QList<int>{0, 1, 1};
    // x after M matches nothing: the text stays as typed, the index drops to -1 and nothing new is
    // emitted.
    QTest::newRow("no entry continues") << provinces << true << QByteArray("mx") << "Mx" << 2 << "" << -1 << QList<int>{0};
    QTest::newRow("no entry at all") << provinces << true << QByteArray("x") << "x" << 1 << "" << -1 << QList<int>{};
    // x, then Home, then m gives "mx". The text after the caret takes part in the match, so
    // nothing matches and nothing is emitted.
    QTest::newRow("text after caret kept") << provinces << true << QByteArray("x^m") << "mx" << 2 << "" << -1 << QList<int>{};
    // The same sequence with i gives "mi", which matches MI; it completes with the caret after the
    // two letters.
    QTest::newRow("text after caret completes") << provinces << true << QByteArray("i^m") << "MI" << 2 << "" << 0 << QList<int>{0};
    // Backspace removes the selected completion, leaving "M"; the index stays 0 with no new
    // emission.
    QTest::newRow("backspace deletes") << provinces << true << QByteArray("m\b") << "M" << 1 << "" << 0 << QList<int>{0};
    QTest::newRow("delete deletes") << provinces << true << QByteArray("m\x7f") << "M" << 1 << "" << 0 << QList<int>{0};
    // The blank is inserted as typed. The index stays on MI, with no completion to "M O" and no
    // new emission.
    QTest::newRow("blank is typed") << provinces << true << QByteArray("m ") << "M " << 2 << "" << 0 << QList<int>{0};
    // In a box that cannot be edited there is no caret to check, so the caret column is -1. The
    // typed letters still accumulate into a prefix, and "mn" picks MN.
    QTest::newRow("list: m") << provinces << false << QByteArray("m") << "MI" << -1 << "" << 0 << QList<int>{0};
    QTest::newRow("list: mn") << provinces << false << QByteArray("mn") << "MN" << -1 << "" << 1 << QList<int>{0, 1};
    // In list mode an unmatched key keeps the last entry matched.
    QTest::newRow("list: no entry continues") << provinces << false << QByteArray("mnx") << "MN" << -1 << "" << 1 << QList<int>{0, 1};
    // With no match at all, the list box stays empty at index -1.
    QTest::newRow("list: no entry at all") << provinces << false << QByteArray("x") << "" << -1 << "" << -1 << QList<int>{};
    // clang-format on
}

void TestInputHelpers::typeAhead() {
    QFETCH(QStringList, entries);
    QFETCH(bool, editable);
    QFETCH(QByteArray, keys);
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(QString, selected);
    QFETCH(int, index);
    QFETCH(QList<int>, chosen);

    ComboForm form(entries, editable);
    QSignalSpy chosenSpy(form.typeAhead, &TypeAhead::entryChosen);
    QVERIFY(showWithFocus(form.window, form.combo));

    type(form.window, keys);

    QCOMPARE(form.combo->currentText(), text);
    QCOMPARE(form.combo->currentIndex(), index);
    if (editable) {
        QCOMPARE(form.combo->lineEdit()->cursorPosition(), caret);
        QCOMPARE(form.combo->lineEdit()->selectedText(), selected);
    }
    QList<int> emitted;
    for (const QList<QVariant>& call : chosenSpy) {
        // The first argument of each emission is the chosen index.
        emitted << call.at(0).toInt();
    }
    QCOMPARE(emitted, chosen);
}

void TestInputHelpers::typeAheadLetsEnterAndTabThrough() {
    ComboForm form({QStringLiteral("MI"), QStringLiteral("MN")}, true);
    QSignalSpy enter(form.combo->lineEdit(), &QLineEdit::returnPressed);
    QVERIFY(showWithFocus(form.window, form.combo));

    // Return reaches the line edit exactly once, and the completed MI is kept.
    type(form.window, "m\r");
    QCOMPARE(enter.count(), 1);
    QCOMPARE(form.combo->currentText(), QStringLiteral("MI"));

    type(form.window, "\t");
    // Tab moves the focus on without changing the chosen text.
    QTRY_VERIFY(form.next->hasFocus());
    QCOMPARE(form.combo->currentText(), QStringLiteral("MI"));
}

void TestInputHelpers::opacity_data() {
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("applied");
    // These rows fit clamping the percent to 0–100 and scaling to 0–255 with rounding. For
    // example, 85 gives 216.75, which rounds to 217; 50 gives 127.5, which rounds to 128.
    QTest::newRow("above 100: opaque") << 150 << 255;
    QTest::newRow("100") << 100 << 255;
    QTest::newRow("standard 85") << 85 << 217;
    QTest::newRow("half, rounded") << 50 << 128;
    QTest::newRow("0") << 0 << 0;
    QTest::newRow("negative: invisible") << -5 << 0;
}

void TestInputHelpers::opacity() {
    QFETCH(int, percent);
    QFETCH(int, applied);
    QWidget window;
    BalloonTip tip;
    tip.create(&window, QStringLiteral("DPI"), BalloonTip::Icon::Information, Qt::white, Qt::black, percent);
    QCOMPARE(tip.opacity(), applied);
    QVERIFY(tip.tipWindow());
    // The tip window's own opacity, scaled back to 0–255 and rounded, agrees with the stored
    // value.
    QCOMPARE(qRound(tip.tipWindow()->windowOpacity() * 255), applied);
}

void TestInputHelpers::times_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("applied");
    // Both times are clamped to 0–32767; a negative value becomes 0.
    QTest::newRow("above the limit") << 100000 << 32767;
    QTest::newRow("the limit") << 32767 << 32767;
    QTest::newRow("standard") << 600 << 600;
    QTest::newRow("zero") << 0 << 0;
    QTest::newRow("negative") << -1 << 0;
}

void TestInputHelpers::times() {
    QFETCH(int, value);
    QFETCH(int, applied);
    BalloonTip tip;
    for (const char* name : {"DelayTime", "VisibleTime"}) {
        // setProperty returns true only for a declared Qt property, so this also checks that both
        // properties exist under these names.
        QVERIFY(tip.setProperty(name, value));
        QCOMPARE(tip.property(name).toInt(), applied);
    }
    QCOMPARE(tip.delayTime(), applied);
    QCOMPARE(tip.visibleTime(), applied);
}

void TestInputHelpers::tipShowsWhileHovered() {
    TipForm form;
    // A \r\n in the control's text is shown as a plain \n.
    form.tip.addControl(form.first, QStringLiteral("Prima riga\r\nSeconda riga"));
    QVERIFY(showWithFocus(form.window, form.second));
    QVERIFY(!form.tip.isTipShown());

    QVERIFY(form.hover(form.first));
    QCOMPARE(form.tip.shownText(), QStringLiteral("Prima riga\nSeconda riga"));
    // The window is taller than two line spacings, so both lines are laid out.
    QVERIFY(form.tip.tipWindow()->height() > 2 * form.tip.tipWindow()->fontMetrics().lineSpacing());
    // The tip window does not take activation, and the focus stays on the second button.
    QVERIFY(!form.tip.tipWindow()->isActiveWindow());
    QVERIFY(form.second->hasFocus());

    QVERIFY(form.leave());
    QCOMPARE(form.tip.shownFor(), nullptr);

    // Hovering again shows it again; a click puts it away.
    QVERIFY(form.hover(form.first));
    // A click on the control hides its tip at once.
    QTest::mouseClick(form.first, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(!form.tip.isTipShown());
}

void TestInputHelpers::tipHidesAfterVisibleTime() {
    TipForm form;
    // 50 ms, so the tip hides on its own long before QTRY_COMPARE gives up.
    form.tip.setVisibleTime(50);
    form.tip.addControl(form.first, QStringLiteral("Casco"));
    QSignalSpy hidden(&form.tip, &BalloonTip::tipHidden);
    QVERIFY(showWithFocus(form.window, form.second));

    QVERIFY(form.hover(form.first));
    // The hidden signal fires exactly once, without the pointer leaving the control.
    QTRY_COMPARE(hidden.count(), 1);
    QVERIFY(!form.tip.isTipShown());
}

void TestInputHelpers::tipPlacement_data() {
    QTest::addColumn<bool>("centred");
    QTest::newRow("at the mouse") << false;
    QTest::newRow("centred under the control") << true;
}

void TestInputHelpers::tipPlacement() {
    QFETCH(bool, centred);
    TipForm form;
    // A tall control keeps the mouse point well above its bottom edge, which separates the two
    // placements.
    form.first->setMinimumHeight(80);
    form.tip.addControl(form.first, QStringLiteral("Casco"), centred);
    QVERIFY(showWithFocus(form.window, form.second));

    const QPoint mouse(30, 5);
    QVERIFY(form.hover(form.first, mouse));
    const QRect tip = form.tip.tipWindow()->frameGeometry();
    const QRect control(form.first->mapToGlobal(QPoint(0, 0)), form.first->size());
    const QPoint mouseOnScreen = form.first->mapToGlobal(mouse);
    if (centred) {
        // Centred: the horizontal centres differ by at most 1 pixel, and the tip starts on the row
        // just below the control.
        QVERIFY2(qAbs(tip.center().x() - control.center().x()) <= 1, "not centred under the control");
        QCOMPARE(tip.top(), control.bottom() + 1);
    } else {
        // At the mouse: the mouse's x falls in the tip's left half, and the tip starts below the
        // mouse but above the control's bottom.
        QVERIFY2(tip.left() < mouseOnScreen.x() && mouseOnScreen.x() < tip.left() + tip.width() / 2,
                 "the stem is not under the mouse");
        QVERIFY(tip.top() > mouseOnScreen.y());
        QVERIFY(tip.top() < control.bottom());
    }
}

void TestInputHelpers::maxWidthWrapsLongTexts() {
    TipForm form;
    QString text;
    // 60 copies of "casco " make 360 characters, enough to wrap at a 150-pixel width.
    for (int i = 0; i < 60; ++i) {
        text += QStringLiteral("casco ");
    }
    form.tip.addControl(form.first, text);
    QVERIFY(showWithFocus(form.window, form.second));
    const QRect screen = form.window.screen()->availableGeometry();

    form.tip.setMaxWidth(4000);
    QVERIFY(form.hover(form.first));
    const QSize wide = form.tip.tipWindow()->size();
    // Even a 4000-pixel maximum leaves the tip no wider than the available screen.
    QVERIFY(wide.width() <= screen.width());
    QVERIFY(form.leave());

    form.tip.setMaxWidth(150);
    QVERIFY(form.hover(form.first));
    const QSize narrow = form.tip.tipWindow()->size();
    QVERIFY(narrow.width() < wide.width());
    // The tip may be up to 40 pixels wider than the 150 set.
    QVERIFY(narrow.width() <= 150 + 40);
    // A narrower tip wraps into more lines, so it is taller.
    QVERIFY(narrow.height() > wide.height());
}

void TestInputHelpers::standardTips() {
    auto* window = new QWidget;
    // window has no parent and is deleted by hand below; standard makes the tip a child of it.
    QPointer<BalloonTip> tip = BalloonTip::standard(window, QStringLiteral("FORMAZIONE"), 50000);
    QPointer<QWidget> tipWindow = tip->tipWindow();
    QCOMPARE(tip->title(), QStringLiteral("FORMAZIONE"));
    QCOMPARE(tip->icon(), BalloonTip::Icon::Information);
    QCOMPARE(tip->backColour(), QColor(215, 233, 254));
    QCOMPARE(tip->foreColour(), QColor(0, 0, 0));
    QCOMPARE(tip->opacity(), 217);
    QCOMPARE(tip->maxWidth(), 4000);
    QCOMPARE(tip->delayTime(), 600);
    QCOMPARE(tip->visibleTime(), 32767);  // 50000 is more than a tip can stay
    QCOMPARE(tipWindow->parentWidget(), window);

    // The tips go with their window, the tip window with its object.
    auto* other = BalloonTip::standard(window, QStringLiteral("DPI"), 20000);
    QPointer<QWidget> otherWindow = other->tipWindow();
    // Deleting a tip object also deletes its tip window.
    delete other;
    QVERIFY(otherWindow.isNull());
    delete window;
    // Deleting the window deletes the remaining standard tip and, through it, its tip window.
    QVERIFY(tip.isNull());
    QVERIFY(tipWindow.isNull());
}

void TestInputHelpers::decimalComma_data() {
    QTest::addColumn<QString>("before");  // set by the program
    QTest::addColumn<QByteArray>("keys");
    QTest::addColumn<QString>("paste");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<bool>("modified");
    // clang-format off
    QTest::newRow("12 and a point") << "" << QByteArray("12.") << "" << "12," << 3 << true;
    QTest::newRow("then more digits") << "" << QByteArray("12.5") << "" << "12,5" << 4 << true;
    // 12, then Home, then a point: a point that is not at the end stays a point.
    QTest::newRow("point not last") << "" << QByteArray("12^.") << "" << ".12" << 1 << true;
    // Pasted text keeps its point unless the point ends it, as in the next row.
    QTest::newRow("pasted 1.5") << "" << QByteArray() << "1.5" << "1.5" << 3 << true;
    QTest::newRow("pasted ending in a point") << "" << QByteArray() << "3." << "3," << 2 << true;
    // Text set by the program is converted too. isModified stays false, because setText clears the
    // modified flag.
    QTest::newRow("set by the program") << "7." << QByteArray() << "" << "7," << 2 << false;
    // clang-format on
}

void TestInputHelpers::decimalComma() {
    QFETCH(QString, before);
    QFETCH(QByteArray, keys);
    QFETCH(QString, paste);
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(bool, modified);

    QWidget window;
    auto* amount = new QLineEdit;
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(amount);
    DecimalComma::install(amount);
    QVERIFY(showWithFocus(window, amount));

    // Applied after the focus is set; an empty before leaves the field empty for the keys.
    amount->setText(before);
    type(window, keys);
    if (!paste.isEmpty()) {
        QApplication::clipboard()->setText(paste);
        // Ctrl+V pastes the clipboard at the caret, going through the same conversion as typed
        // text.
        QTest::keyClick(window.windowHandle(), 'v', Qt::ControlModifier);
    }

    QCOMPARE(amount->text(), text);
    QCOMPARE(amount->cursorPosition(), caret);
    QCOMPARE(amount->isModified(), modified);
}

QTEST_MAIN(TestInputHelpers)
#include "tst_inputhelpers.moc"
