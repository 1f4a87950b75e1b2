#pragma once

#include <QDialog>
#include <QMap>

#include "output/OutputMode.h"

class QAbstractButton;
class QButtonGroup;
class QCheckBox;

namespace output {

// Where a print goes, asked before a POS or its cards are printed: preview, printer, PDF file,
// editable document or e-mail, and whether one e-mail carries the POS and its cards together.
// It opens on the last choice, which it remembers in the data root.
class PrintChoiceDialog : public QDialog {
    Q_OBJECT
public:
    // cardsWithPos: the print makes both the POS and its cards, so they may share one e-mail.
    PrintChoiceDialog(const QString& title, bool cardsWithPos, QWidget* parent = nullptr);

    OutputMode mode() const;
    void setMode(OutputMode mode);
    bool cardsInSameMail() const;

    // Asks, and on OK sets the print settings' output mode and mail-with-cards value and
    // remembers the choice. False when the user cancels.
    static bool ask(const QString& title, bool cardsWithPos, QWidget* parent = nullptr);

private:
    void updateMailOption();

    bool cardsWithPos_;
    QButtonGroup* modes_;
    QMap<OutputMode, QAbstractButton*> buttons_;
    QCheckBox* cardsInMail_;
};

}  // namespace output
