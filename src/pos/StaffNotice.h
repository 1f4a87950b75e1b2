#pragma once

#include <QLabel>
#include <QStringList>

namespace pos {

// A notice beside a list of the site's people that names what stands in their way (an expired
// course, a team member without his course). It never stops the user: it only says so, and hides
// when there is nothing to say.
class StaffNotice : public QLabel {
    Q_OBJECT
public:
    StaffNotice(const QString& objectName, const QString& heading, QWidget* parent);

    void showFindings(const QStringList& findings);
    const QStringList& findings() const { return findings_; }

private:
    QString heading_;
    QStringList findings_;
};

}  // namespace pos
