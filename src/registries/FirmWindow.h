#pragma once

#include <functional>
#include <optional>

#include "registries/RegistryWindow.h"

class QLineEdit;
class QStackedWidget;

namespace registries {

class AddressLookup;
class CompanyCodeBox;
class FirmBankAccounts;
class LogoBox;

// The firm registry (`Form2`, "Azienda"): the one firm that uses the program (ANAAZIENDE), with its
// two-character code, its two seats, the people in the safety roles, its certifications, its logo
// and, on the page "Associa Banche", its bank accounts. A firm can be started only while the table
// is empty; its VAT number is asked once, when it is started, and is never edited afterwards.
class FirmWindow : public RegistryWindow {
    Q_OBJECT
public:
    explicit FirmWindow(QWidget* parent = nullptr);

    FirmBankAccounts* bankPage() const { return bankPage_; }
    LogoBox* logoBox() const { return logo_; }
    bool keepsOpen() const { return keepOpen_; }
    bool codeRefused() const { return codeRefused_; }
    QSize sizeHint() const override;

    // Where the VAT number of a new firm comes from; by default the dialog that asks for it.
    // Nothing means the user cancelled and no firm is started.
    std::function<std::optional<QString>(QWidget* parent)> askVatNumber;

protected:
    void loadLists() override;
    void dispatchOther(const QString& key) override;
    void modeChanged(Mode mode) override;
    bool mayInsert() override;
    bool mayUpdate() override;
    bool unknownNameAccepted(const QString& name) override;
    QString deleteQuestion() const override;
    void showRecord(const store::DbRow& row) override;
    void clearRecord() override;
    void setRecordEnabled(bool enabled) override;
    void lookUpName() override;
    void savedRecord() override;
    void exitWindow() override;
    void beforeClosingQuestion() override;
    void noClosingQuestion() override;
    bool mayClose() override;

private:
    QWidget* buildGeneralPage();
    bool checkOwner();
    void startNewFirm();
    void refuseSecondFirm();
    void loadFirm(const store::DbRow& row);
    void showPage(bool bankPage);
    void displayLogo(const store::DbRow& row);
    void chooseLogo();
    void removeLogo();
    bool showLogoFile(const QString& path);
    void setLogoTools(bool logoShown);
    bool writeLogo(const QString& folder, const QString& file);

    QStackedWidget* pages_;
    FirmBankAccounts* bankPage_;
    LogoBox* logo_ = nullptr;
    CompanyCodeBox* code_ = nullptr;
    QLineEdit* codeField_ = nullptr;
    QLineEdit* vatField_ = nullptr;
    QLineEdit* owner_ = nullptr;
    QLineEdit* info_ = nullptr;
    AddressLookup* legalSeat_ = nullptr;
    AddressLookup* operatingSeat_ = nullptr;
    QString shownName_;  // the stored name of the firm shown
    bool codeRefused_ = false;
    bool keepOpen_ = false;
};

}  // namespace registries
