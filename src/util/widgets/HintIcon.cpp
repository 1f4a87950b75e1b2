/*
 * Builds an information icon label with a standard balloon tip, keeping a pointer to that tip in a
 * dynamic property for hintOf.
 */
#include "util/widgets/HintIcon.h"

#include <QLabel>
#include <QStyle>
#include <QVariant>

#include "util/widgets/BalloonTip.h"

namespace util {

namespace {

constexpr int kHintIconSize = 16;
const char* const kHintProperty = "balloonTip";

}  // namespace

QLabel* hintIcon(const QString& objectName, const QString& title, const QStringList& lines, QWidget* parent,
                 int visibleTime) {
    auto* icon = new QLabel(parent);
    icon->setObjectName(objectName);
    icon->setAccessibleName(title);
    // Screen readers get the lines joined by spaces; the balloon gets them on separate lines.
    icon->setAccessibleDescription(lines.join(u' '));
    icon->setPixmap(icon->style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(kHintIconSize, kHintIconSize));
    // Two pixels larger than the 16-pixel pixmap, 18 by 18.
    icon->setFixedSize(kHintIconSize + 2, kHintIconSize + 2);
    BalloonTip* tip = BalloonTip::standard(icon, title, visibleTime);
    tip->addControl(icon, lines.join(QStringLiteral("\r\n")));
    // Stored as a QObject pointer; hintOf casts it back, giving null when the property is missing
    // or holds another type.
    icon->setProperty(kHintProperty, QVariant::fromValue(static_cast<QObject*>(tip)));
    return icon;
}

BalloonTip* hintOf(const QLabel* icon) {
    return qobject_cast<BalloonTip*>(icon->property(kHintProperty).value<QObject*>());
}

}  // namespace util
