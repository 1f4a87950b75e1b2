#pragma once

#include <QMainWindow>

namespace store {
class Database;
}
namespace util {
class BandSet;
}

class QTreeView;

namespace registries {

class EquipmentEntryFrame;
class EquipmentGridModel;

// The equipment registry (`Attrezzature`, "Opere Provvisionali e Macchine"): every item in a grid
// grouped by typology, and below it an entry frame, shown for a new item ("Nuovo") or for the item
// double-clicked in the grid, whose save inserts or overwrites. Deleting asks first, with the Del
// key of the grid as with "Elimina". Nothing is asked on closing: the frame's data are not saved.
class EquipmentWindow : public QMainWindow {
    Q_OBJECT
public:
    enum class State { Browse, Insert, Edit };

    static const QString kTitle;  // "Opere Provvisionali e Macchine"

    explicit EquipmentWindow(store::Database& db, QWidget* parent = nullptr);
    ~EquipmentWindow() override;

    // Shows the window maximised in the main window's frame, or brings the open one forward.
    static EquipmentWindow* showInFrame();

    // Selects the item in the grid and, unless another item is being entered, opens it in the frame.
    void showItem(qint64 id);

    State state() const { return state_; }
    qint64 editedId() const { return editedId_; }
    util::BandSet* bands() const { return bands_; }
    QTreeView* grid() const { return grid_; }
    EquipmentGridModel* model() const { return model_; }
    EquipmentEntryFrame* frame() const { return frame_; }

public Q_SLOTS:
    void dispatch(const QString& key);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh(qint64 select = 0);
    void startNew();
    void edit(const QModelIndex& index);
    void save();
    void removeEdited();
    void removeCurrent();
    void remove(qint64 id, const QString& description);
    void cancel();
    void showTools(bool save, bool update, bool remove);
    void reportError(const QString& what, const QString& message);

    store::Database& db_;
    util::BandSet* bands_;
    QTreeView* grid_;
    EquipmentGridModel* model_;
    EquipmentEntryFrame* frame_;
    State state_ = State::Browse;
    qint64 editedId_ = 0;
};

}  // namespace registries
