/*
 * Shows a list of findings under a heading, at most kLinesShown of them, with a count of the rest,
 * and keeps the whole list in the tooltip. An empty list clears and hides the notice.
 */
#include "pos/StaffNotice.h"

namespace pos {

namespace {

// Beyond these lines the notice counts the rest; the tooltip holds them all.
constexpr int kLinesShown = 6;

}  // namespace

StaffNotice::StaffNotice(const QString& objectName, const QString& heading, QWidget* parent)
    : QLabel(parent), heading_(heading) {
    setObjectName(objectName);
    setAccessibleName(heading);
    setWordWrap(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    setStyleSheet(
        QStringLiteral("QLabel { color: #8a1c1c; background: #fdf1e3; border: 1px solid #e0b080; "
                       "padding: 4px; }"));
    setVisible(false);
}

void StaffNotice::showFindings(const QStringList& findings) {
    // Stored before the empty check, so findings() returns an empty list while the notice is
    // hidden.
    findings_ = findings;
    if (findings.isEmpty()) {
        clear();
        setToolTip(QString());
        setVisible(false);
        return;
    }
    // With 9 findings the text shows the heading, 6 findings and "… e altre 3 segnalazioni". The
    // tooltip lists all 9.
    QStringList lines = findings.mid(0, kLinesShown);
    if (findings.size() > kLinesShown) {
        lines.append(QStringLiteral("… e altre %1 segnalazioni").arg(findings.size() - kLinesShown));
    }
    setText(heading_ + u'\n' + lines.join(u'\n'));
    setToolTip(findings.join(u'\n'));
    setVisible(true);
}

}  // namespace pos
