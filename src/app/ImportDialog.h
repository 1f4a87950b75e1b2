#pragma once

#include <QDialog>
#include <QList>

#include "store/ImportSource.h"
#include "store/RegistryImport.h"

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace app {

// "Importa ...": one registry's rows from another installation's work file or from a CSV file.
// A CSV file shows its columns with the registry column each goes to (guessed from the headings,
// changeable); every source shows, before anything is written, what will be added, what is
// already there and what is rejected and why; the user chooses to skip or update the rows
// already there, and the import runs in one transaction and ends with its report.
class ImportDialog : public QDialog {
    Q_OBJECT
public:
    ImportDialog(const store::ImportProfile& profile, QWidget* parent = nullptr);

    // What the buttons do once a file is chosen; false (the user told why) when it is not read.
    bool loadCsv(const QString& path);
    bool loadDatabase(const QString& path);
    // Runs the import of the rows shown; false (told) when it failed and nothing was written.
    bool importRows();

    QComboBox* mappingBox(int heading) const;
    const QList<store::PlannedRow>& planned() const { return plan_; }
    const store::ImportReport& report() const { return report_; }

private:
    void chooseCsv();
    void chooseDatabase();
    void showMapping();
    void replan();
    void showPlan();

    const store::ImportProfile& profile_;
    store::ImportSource::Table table_;
    QList<store::ImportRow> rows_;
    bool fromCsv_ = false;
    QList<store::PlannedRow> plan_;
    store::ImportReport report_;
    QLabel* source_;
    QTableWidget* mapping_;
    QTableWidget* preview_;
    QLabel* summary_;
    QRadioButton* skip_;
    QRadioButton* update_;
    QPushButton* import_;
};

}  // namespace app
