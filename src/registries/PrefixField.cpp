/*
 * Runs QLineEdit's own focus handling first, then moves the caret to the end, unselected.
 */
#include "registries/PrefixField.h"

namespace registries {

void PrefixField::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    end(false);
}

}  // namespace registries
