#pragma once

#include "pos/PickDialog.h"

class QComboBox;

namespace pos {

// Places a worker of the registry on the POS: on the site with a job role (`Pos_Dipendenti`,
// "Aggiungi Dipendenti"), or in the prevention service or an emergency team (`Pos_Addetti`,
// "Aggiungi Addetti"). Only workers with a job role are offered. A site worker comes with his own
// role; "Aggiungi Lavoratore con altra Qualifica" shows the list of roles to choose another.
class StaffPickDialog : public PickDialog {
    Q_OBJECT
public:
    enum class Purpose { SiteWorker, TeamMember };

    static const QString kNoWorker;  // "Attenzione è necessario selezionare un dipendente!"
    static const QString kNoMember;  // "Attenzione è necessario selezionare un addetto!"
    static const QString kNoKind;    // "Attenzione è necessario selezionare una tipologia!"
    static const QString
        kWorkerDuplicate;  // "Attenzione! Questo Lavoratore, con questa qualifica è già stato inserito!"
    static const QString
        kMemberDuplicate;  // "Attenzione! Questo dipendente con questa qualifica è già stato aggiunto!"

    StaffPickDialog(store::Database& db, qint64 idpos, Purpose purpose, QWidget* parent = nullptr);

    // The job roles of a site worker, or the kinds of assignment of a team member.
    QComboBox* kindList() const { return kinds_; }
    QPushButton* otherRoleButton() const { return otherRole_; }
    QPushButton* addRoleButton() const { return addRole_; }

protected:
    void choose(const store::DbRow& row) override;
    bool add() override;

private:
    void showOtherRoles();
    void addJobRole();
    void fillRoles();

    Purpose purpose_;
    qint64 chosen_ = 0;
    QComboBox* kinds_;
    QPushButton* otherRole_ = nullptr;
    QPushButton* addRole_ = nullptr;
    QWidget* otherRoles_ = nullptr;
};

}  // namespace pos
