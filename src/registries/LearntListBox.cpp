#include "registries/LearntListBox.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

#include "registries/LookupBoxEvents.h"
#include "store/DataStore.h"
#include "util/BlankRule.h"

namespace registries {

LearntListBox::Table LearntListBox::typologies() {
    return {"SELECT COD_TIPOLOGIA, DESCRIZIONE FROM TIPOLOGIE ORDER BY TIPOLOGIE.DESCRIZIONE",
            "INSERT INTO TIPOLOGIE (COD_TIPOLOGIA, DESCRIZIONE) VALUES (?, ?)", QStringLiteral("DESCRIZIONE")};
}

LearntListBox::Table LearntListBox::hiringTypes() {
    return {"SELECT ID, assunzione FROM assunzione ORDER BY assunzione",
            "INSERT INTO assunzione (ID, assunzione) VALUES (?, ?)", QStringLiteral("assunzione")};
}

LearntListBox::Table LearntListBox::educationTitles() {
    return {"SELECT ID, Titolo FROM Titolo ORDER BY Titolo", "INSERT INTO Titolo (ID, Titolo) VALUES (?, ?)",
            QStringLiteral("Titolo")};
}

LearntListBox::Table LearntListBox::employmentOffices() {
    return {"SELECT ID, Ufficio FROM Ufficio ORDER BY Ufficio", "INSERT INTO Ufficio (ID, Ufficio) VALUES (?, ?)",
            QStringLiteral("Ufficio")};
}

LearntListBox::LearntListBox(QComboBox* box, Table table, QObject* parent)
    : QObject(parent), box_(box), table_(std::move(table)) {
    LookupBoxEvents* events = LookupBoxEvents::of(box_);
    events->focusIn = [this] {
        if (QLineEdit* edit = box_->lineEdit()) {
            edit->selectAll();
        }
        if (focusGained) {
            focusGained();
        }
    };
    events->focusOut = events->enter = events->tab = [this] { learnQuietly(); };
}

void LearntListBox::load() {
    QStringList descriptions;
    for (const store::DbRow& row : store::DataStore::work().select(table_.read)) {
        descriptions.append(row.text(table_.column));
    }
    fillLookupList(box_, descriptions, true);
}

void LearntListBox::learn() {
    const QString text = box_->currentText();
    const int found = box_->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (found >= 0) {
        if (box_->currentIndex() != found) {
            const QSignalBlocker quiet(box_);
            box_->setCurrentIndex(found);
        }
        return;
    }
    if (util::BlankRule::isBlank(text)) {
        return;
    }
    store::DataStore::work().execute(table_.add, {box_->count() + 1, text});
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
