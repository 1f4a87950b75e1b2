#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include "util/BankCoordinates.h"

class QComboBox;
class QLineEdit;

namespace registries {

// The three kinds of bank slot: the client's (with the parts of the IBAN), the subcontractor's,
// and the firm's (codes as the table holds them, free account text).
enum class BankVariant { Client, Subcontractor, Firm };

// The widgets of one bank slot. ABI and CAB are editable drop-down lists; the others line edits.
// The bank-name field must accept more than 50 characters (QLineEdit's default does), so that the
// 50-character rule sees the whole name.
struct BankSlot {
    int index = 0;                     // slot 0 or 1; names the CIN in its warning
    QLineEdit* countryCode = nullptr;  // `Inter`: country code and check digits (client only)
    QLineEdit* cin = nullptr;          // `Cin` (client only)
    QComboBox* abi = nullptr;
    QComboBox* cab = nullptr;
    QLineEdit* account = nullptr;
    QLineEdit* bankName = nullptr;
    QLineEdit* branch = nullptr;
    QLineEdit* comune = nullptr;
    QLineEdit* postalCode = nullptr;
    QLineEdit* province = nullptr;
};

// Fills a bank slot from the lookup database's bank branches and checks what the user types.
//
// Client and subcontractor: ABI and CAB are listed as five digits and looked up without their
// leading zeros; choosing an ABI (click, type-ahead, Enter, Tab) lists its CABs; entering the ABI
// or CAB box empties the fields that depend on it; Enter in the CAB box goes to the account number;
// leaving the CAB box fills the bank details and cuts a bank name longer than 50 characters, with
// a message; leaving the account number pads it with zeros to 12. Client only: the CIN is one
// upper-case letter and the country code two upper-case letters and two digits, refused as typed.
//
// Every variant: the ABI and CAB boxes take at most five digits; more, or another sign, is refused
// as typed or pasted, so the codes keep their place in what is stored.
//
// Client: a whole IBAN pasted or typed into the country code box (blanks anywhere, any case) is split
// into the slot's parts; an IBAN still being typed there is split when the box is left or the
// coordinates are read. A whole IBAN whose check digits do not agree with the rest is split all the
// same, with a warning, so the user sees and mends it.
//
// Firm: codes listed and looked up as stored; choosing an ABI lists its CABs; choosing a CAB
// (click, type-ahead, Enter, Tab) fills the bank details; nothing is cleared, cut or padded.
class BankLookup : public QObject {
    Q_OBJECT
public:
    // Takes over the slot's events; the component belongs to parent (the window).
    BankLookup(BankVariant variant, const BankSlot& slot, QObject* parent);

    // The ABI codes of the bank branches, each once, as the variant shows them; empty when the
    // lookup database cannot be read. A window with two slots reads it once for both.
    static QStringList readAbiList(BankVariant variant);
    void setAbiList(const QStringList& abiCodes);
    void loadAbiList();

    // The operations the slot's events run.
    void fillCabList();
    void fillBankDetails();
    void limitBankName();
    void padAccount();

    // Client slots: the parts of the coordinates as the fields hold them, and back.
    util::BankCoordinates coordinates() const;
    void showCoordinates(const util::BankCoordinates& coordinates);
    // The coordinate text stored for the slot, and the fields filled from a stored one.
    QString coordinateText() const { return coordinates().toText(); }
    void setCoordinateText(const QString& text) { showCoordinates(util::BankCoordinates::fromText(text)); }

    // Splits the IBAN being typed into the country code box, if any, into the slot's parts.
    void splitTypedIban();

    BankVariant variant() const { return variant_; }
    const BankSlot& slot() const { return slot_; }

Q_SIGNALS:
    void bankDetailsFilled();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool padded() const { return variant_ != BankVariant::Firm; }
    QString code(const QComboBox* box) const;
    void clearForAbi();
    void clearForCab();
    void cinChanged();
    void cinReleased(int qtKey);
    void countryCodeChanged();
    void countryCodeReleased(int qtKey);
    void limitCode(QComboBox* box);
    // The IBAN being typed into the country code box (without blanks), or empty when there is none.
    QString typedIban() const;
    // The parts of the fields with those the IBAN (or its beginning) covers taken from it.
    util::BankCoordinates withIban(const QString& iban) const;

    BankVariant variant_;
    BankSlot slot_;
};

}  // namespace registries
