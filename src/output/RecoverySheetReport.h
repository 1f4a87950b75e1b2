#pragma once

#include <QDateTime>

#include "output/Report.h"

namespace output {

// The recovery sheet ("Foglio di ripristino"), printed once when the archive gets a key of its
// own: the recovery key, which opens a copy of the data folder or a backup on any computer, with
// what it is for and where to keep it.
class RecoverySheetReport : public Report {
public:
    RecoverySheetReport(const QString& recoveryKey, const QString& dataRoot, const QDateTime& made);

protected:
    void reportHeader(ReportComposer& composer) override;

private:
    QString recoveryKey_;
    QString dataRoot_;
    QDateTime made_;
};

}  // namespace output
