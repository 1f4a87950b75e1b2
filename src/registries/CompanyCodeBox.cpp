/*
 * Guards the firm's two-character code box: typing, leaving the box and the window's explicit
 * checks all go through check(), which refuses a blank code and, for a full code, one another firm
 * already holds. The quiet_ flag keeps textChanged from checking text the window or refuse() puts
 * into the box. Checks started by typing or leaving catch store errors and report them through
 * storeFailed instead of throwing.
 */
#include "registries/CompanyCodeBox.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>

#include "store/DataStore.h"
#include "store/Firms.h"
#include "util/BlankRule.h"
#include "util/Seams.h"

namespace registries {

namespace {

const QString kInputError = QStringLiteral("Errore di Inserimento");

QString shortCodeMessage() {
    return QStringLiteral("Attenzione il Codice DEVE essere di 2 lettere o cifre!");
}

}  // namespace

CompanyCodeBox::CompanyCodeBox(QLineEdit* box, QObject* parent) : QObject(parent), box_(box) {
    connect(box_, &QLineEdit::textChanged, this, &CompanyCodeBox::textChanged);
    box_->installEventFilter(this);
}

bool CompanyCodeBox::check() {
    const QString code = box_->text();
    if (util::BlankRule::isBlank(code)) {
        refuse(kInputError, QStringLiteral("Non è stato inserito il Codice Azienda!"), false, true);
        return false;
    }
    // Only a full code is looked up; a shorter one passes here and is refused on leaving the box
    // or by checkForSave. Without a shownKey callback the key is 0.
    if (code.size() == kLength) {
        const qint64 key = shownKey ? shownKey() : 0;
        if (store::Firms::codeTaken(store::DataStore::work(), code, key)) {
            refuse(kInputError, QStringLiteral("Codice Esistente!"), false, true);
            return false;
        }
    }
    return true;
}

bool CompanyCodeBox::checkForSave() {
    if (!check()) {
        return false;
    }
    if (box_->text().size() != kLength) {
        refuse(QCoreApplication::applicationName(), shortCodeMessage(), true, true);
        return false;
    }
    return true;
}

void CompanyCodeBox::textChanged(const QString& text) {
    if (quiet_) {
        return;
    }
    if (text.size() > kLength) {
        box_->setText(text.left(kLength));  // checked again, as two characters
        // Selects the whole cut code, so the next keystroke replaces it.
        box_->setSelection(0, static_cast<int>(box_->text().size()));
    } else if (text.size() == kLength) {
        checkQuietly();
    }
}

bool CompanyCodeBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == box_ && event->type() == QEvent::FocusOut) {
        // Opening a list or switching to another program is not leaving the box.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Focus lost to a popup or to another window passes unchecked; any other loss runs
        // focusLeft.
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason && !focusLeft()) {
            return true;  // the box keeps its focus and its selection
        }
    }
    return QObject::eventFilter(watched, event);
}

bool CompanyCodeBox::focusLeft() {
    // textChanged caps the text at two, so this is a full code; leaving is allowed even when the
    // check refuses it, since refuse() has already put the focus back.
    if (box_->text().size() >= kLength) {
        checkQuietly();
        return true;
    }
    // A disabled box may be left with a short code and no message.
    if (box_->isEnabled()) {
        refuse(QCoreApplication::applicationName(), shortCodeMessage(), true, false);
        return false;
    }
    return true;
}

void CompanyCodeBox::refuse(const QString& title, const QString& message, bool selectFirst, bool refusesCode) {
    util::Seams::prompts().warning(title, message);
    if (!selectFirst) {
        // Cleared while quiet so the empty text is not checked again; the earlier value is
        // restored so a window's own setQuiet(true) survives.
        const bool wasQuiet = quiet_;
        quiet_ = true;
        box_->clear();
        quiet_ = wasQuiet;
    }
    box_->setFocus(Qt::OtherFocusReason);
    if (selectFirst) {
        box_->setSelection(0, 1);
    }
    if (refusesCode) {
        Q_EMIT refused();
    }
}

bool CompanyCodeBox::checkQuietly() {
    // Store errors become storeFailed and a false result, so typing and leaving the box never
    // throw.
    try {
        return check();
    } catch (const store::DatabaseError& error) {
        Q_EMIT storeFailed(error.message());
        return false;
    }
}

}  // namespace registries
