#pragma once

#include <QList>

#include "registries/RegistryWindow.h"

class QCheckBox;
class QGroupBox;
class QPlainTextEdit;
class QRadioButton;
class QTabWidget;

namespace util {
class DatePicker;
}

namespace registries {

class AddressLookup;
class BankLookup;

// The self-employed subcontractors (`Forniform`, "Autonomi") of ANAFORNITORI: identity, trade and
// seat on "Generale"; the qualification ("Data Qualifica" with its date, or "Storico"), merit class,
// IQF index, the marks "MP", "SE", "SB" and notes on "Informazioni Aggiuntive"; two bank accounts
// (ABI, CAB and the plain account number) on "Dati Bancari". A deleted subcontractor is removed
// from the table. The help text is the same on every page.
class SubcontractorWindow : public RegistryWindow {
    Q_OBJECT
public:
    explicit SubcontractorWindow(QWidget* parent = nullptr);

    QTabWidget* tabs() const { return tabs_; }

protected:
    void loadLists() override;
    void print() override;
    bool unknownNameAccepted(const QString& name) override;
    QString deleteQuestion() const override;
    QString deleteRefusal() const override;
    void showRecord(const store::DbRow& row) override;
    void clearRecord() override;
    void setRecordEnabled(bool enabled) override;
    void resetIdle() override;
    void exitWindow() override;

private:
    QWidget* buildGeneralPage();
    QWidget* buildInformationPage();
    QWidget* buildBankPage();
    QGroupBox* buildBankSlot(int index);
    QCheckBox* tickBox(const QString& objectName, const QString& caption, const QString& column);
    void loadTrades();
    void qualificationDateChosen();
    void historicChosen();

    QTabWidget* tabs_;
    QComboBox* trade_ = nullptr;
    QRadioButton* dated_ = nullptr;
    QRadioButton* historic_ = nullptr;
    util::DatePicker* date_ = nullptr;
    QList<QCheckBox*> ticks_;
    AddressLookup* address_ = nullptr;
    QList<BankLookup*> banks_;
};

}  // namespace registries
