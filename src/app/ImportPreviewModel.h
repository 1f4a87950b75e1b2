#pragma once

#include <QAbstractTableModel>
#include <QList>

#include "store/RegistryImport.h"

namespace app {

// The rows an import will write, as the preview of the import dialog lists them: line, outcome
// ("da aggiungere", "già presente", "scartata"), the row's words and the reason. Read on demand,
// so that a file of many thousand rows is shown at once.
class ImportPreviewModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ImportPreviewModel(QObject* parent = nullptr);

    void setPlan(const QList<store::PlannedRow>& plan);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    static QString statusText(store::PlannedRow::Status status);

private:
    QList<store::PlannedRow> plan_;
};

}  // namespace app
