#include "registries/LookupBoxEvents.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

#include "util/widgets/TypeAhead.h"

namespace registries {

namespace {

// True when the focus went to another field or came from one: not when the box's own list opened or
// closed (the list takes the focus while it is open), nor when another application was activated.
bool userMovedFocus(QWidget* widget, const QEvent* event) {
    const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
    if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason) {
        return false;
    }
    if (auto* box = qobject_cast<QComboBox*>(widget)) {
        const QWidget* now = QApplication::focusWidget();
        if (box->view()->isVisible() || (now && now->window() == box->view()->window())) {
            return false;
        }
    }
    return true;
}

void run(const std::function<void()>& handler) {
    if (handler) {
        handler();
    }
}

}  // namespace

LookupBoxEvents::LookupBoxEvents(QWidget* widget) : QObject(widget), widget_(widget) {
    widget->installEventFilter(this);
    if (auto* box = qobject_cast<QComboBox*>(widget)) {
        box->setInsertPolicy(QComboBox::NoInsert);
        if (QLineEdit* edit = box->lineEdit()) {
            edit->installEventFilter(this);
        }
        connect(box, &QComboBox::activated, this, &LookupBoxEvents::onActivated);
        connect(util::TypeAhead::install(box), &util::TypeAhead::entryChosen, this, &LookupBoxEvents::onChosen);
    }
}

LookupBoxEvents* LookupBoxEvents::of(QWidget* widget) {
    if (widget == nullptr) {
        return nullptr;
    }
    if (auto* existing = widget->findChild<LookupBoxEvents*>(QString(), Qt::FindDirectChildrenOnly)) {
        return existing;
    }
    return new LookupBoxEvents(widget);
}

void LookupBoxEvents::onChosen() {
    run(chosen);
}

void LookupBoxEvents::onActivated() {
    // A click in the list, or an arrow key, in the box the user is in. Qt also reports a text
    // that matches an entry when the box loses the focus; that is leaving the box, not a choice.
    auto* box = static_cast<QComboBox*>(widget_);
    if (box->hasFocus() || box->view()->isVisible()) {
        run(chosen);
    }
}

bool LookupBoxEvents::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress: {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                if (enter) {
                    enter();
                    return true;
                }
            } else if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
                run(tab);
            }
            break;
        }
        case QEvent::KeyRelease: {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (keyReleased && !key->isAutoRepeat()) {
                keyReleased(key->key());
            }
            break;
        }
        case QEvent::FocusIn:
            if (watched == widget_ && userMovedFocus(widget_, event)) {
                focusReason = static_cast<const QFocusEvent*>(event)->reason();
                run(focusIn);
            }
            break;
        case QEvent::FocusOut:
            if (watched == widget_ && userMovedFocus(widget_, event)) {
                focusReason = static_cast<const QFocusEvent*>(event)->reason();
                run(focusOut);
            }
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

void fillLookupList(QComboBox* box, const QStringList& entries, bool keepText) {
    const QString text = box->currentText();
    clearLookupList(box);
    {
        // Filling an empty list makes its first entry current for a moment; the box must end up
        // showing no entry, so nobody is told of the moment.
        const QSignalBlocker quiet(box);
        box->addItems(entries);
        box->setCurrentIndex(-1);
    }
    if (keepText && !text.isEmpty()) {
        box->setEditText(text);
    }
}

void clearLookupList(QComboBox* box) {
    box->clear();
    box->clearEditText();
}

int selectedLookupEntry(QComboBox* box) {
    const QString text = box->currentText();
    const int current = box->currentIndex();
    if (current >= 0 && box->itemText(current) == text) {
        return current;
    }
    const int exact = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (exact >= 0) {
        box->setCurrentIndex(exact);
    }
    return exact;
}

}  // namespace registries
