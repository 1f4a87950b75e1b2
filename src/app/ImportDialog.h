#pragma once

#include <QDialog>
#include <QList>
#include <memory>

#include "app/BackgroundWork.h"

#include "store/ImportSource.h"
#include "store/RegistryImport.h"

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableView;
class QTableWidget;

namespace app {

class ImportPreviewModel;

// "Importa ...": one registry's rows from another installation's work file or from a CSV file.
// A CSV file shows its columns with the registry column each goes to (guessed from the headings,
// changeable); every source shows, before anything is written, what will be added, what is
// already there and what is rejected and why; the user chooses to skip or update the rows
// already there, and the import runs in one transaction and ends with its report.
//
// Reading the source, checking its rows and writing them run on a thread of their own with a
// connection of their own to the work file, behind a progress dialog with "Annulla": the windows
// keep painting, and a cancelled import has written nothing.
class ImportDialog : public QDialog {
    Q_OBJECT
public:
    ImportDialog(const store::ImportProfile& profile, QWidget* parent = nullptr);
    ~ImportDialog() override;

    // What the buttons do once a file is chosen; false (the user told why) when it is not read.
    bool loadCsv(const QString& path);
    bool loadDatabase(const QString& path);
    // Runs the import of the rows shown; false (told) when it failed and nothing was written.
    bool importRows();

    QComboBox* mappingBox(int heading) const;
    const QList<store::PlannedRow>& planned() const { return plan_; }
    const store::ImportReport& report() const { return report_; }

Q_SIGNALS:
    // On the window thread, each time the progress dialog of a reading, a check or an import has
    // shown a new percent.
    void progressed(int percent);

private:
    void chooseCsv();
    void chooseDatabase();
    void showMapping(const QStringList& guessed);
    void replan();
    void showPlan();
    // Runs work off the window thread; when it fails the user is told, the reason after `failed`.
    BackgroundWork::Outcome runJob(const QString& label, const BackgroundWork::Work& work, const QString& failed);
    // The checked rows, on the job's connection; progress from `from` to 100 percent.
    QList<store::PlannedRow> planOf(const QList<store::ImportRow>& rows, const BackgroundWork::Progress& progress,
                                    int from);
    // The job's own connection to the work file, opened by the first job that needs it.
    store::Database& connection();

    const store::ImportProfile& profile_;
    store::ImportSource::Table table_;
    QList<store::ImportRow> rows_;
    bool fromCsv_ = false;
    QList<store::PlannedRow> plan_;
    store::ImportReport report_;
    QLabel* source_;
    QTableWidget* mapping_;
    QTableView* preview_;
    ImportPreviewModel* previewRows_;
    QLabel* summary_;
    QRadioButton* skip_;
    QRadioButton* update_;
    QPushButton* import_;
    BackgroundWork* work_;
    std::unique_ptr<store::Database> connection_;
};

}  // namespace app
