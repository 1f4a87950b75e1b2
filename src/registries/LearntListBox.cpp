/*
 * Routes the box's focus, Enter and Tab events through LookupBoxEvents and keeps its items in step
 * with a store::LearntLists list on the work database. Leaving the box runs learn through
 * learnQuietly, which passes a database error to failed instead of letting it escape the event.
 */
#include "registries/LearntListBox.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

#include "registries/LookupBoxEvents.h"
#include "store/DataStore.h"
#include "util/BlankRule.h"

namespace registries {

LearntListBox::LearntListBox(QComboBox* box, List list, QObject* parent) : QObject(parent), box_(box), list_(list) {
    LookupBoxEvents* events = LookupBoxEvents::of(box_);
    events->focusIn = [this] {
        if (QLineEdit* edit = box_->lineEdit()) {
            edit->selectAll();
        }
        if (focusGained) {
            focusGained();
        }
    };
    // One shared lambda serves all three ways of leaving the box.
    events->focusOut = events->enter = events->tab = [this] { learnQuietly(); };
}

void LearntListBox::load() {
    fillLookupList(box_, store::LearntLists::texts(store::DataStore::work(), list_), true);
}

void LearntListBox::learn() {
    const QString text = unlistedText();
    if (text.isEmpty()) {
        return;
    }
    store::LearntLists::add(store::DataStore::work(), list_, text);
    appendLearnt(text);
}

QString LearntListBox::unlistedText() {
    const QString text = box_->currentText();
    // The match is case-sensitive, so "operaio" is new when only "Operaio" is listed.
    const int found = box_->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (found >= 0) {
        if (box_->currentIndex() != found) {
            // Blocked so that reselecting the entry emits no index-change signals.
            const QSignalBlocker quiet(box_);
            box_->setCurrentIndex(found);
        }
        return {};
    }
    return util::BlankRule::isBlank(text) ? QString() : text;
}

void LearntListBox::appendLearnt(const QString& text) {
    const QSignalBlocker quiet(box_);
    box_->addItem(text);
    box_->setCurrentIndex(box_->count() - 1);
}

void LearntListBox::learnQuietly() {
    try {
        learn();
    } catch (const store::DatabaseError& error) {
        if (failed) {
            failed(error);
        }
    }
}

}  // namespace registries
