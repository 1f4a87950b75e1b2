#pragma once

#include <QHash>
#include <QList>

#include "registries/RegistryWindow.h"
#include "store/WorkerRowStandings.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace util {
class DatePicker;
class RowDeletionMenu;
}  // namespace util

namespace registries {

class AddressLookup;
class LearntListBox;
class WorkerListPage;

// The worker registry (`Dipendenti`, "Lavoratori"): the firm's workers of ANAPERSONALE with their
// personal, hiring, family and size data on "Generale", and the lists of what is tied to each
// worker - the courses attended, the DPI handed over and the visits of the company doctor - on
// pages that open once the worker is stored. A worker is found by surname (the name box of the
// pattern), then by name; namesakes are told apart by their staff number. Deleting a worker
// deletes him with everything tied to him, unless a POS still places him on a site.
class WorkerWindow : public RegistryWindow {
    Q_OBJECT
public:
    enum Page { General, Courses, Dpi, Health };

    static const QString kRequired;           // "Attenzione, matricola e qualifica sono dei dati necessari!"
    static const QString kStaffNumberNeeded;  // "Attenzione, è necessario inserire la matricola!"
    static const QString kIncomplete;         // "Attenzione i dati sono incompleti! Continuare senza salvare?"

    explicit WorkerWindow(QWidget* parent = nullptr);

    QTabWidget* tabs() const { return tabs_; }
    QComboBox* surnameBox() const { return nameBox(); }
    QComboBox* givenNameBox() const { return givenName_; }
    QLineEdit* staffNumberField() const { return staffNumber_; }
    QComboBox* roleBox() const { return role_; }
    WorkerListPage* page(Page page) const;
    util::RowDeletionMenu* rowMenu() const { return rowMenu_; }
    // The key of the worker shown (0 when none).
    qint64 workerKey() const { return shownKeyValue(); }

    // Lists the names of the surname typed (Enter, a click in its list or leaving the box).
    void listNames();
    // Shows the worker of the surname and name typed (Enter in the name box).
    void loadNamed();
    // Shows the worker of that staff number for another window, which makes him the worker to
    // open, after saving the work in progress as a new search does.
    void showWorker(const QString& staffNumber);
    void openHandedOver() override;

protected:
    void loadLists() override;
    void print() override;
    bool reloadNames() override;
    void modeChanged(Mode mode) override;
    bool unknownNameAccepted(const QString& name) override;
    QString deleteQuestion() const override;
    bool mayInsert() override;
    bool mayUpdate() override;
    void showRecord(const store::DbRow& row) override;
    void clearRecord() override;
    void setRecordEnabled(bool enabled) override;
    void resetIdle() override;
    void lookUpName() override;
    void savedRecord() override;
    void newRecordStarted(bool keepName) override;
    void deleteRecord() override;
    void exitWindow() override;
    Closing closingChoice() override;
    void closed() override;

private:
    QWidget* buildGeneralPage();
    QGroupBox* buildResidenceFrame();
    QGroupBox* buildHiringFrame();
    QGroupBox* buildFamilyFrame();
    QGroupBox* buildSizesFrame();
    void buildHiddenFields();
    void buildListPages();
    QLineEdit* limitedText(const QString& objectName, int limit);
    util::DatePicker* datePicker(const QString& objectName, const QString& column);
    QCheckBox* tickBox(const QString& objectName, const QString& caption, const QString& column);

    // The silent save of the worker shown before another is shown; false when refused.
    bool saveBeforeLeaving();
    void surnameEntered();
    void givenNameEntered();
    void showWorker(const store::DbRow& row);
    void showWorkerOfKey(qint64 key);
    void loadRoles();
    void addRole();
    void reloadLists();
    void reloadCourses();
    void reloadDpi();
    void reloadVisits();
    void addCourse();
    void addDpi();
    void addVisit();
    void changeDpiDate(const store::DbRow& row);
    void tabChanged(int index);
    void setCurrentWorker(qint64 key);

    QTabWidget* tabs_;
    QComboBox* givenName_ = nullptr;
    QLineEdit* staffNumber_ = nullptr;
    QLineEdit* landline_ = nullptr;
    QComboBox* role_ = nullptr;
    QPushButton* addRole_ = nullptr;
    QList<util::DatePicker*> dates_;
    QList<QCheckBox*> ticks_;
    QList<AddressLookup*> places_;
    QList<LearntListBox*> learnt_;
    QList<WorkerListPage*> pages_;
    util::RowDeletionMenu* rowMenu_ = nullptr;
    int warningDays_ = store::kDefaultWarningDays;  // the user's window for "in scadenza"
    QString listedSurname_;                         // the surname whose names the name box lists
    QHash<qint64, store::RowStanding> courseStandings_;
    QHash<qint64, store::RowStanding> dpiStandings_;
    QHash<qint64, store::RowStanding> visitStandings_;
};

}  // namespace registries
