#include "util/widgets/TypeAhead.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPoint>
#include <QVariant>

namespace util {

namespace {

// The completed part is selected with this length, cut to the end of the text.
constexpr int kSelectTheRest = 9999;

// A box that cannot be edited has no selection of its own: the helper keeps, per box, which entry
// it completed and how many of its characters were typed (x = index, y = typed length).
constexpr const char* kTypedPart = "vellaroTypeAheadTyped";

int typedLength(const QComboBox* combo) {
    const QPoint typed = combo->property(kTypedPart).toPoint();
    if (combo->property(kTypedPart).isNull() || typed.x() != combo->currentIndex()) {
        return 0;
    }
    return qBound(0, typed.y(), combo->currentText().size());
}

int firstEntryStartingWith(const QComboBox* combo, const QString& search) {
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemText(i).startsWith(search, Qt::CaseInsensitive)) {
            return i;
        }
    }
    return -1;
}

}  // namespace

TypeAhead::TypeAhead(QComboBox* combo) : QObject(combo), combo_(combo) {
    combo->installEventFilter(this);
    if (QLineEdit* edit = combo->lineEdit()) {
        edit->installEventFilter(this);
        edit->setCompleter(nullptr);
    }
}

TypeAhead* TypeAhead::install(QComboBox* combo) {
    if (combo == nullptr) {
        return nullptr;
    }
    if (TypeAhead* existing = of(combo)) {
        return existing;
    }
    return new TypeAhead(combo);
}

TypeAhead* TypeAhead::of(QComboBox* combo) {
    return combo ? combo->findChild<TypeAhead*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

bool TypeAhead::complete(QComboBox* combo, QChar typed, int* chosen) {
    if (chosen) {
        *chosen = -1;
    }
    if (combo == nullptr || typed.unicode() <= 32) {
        return false;
    }

    QLineEdit* edit = combo->lineEdit();
    QString text;
    int selectionStart = 0;
    int selectionEnd = 0;
    if (edit) {
        text = edit->text();
        if (edit->hasSelectedText()) {
            selectionStart = edit->selectionStart();
            selectionEnd = edit->selectionEnd();
        } else {
            selectionStart = selectionEnd = edit->cursorPosition();
        }
    } else {
        // The shown entry counts as selected from the end of what was typed.
        text = combo->currentText();
        selectionStart = typedLength(combo);
        selectionEnd = text.size();
    }

    const QString search = text.left(selectionStart) + typed + text.mid(selectionEnd);
    const int found = firstEntryStartingWith(combo, search);
    if (found >= 0) {
        combo->setCurrentIndex(found);
        if (edit && edit->text() != combo->itemText(found)) {
            edit->setText(combo->itemText(found));
        }
        if (chosen) {
            *chosen = found;
        }
    } else if (edit) {
        // The text is no entry of the list any more: no entry stays selected.
        combo->setCurrentIndex(-1);
        edit->setText(search);
    }

    if (edit) {
        const int shown = edit->text().size();
        const int start = qMin(int(search.size()), shown);
        const int length = qMin(kSelectTheRest, shown - start);
        // Caret after the search text, the rest selected.
        edit->setCursorPosition(start);
        if (length > 0) {
            edit->setSelection(start + length, -length);
        }
    } else if (found >= 0) {
        combo->setProperty(kTypedPart, QPoint(found, int(search.size())));
    }
    return true;
}

bool TypeAhead::handleKey(QKeyEvent* key) {
    // Shortcuts (Ctrl, Alt, Meta) and keys without one printable character are not typing.
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        return false;
    }
    const QString text = key->text();
    if (text.size() != 1 || !text.at(0).isPrint()) {
        return false;
    }
    int chosen = -1;
    const bool swallowed = complete(combo_, text.at(0), &chosen);
    if (chosen >= 0) {
        Q_EMIT entryChosen(chosen);
    }
    return swallowed;
}

bool TypeAhead::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && (watched == combo_ || watched == combo_->lineEdit())) {
        return handleKey(static_cast<QKeyEvent*>(event));
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace util
