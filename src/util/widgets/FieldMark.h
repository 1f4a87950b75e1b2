#pragma once

#include <QString>

class QWidget;

namespace util {

// The mark of a field whose text the program cannot take as it is (a date that does not exist, a
// comune the lookup does not know): a red frame on a pale red back, the reason as the field's
// tooltip, status tip and accessible description. The text itself is never touched: the user
// corrects it. Clearing the mark gives the field back its own look and tooltip.
class FieldMark {
public:
    // An empty reason clears the mark.
    static void set(QWidget* field, const QString& reason);
    static void clear(QWidget* field) { set(field, QString()); }
    // The reason of the mark; empty when the field is not marked.
    static QString reason(const QWidget* field);
    // Shows the reason beside the field for a moment, without taking the focus from anybody.
    static void tell(QWidget* field);
};

}  // namespace util
