#pragma once

#include <QDialog>
#include <optional>

class QDialogButtonBox;
class QLabel;
class QLineEdit;

namespace registries {

// Asks for the VAT number of a firm that is being started (`PartitaIvaNuova`): one field and a
// line saying what is wrong with it; "OK" is enabled only for a valid Partita IVA, or for a valid
// codice fiscale of a sole trader.
class VatNumberDialog : public QDialog {
    Q_OBJECT
public:
    explicit VatNumberDialog(QWidget* parent = nullptr);

    // The number as it is stored, or nothing when the user cancels.
    static std::optional<QString> ask(QWidget* parent);

    QString number() const;
    QLineEdit* field() const { return field_; }

private:
    void check();

    QLineEdit* field_;
    QLabel* problem_;
    QDialogButtonBox* buttons_;
};

}  // namespace registries
