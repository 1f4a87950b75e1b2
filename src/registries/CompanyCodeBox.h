#pragma once

#include <QObject>
#include <functional>

class QLineEdit;

namespace registries {

// The firm's code box (`codice`): the two characters that begin every work code of the firm.
// Typing keeps at most two characters; a code of two characters is checked at once, and leaving
// the box with fewer is refused. The code check refuses an empty code and a code that another
// firm of ANAAZIENDE has, emptying the box and giving it the focus. The messages are warnings.
class CompanyCodeBox : public QObject {
    Q_OBJECT
public:
    static constexpr int kLength = 2;

    // Takes over the box's events; belongs to parent.
    CompanyCodeBox(QLineEdit* box, QObject* parent);

    // The key of the firm the box belongs to (0 while none is stored); set by the window.
    std::function<qint64()> shownKey;

    // The code check. False, after its message, when the code is refused; then refused() emits.
    // Store errors are thrown (store::DatabaseError).
    bool check();
    // The check of a save: also refuses a code shorter than two characters, which the box's
    // focus rule alone lets through when the user saves without leaving the box.
    bool checkForSave();

    // While set, texts that the window puts into the box are not checked (loading a record).
    void setQuiet(bool quiet) { quiet_ = quiet; }

Q_SIGNALS:
    void refused();
    void storeFailed(const QString& message);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void textChanged(const QString& text);
    // False when leaving the box is refused (the focus is back in it).
    bool focusLeft();
    void refuse(const QString& title, const QString& message, bool selectFirst, bool refusesCode);
    bool checkQuietly();

    QLineEdit* box_;
    bool quiet_ = false;
};

}  // namespace registries
