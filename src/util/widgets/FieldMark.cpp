/*
 * Keeps a field's mark in dynamic properties on the widget itself: the reason under one, and the
 * field's own tooltip under another while a mark stands.
 */
#include "util/widgets/FieldMark.h"

#include <QToolTip>
#include <QVariant>
#include <QWidget>

namespace util {

namespace {

const char* const kReason = "vellaroMark";
const char* const kOwnTip = "vellaroOwnTip";

}  // namespace

void FieldMark::set(QWidget* field, const QString& reason) {
    // Repeating the current reason, including clearing an unmarked field, returns at once.
    if (!field || FieldMark::reason(field) == reason) {
        return;
    }
    if (reason.isEmpty()) {
        field->setToolTip(field->property(kOwnTip).toString());
        field->setStyleSheet(QString());
    } else {
        // The own tooltip is saved only on going from unmarked to marked, so replacing one reason
        // with another keeps the tooltip from before the first mark.
        if (FieldMark::reason(field).isEmpty()) {
            field->setProperty(kOwnTip, field->toolTip());
        }
        field->setToolTip(reason);
        // The rule names the field's own class, so that it reaches none of the widgets inside it.
        const QString type =
            QString::fromLatin1(field->metaObject()->className()).replace(QStringLiteral("::"), QStringLiteral("--"));
        field->setStyleSheet(
            QStringLiteral("%1 { border: 2px solid #c0392b; border-radius: 2px; background: #fdecea; }").arg(type));
    }
    field->setProperty(kReason, reason);
    field->setStatusTip(reason);
    field->setAccessibleDescription(reason);
}

QString FieldMark::reason(const QWidget* field) {
    return field ? field->property(kReason).toString() : QString();
}

void FieldMark::tell(QWidget* field) {
    const QString why = reason(field);
    if (why.isEmpty() || !field->isVisible()) {
        return;
    }
    // Shown at the field's lower left corner, in global coordinates.
    QToolTip::showText(field->mapToGlobal(QPoint(0, field->height())), why, field);
}

}  // namespace util
