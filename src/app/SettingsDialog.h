#pragma once

#include <QDialog>
#include <functional>

#include "util/UserSettings.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace app {

// "Impostazioni": the support addresses, the folder proposed for PDFs, the warning window of the
// deadlines, the automatic backup, and the way to change the database password. OK checks and
// saves the user's settings; a refusal is shown and the dialog stays open.
class SettingsDialog : public QDialog {
    Q_OBJECT
public:
    static const QString kBadMail;
    static const QString kBadWebSite;

    // changePassword opens the password change (the dialog stays open meanwhile).
    SettingsDialog(const util::UserSettings& settings, std::function<void()> changePassword, QWidget* parent = nullptr);

    // The values shown, as they would be saved.
    util::UserSettings settings() const;

private:
    void confirm();
    void chooseFolder(QLineEdit* field, const QString& title);
    void updateBackupFields();
    QPushButton* browseButton(QLineEdit* field, const QString& objectName, const QString& title);

    std::function<void()> changePassword_;
    QLineEdit* mail_;
    QLineEdit* web_;
    QLineEdit* pdfFolder_;
    QSpinBox* days_;
    QCheckBox* autoBackup_;
    QLineEdit* backupFolder_;
    QSpinBox* copies_;
    QPushButton* browseBackup_;
};

}  // namespace app
