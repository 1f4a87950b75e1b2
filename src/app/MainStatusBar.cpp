/*
 * Builds the main window's status bar and keeps its insert and lock indicators current by watching
 * key events of the whole application. Each indicator is a sunken label whose enabled state, not
 * its text, shows whether the mode is on. refreshIndicators reads the lock keys through LockKeys
 * and takes the insert mode from the flag kept here. The constructor sets locksReadable_ before
 * its first refresh, because the refresh skips the lock labels when they cannot be read.
 */
#include "app/MainStatusBar.h"

#include <QPushButton>

#include <QApplication>
#include <QDate>
#include <QKeyEvent>
#include <QLabel>

#include "app/LockKeys.h"

namespace app {

namespace {

QLabel* indicator(const QString& text, const QString& name, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    // 16 pixels beyond the caption's width leave room for the sunken frame; the date label is
    // sized to the date it shows at construction.
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(text) + 16);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    return label;
}

}  // namespace

MainStatusBar::MainStatusBar(QWidget* parent)
    : QStatusBar(parent),
      caps_(indicator(QStringLiteral("BLOC MAIUS"), QStringLiteral("capsLock"), this)),
      insertLabel_(indicator(QStringLiteral("INS"), QStringLiteral("insert"), this)),
      num_(indicator(QStringLiteral("BLOC NUM"), QStringLiteral("numLock"), this)),
      text_(new QLabel(this)),
      date_(indicator(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")), QStringLiteral("date"), this)),
      deadlines_(new QPushButton(this)) {
    setObjectName(QStringLiteral("statusbar"));
    text_->setObjectName(QStringLiteral("statusText"));
    addWidget(text_, 1);
    deadlines_->setObjectName(QStringLiteral("scadenze"));
    deadlines_->setFlat(true);
    deadlines_->setCursor(Qt::PointingHandCursor);
    deadlines_->setToolTip(QStringLiteral("Scadenze scadute o vicine: apre lo Scadenzario"));
    deadlines_->setStyleSheet(QStringLiteral("QPushButton { color: #aa0000; font-weight: bold; padding: 0 6px; }"));
    // Stays hidden until setDeadlineCount reports a positive count.
    deadlines_->hide();
    addPermanentWidget(deadlines_);
    connect(deadlines_, &QPushButton::clicked, this, &MainStatusBar::deadlinesChosen);
    addPermanentWidget(caps_);
    addPermanentWidget(insertLabel_);
    addPermanentWidget(num_);
    addPermanentWidget(date_);
    // Where the lock keys' state cannot be read, their indicators are not shown at all.
    locksReadable_ = LockKeys::readable();
    caps_->setVisible(locksReadable_);
    num_->setVisible(locksReadable_);
    // Filtering the application means key events addressed to any widget pass through here, not
    // only those meant for the status bar.
    qApp->installEventFilter(this);
    refreshIndicators();
}

void MainStatusBar::setStatusText(const QString& text) {
    text_->setText(text);
}

void MainStatusBar::setDeadlineCount(int count) {
    // A count of 1 gives "1 scadenza" and 5 gives "5 scadenze"; 0 or a negative count hides the
    // button.
    const QString text = count == 1 ? QStringLiteral("1 scadenza") : QStringLiteral("%1 scadenze").arg(count);
    deadlines_->setText(text);
    deadlines_->setAccessibleName(text);
    deadlines_->setVisible(count > 0);
}

bool MainStatusBar::eventFilter(QObject* watched, QEvent* event) {
    // A key event reaches the filter once per widget it propagates through: count it once.
    if (event->type() == QEvent::KeyPress && watched == QApplication::focusWidget()) {
        // insert_ starts true, so the first Insert press switches insert mode off; auto-repeats of
        // a held key do not toggle it again.
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Insert &&
            !static_cast<QKeyEvent*>(event)->isAutoRepeat()) {
            insert_ = !insert_;
        }
        // Any key press reads the locks again, so a state changed while the program lacked focus
        // shows on the next key.
        refreshIndicators();
    } else if (event->type() == QEvent::KeyRelease && watched == QApplication::focusWidget()) {
        // The system may switch a lock on the key's release: read it again then.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_CapsLock || key == Qt::Key_NumLock) {
            refreshIndicators();
        }
    } else if (event->type() == QEvent::ApplicationActivate && watched == qApp) {
        refreshIndicators();  // the locks may have changed in another program
    }
    // The filter never consumes an event, so every key still reaches its widget.
    return QStatusBar::eventFilter(watched, event);
}

void MainStatusBar::refreshIndicators() {
    // Where the locks are unreadable their labels are hidden and are left untouched here.
    if (locksReadable_) {
        caps_->setEnabled(LockKeys::isOn(LockKeys::Key::CapsLock));
        num_->setEnabled(LockKeys::isOn(LockKeys::Key::NumLock));
    }
    insertLabel_->setEnabled(insert_);
}

}  // namespace app
