#include "app/MainStatusBar.h"

#include <QPushButton>

#include <QApplication>
#include <QDate>
#include <QKeyEvent>
#include <QLabel>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace app {

namespace {

// The lock keys' state, where the platform tells it.
int lockState(int virtualKey) {
#ifdef Q_OS_WIN
    return (GetKeyState(virtualKey) & 1) ? 1 : 0;
#else
    Q_UNUSED(virtualKey);
    return -1;
#endif
}

constexpr int kCapsLock = 0x14;
constexpr int kNumLock = 0x90;

QLabel* indicator(const QString& text, const QString& name, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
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
    deadlines_->hide();
    addPermanentWidget(deadlines_);
    connect(deadlines_, &QPushButton::clicked, this, &MainStatusBar::deadlinesChosen);
    addPermanentWidget(caps_);
    addPermanentWidget(insertLabel_);
    addPermanentWidget(num_);
    addPermanentWidget(date_);
    qApp->installEventFilter(this);
    refreshIndicators();
}

void MainStatusBar::setStatusText(const QString& text) {
    text_->setText(text);
}

void MainStatusBar::setDeadlineCount(int count) {
    const QString text = count == 1 ? QStringLiteral("1 scadenza") : QStringLiteral("%1 scadenze").arg(count);
    deadlines_->setText(text);
    deadlines_->setAccessibleName(text);
    deadlines_->setVisible(count > 0);
}

bool MainStatusBar::eventFilter(QObject* watched, QEvent* event) {
    // A key event reaches the filter once per widget it propagates through: count it once.
    if (event->type() == QEvent::KeyPress && watched == QApplication::focusWidget()) {
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Insert &&
            !static_cast<QKeyEvent*>(event)->isAutoRepeat()) {
            insert_ = !insert_;
        }
        refreshIndicators();
    }
    return QStatusBar::eventFilter(watched, event);
}

void MainStatusBar::refreshIndicators() {
    auto show = [](QLabel* label, int state) { label->setEnabled(state == 1); };
    show(caps_, lockState(kCapsLock));
    show(num_, lockState(kNumLock));
    insertLabel_->setEnabled(insert_);
}

}  // namespace app
