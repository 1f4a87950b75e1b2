/*
 * Creates each field, label and frame with the owner as parent and records it in widgets_, so
 * setEnabled switches them all at once; widgets made elsewhere join through add.
 */
#include "registries/RegistryForm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>

#include "registries/PrefixField.h"
#include "util/widgets/MainEntry.h"

namespace registries {

void RegistryForm::addField(QGridLayout* grid, QLabel* caption, QWidget* field, int row, int column, int columnSpan) {
    // Each logical row uses two grid rows, caption then field: row 1 fills grid rows 2 and 3.
    grid->addWidget(caption, row * 2, column, 1, columnSpan);
    grid->addWidget(field, row * 2 + 1, column, 1, columnSpan);
}

QScrollArea* RegistryForm::scrollable(QWidget* page, const QString& objectName) {
    // The scroll area takes the page's parent, since setWidget moves the page into the scroll
    // area; the caller places the scroll area where the page was meant to go.
    auto* scroll = new QScrollArea(page->parentWidget());
    scroll->setObjectName(objectName);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(page);
    return scroll;
}

QLineEdit* RegistryForm::text(const QString& objectName, bool entry) {
    auto* field = new QLineEdit(owner_);
    field->setObjectName(objectName);
    if (entry) {
        util::MainEntry::mark(field);
    }
    add(field);
    return field;
}

QComboBox* RegistryForm::dropDown(const QString& objectName, bool entry) {
    auto* box = new QComboBox(owner_);
    box->setObjectName(objectName);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    // Shows up to 20 entries and sizes the box for at least 4 characters rather than for its
    // longest entry.
    box->setMaxVisibleItems(20);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(4);
    if (entry) {
        util::MainEntry::mark(box);
    }
    add(box);
    return box;
}

PrefixField* RegistryForm::phone(const QString& objectName, bool entry) {
    auto* field = new PrefixField(owner_);
    field->setObjectName(objectName);
    if (entry) {
        util::MainEntry::mark(field);
    }
    add(field);
    return field;
}

QLabel* RegistryForm::label(const QString& caption, QWidget* buddy) {
    auto* label = new QLabel(caption, owner_);
    if (buddy) {
        // The buddy lets the caption's mnemonic move the focus to the field.
        label->setBuddy(buddy);
    }
    add(label);
    return label;
}

QGroupBox* RegistryForm::frame(const QString& title, const QString& objectName) {
    auto* box = new QGroupBox(title, owner_);
    box->setObjectName(objectName);
    add(box);
    return box;
}

void RegistryForm::add(QWidget* widget) {
    widgets_.append(widget);
}

void RegistryForm::setEnabled(bool enabled) const {
    for (const QPointer<QWidget>& widget : widgets_) {
        // A QPointer turns null when its widget is deleted, so deleted widgets are skipped.
        if (widget) {
            widget->setEnabled(enabled);
        }
    }
}

}  // namespace registries
