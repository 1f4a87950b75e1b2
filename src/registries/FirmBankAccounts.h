#pragma once

#include <QMainWindow>
#include <functional>

#include "registries/RecordBinding.h"
#include "registries/RegistryForm.h"

class QLineEdit;
class QTableView;

namespace util {
class BandSet;
}

namespace store {
class DatabaseError;
}

namespace registries {

class BankAccountGridModel;
class BankLookup;

// The bank page of the firm window ("Associa Banche"): the grid of the firm's accounts
// (Associa_Banche) in the frame "Banche Associate", the fields of one account and the band "SAL".
// It has its own states - bank idle (fields disabled), bank new, a row shown, bank editing - and its
// own flags. A click on an account row shows it; a click on an empty row starts a new account;
// Enter in the grid or "Apri Selezione" opens the shown account for editing.
class FirmBankAccounts : public QMainWindow {
    Q_OBJECT
public:
    struct Flags {
        bool isNew = false;
        bool editing = false;
        bool inserted = false;
        bool updated = false;
    };

    explicit FirmBankAccounts(QWidget* parent = nullptr);

    // The firm whose accounts the page shows; 0 for none.
    void setFirm(qint64 key) { firm_ = key; }
    qint64 firm() const { return firm_; }
    // The owner typed on the firm's page: an account can be added only with one.
    std::function<QString()> owner;

    // Grid fill: the accounts and 8 empty rows; with no firm, the opening grid of 9 empty rows.
    void fillGrid();
    void clearGrid();
    void resetIdle();
    void startNew();
    // The account of that row (an empty row starts a new one), found again by its ID when saving a
    // pending account first fills the grid again.
    void chooseRow(int row);
    void edit();
    bool insert();
    bool update();
    void remove();
    // A pending account saved before the page moves on (New, another row, another firm).
    bool savePending();
    // A pending account saved when the window closes; false when the save is refused.
    bool savePendingOnClose();
    void setBandToIdle();

    const Flags& flags() const { return flags_; }
    QString identifier() const;
    BankAccountGridModel* model() const { return model_; }
    QTableView* grid() const { return grid_; }
    util::BandSet* bands() const { return bands_; }

public Q_SLOTS:
    void dispatch(const QString& key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* tool(const QString& key) const;
    void setFieldsEnabled(bool enabled);
    void reportError(const store::DatabaseError& error);

    util::BandSet* bands_;
    BankAccountGridModel* model_;
    QTableView* grid_;
    QLineEdit* identifier_;
    BankLookup* lookup_ = nullptr;
    RegistryForm form_;
    RecordBinding binding_;
    Flags flags_;
    qint64 firm_ = 0;
    qint64 chosen_ = 0;  // ID of the account shown, 0 for none
};

}  // namespace registries
