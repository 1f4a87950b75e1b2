#pragma once

#include <QList>

#include "registries/RegistryWindow.h"

class QGroupBox;
class QTabWidget;

namespace registries {

class AddressLookup;
class BankLookup;
struct BankSlot;

// The client registry (`Form4`, "Clienti"): the clients (committenti) of ANACLIENTI, with their
// seat on the page "Generale" and two bank accounts on the page "Dati Bancari". A deleted client is
// only marked (`eliminato`) and no list shows it again.
class ClientWindow : public RegistryWindow {
    Q_OBJECT
public:
    explicit ClientWindow(QWidget* parent = nullptr);

    QTabWidget* tabs() const { return tabs_; }

protected:
    void loadLists() override;
    void print() override;
    void modeChanged(Mode mode) override;
    bool unknownNameAccepted(const QString& name) override;
    QString deleteQuestion() const override;

private:
    QWidget* buildGeneralPage();
    QWidget* buildBankPage();
    QGroupBox* buildBankSlot(int index);
    void bindBankSlot(int index, const BankSlot& slot);
    void tabChanged(int index);

    QTabWidget* tabs_;
    AddressLookup* address_ = nullptr;
    QList<BankLookup*> banks_;
};

}  // namespace registries
