/*
 * Puts a QComboBox to work as the typology picker. load fills it with the descriptions read from
 * TIPOLOGIE. learn either selects the entry equal to the typed text or stores that text as a new
 * row and appends it. Through LookupBoxEvents, focus-in selects the text and then calls
 * focusGained. Focus-out, Enter and Tab run learn, and their database errors go to failed rather
 * than being thrown.
 */
#include "registries/TypologyBox.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

#include "registries/LookupBoxEvents.h"
#include "store/DataStore.h"
#include "util/BlankRule.h"

namespace registries {

const char* const TypologyBox::kReadSql =
    "SELECT COD_TIPOLOGIA, DESCRIZIONE FROM TIPOLOGIE ORDER BY TIPOLOGIE.DESCRIZIONE";
const char* const TypologyBox::kAddSql = "INSERT INTO TIPOLOGIE (COD_TIPOLOGIA, DESCRIZIONE) VALUES (?, ?)";

TypologyBox::TypologyBox(QComboBox* box, QObject* parent) : QObject(parent), box_(box) {
    LookupBoxEvents* events = LookupBoxEvents::of(box_);
    // Selecting the whole text means the first keystroke replaces the typology shown.
    events->focusIn = [this] {
        if (QLineEdit* edit = box_->lineEdit()) {
            edit->selectAll();
        }
        if (focusGained) {
            focusGained();
        }
    };
    // The three events share one handler.
    events->focusOut = events->enter = events->tab = [this] { learnQuietly(); };
}

void TypologyBox::load() {
    QStringList descriptions;
    for (const store::DbRow& row : store::DataStore::work().select(kReadSql)) {
        descriptions.append(row.text(QStringLiteral("DESCRIZIONE")));
    }
    fillLookupList(box_, descriptions, true);
}

void TypologyBox::learn() {
    const QString text = box_->currentText();
    // The match is exact and case-sensitive, so "edile" next to "Edile" counts as a new text and
    // is stored as a row of its own.
    const int found = box_->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (found >= 0) {
        if (box_->currentIndex() != found) {
            // The signal blocker stops setCurrentIndex from emitting an index change while an
            // existing entry is selected.
            const QSignalBlocker quiet(box_);
            box_->setCurrentIndex(found);
        }
        return;
    }
    if (util::BlankRule::isBlank(text)) {
        return;
    }
    // The new code is count + 1: with 12 entries the new typology gets 13. The insert runs before
    // addItem, so a throw leaves the list unchanged.
    store::DataStore::work().execute(kAddSql, {box_->count() + 1, text});
    const QSignalBlocker quiet(box_);
    box_->addItem(text);
    box_->setCurrentIndex(box_->count() - 1);
}

// Errors are only passed to failed, when it is set; otherwise they are dropped here.
void TypologyBox::learnQuietly() {
    try {
        learn();
    } catch (const store::DatabaseError& error) {
        if (failed) {
            failed(error);
        }
    }
}

}  // namespace registries
