#pragma once

#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QString>
#include <functional>
#include <optional>

#include "store/DbRow.h"
#include "util/ProgramState.h"
#include "util/widgets/BandSet.h"
#include "util/widgets/QueryGrid.h"

class QLineEdit;

namespace store {
class Database;
}
namespace util {
class CornerGrip;
}

namespace registries {

// A list of a registry's records (firms, clients, self-employed, workers): a grid of the stored
// records with alternating row colours, the clicked row marked, and one empty row after the last.
// From it the user opens the selected record in its registry window ("Apri Selezione", a double
// click or Enter), prints, starts a new record ("Nuova Anagrafica") and narrows the grid as he
// types into "Ricerca" (every word typed must be in one of the row's cells; no database read per
// key). A click on a column's header sorts by it. The list reads its rows again when the registry
// window it opened closes (ListReloadRequests), keeping the search. Each list configures it with
// its Setup; RegistryLists holds the four.
class RegistryListWindow : public QMainWindow {
    Q_OBJECT
public:
    struct Keys {
        QString band;  // the tool bar
        QString open;
        QString newRecord;
        QString search;
        QString exit;
    };

    using Print = std::function<void(const std::optional<store::DbRow>& selected, QWidget* parent)>;

    struct Setup {
        QString objectName;
        QString caption;
        QList<util::BandSet::Band> bands;
        Keys keys;
        QList<util::QueryGrid::Column> columns;
        // The records, in the order listed; throws store::DatabaseError.
        std::function<QList<store::DbRow>(store::Database&)> read;
        // Opens the registry window on a record (the text of its hand-over column) or on a new one
        // (an empty text).
        QString handOverColumn;
        std::function<void(const QString& record)> openRecord;
        std::function<void()> newRecord;
        // A click on the empty row after the last, if the list does something with it.
        std::function<void()> emptyRowClicked;
        // Print tools by key, given the record selected (none: the header or the empty row).
        QHash<QString, Print> prints;
        // Print tools that need a selected record, disabled until there is one.
        QStringList printsOfSelection;
        bool util::ProgramState::*listOpen = nullptr;
    };

    explicit RegistryListWindow(Setup setup, QWidget* parent = nullptr);
    ~RegistryListWindow() override;

    util::QueryGrid* grid() const { return grid_; }
    QLineEdit* searchBox() const { return search_; }
    util::BandSet* bands() const { return bands_; }
    // The record of the selected row; none when no row, or the empty one, is selected.
    std::optional<store::DbRow> selectedRecord() const;

    // Reads the records again; the search stays, the selection is lost.
    void reload();

    // The colours of the rows, alternating from the first.
    static QColor evenRowColour() { return QColor(255, 255, 255); }
    static QColor oddRowColour() { return QColor(242, 234, 225); }
    // The least size (twips).
    static constexpr int kMinimumWidth = 8085;
    static constexpr int kMinimumHeight = 5115;

public Q_SLOTS:
    void dispatch(const QString& key);

    // As wide as the columns ask, within the frame.
    QSize sizeHint() const override { return preferred_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void openSelection();
    void rowClicked(const store::DbRow& row);
    void setUpShortcuts();
    void updateTools();
    void reloadRequested(const QString& list);

    Setup setup_;
    util::BandSet* bands_;
    QLineEdit* search_;
    util::QueryGrid* grid_;
    util::CornerGrip* grip_;
    QSize preferred_;
    bool reloadPending_ = false;
};

}  // namespace registries
