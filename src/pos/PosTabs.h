#pragma once

#include <QList>
#include <QString>
#include <QVariantList>
#include <QWidget>
#include <functional>

#include "store/DbRow.h"
#include "util/widgets/QueryGrid.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QVBoxLayout;

namespace store {
class Database;
}
namespace pos {

class DatePicker;
class RowDeletionMenu;

// A tab of the POS window whose lists show rows of the POS: each list is bound to a query whose
// first parameter is the POS, and load() (re)fills them all.
class PosListTab : public QWidget {
    Q_OBJECT
public:
    void load(qint64 posId);
    qint64 posId() const { return posId_; }

protected:
    PosListTab(store::Database& db, RowDeletionMenu& menu, const QString& objectName, QWidget* parent);

    // A list of the tab, filled by the query with the POS and the extra parameters.
    util::QueryGrid* addList(const QString& objectName, const QList<util::QueryGrid::Column>& columns, const char* sql,
                             const QVariantList& extra = {});
    // Registers a list with the row-deletion menu; the row removed is the one with the list row's ID.
    void deletable(util::QueryGrid* list, const QString& caption, const QString& question, const char* deleteById,
                   std::function<QString(const store::DbRow&)> refusal = {});
    void deletable(util::QueryGrid* list, const QString& caption, const QString& question,
                   std::function<void(const store::DbRow&)> remove);
    void reload(util::QueryGrid* list);
    // The tab's frame with its Allegato XV label (none when the text is empty).
    QGroupBox* frameWithLetter(const QString& title, const QString& objectName, const QString& letter, QWidget* parent);

    store::Database& db_;
    RowDeletionMenu& menu_;

private:
    struct Bound {
        util::QueryGrid* list;
        const char* sql;
        QVariantList extra;
    };
    QList<Bound> lists_;
    qint64 posId_ = 0;
};

// Tab 3: the workers and the self-employed working on the site.
class WorkersTab : public PosListTab {
    Q_OBJECT
public:
    WorkersTab(store::Database& db, RowDeletionMenu& menu, QWidget* parent);
    util::QueryGrid* workersList() const { return workers_; }
    util::QueryGrid* selfEmployedList() const { return selfEmployed_; }

private:
    util::QueryGrid* workers_;
    util::QueryGrid* selfEmployed_;
};

// Tab 5: provisional works, machines and equipment, installations.
class EquipmentTab : public PosListTab {
    Q_OBJECT
public:
    EquipmentTab(store::Database& db, RowDeletionMenu& menu, QWidget* parent);
    util::QueryGrid* provisionalWorksList() const { return provisional_; }
    util::QueryGrid* machinesList() const { return machines_; }
    util::QueryGrid* installationsList() const { return installations_; }

private:
    util::QueryGrid* provisional_;
    util::QueryGrid* machines_;
    util::QueryGrid* installations_;
};

// Tab 6: hazardous substances and preparations.
class SubstancesTab : public PosListTab {
    Q_OBJECT
public:
    SubstancesTab(store::Database& db, RowDeletionMenu& menu, QWidget* parent);
    util::QueryGrid* substancesList() const { return substances_; }

private:
    util::QueryGrid* substances_;
};

// The assessor line of the noise and vibration tabs: who assessed the risk, and when.
struct AssessmentLine {
    QLineEdit* assessor = nullptr;
    DatePicker* date = nullptr;
};

// Tab 7: noise bands per job role and who assessed them.
class NoiseTab : public PosListTab {
    Q_OBJECT
public:
    NoiseTab(store::Database& db, RowDeletionMenu& menu, QWidget* parent);
    util::QueryGrid* bandList() const { return bands_; }
    const AssessmentLine& assessment() const { return assessment_; }

private:
    util::QueryGrid* bands_;
    AssessmentLine assessment_;
};

// Tab 8: vibration bands per job role, shown while the assessment is switched on.
class VibrationTab : public PosListTab {
    Q_OBJECT
public:
    VibrationTab(store::Database& db, RowDeletionMenu& menu, QWidget* parent);
    util::QueryGrid* bandList() const { return bands_; }
    const AssessmentLine& assessment() const { return assessment_; }
    QCheckBox* switchBox() const { return switch_; }
    QGroupBox* vibrationFrame() const { return frame_; }
    // Ticks the check box (quietly) as the POS's rows say: ticked when it has vibration rows.
    void followRows();

private:
    util::QueryGrid* bands_;
    AssessmentLine assessment_;
    QCheckBox* switch_;
    QGroupBox* frame_;
};

// Tab 10: the procedures option and the procedures of the POS.
class ProceduresTab : public PosListTab {
    Q_OBJECT
public:
    ProceduresTab(store::Database& db, RowDeletionMenu& menu, QWidget* parent);
    util::QueryGrid* proceduresList() const { return procedures_; }
    int option() const;
    // Shows an option without the consequences of choosing it (a new or an opened POS).
    void showOption(int option);
    QRadioButton* optionButton(int option) const;

private:
    void choose(int option);
    void followOption(int option);

    QButtonGroup* options_;
    util::QueryGrid* procedures_;
    QPushButton* add_;
};

// Tab 11: the documents attached to the POS.
class AttachmentsTab : public PosListTab {
    Q_OBJECT
public:
    AttachmentsTab(store::Database& db, RowDeletionMenu& menu, QWidget* parent);
    util::QueryGrid* attachmentsList() const { return attachments_; }

private:
    util::QueryGrid* attachments_;
};

}  // namespace pos
