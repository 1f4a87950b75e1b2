#include "registries/RegistryForm.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "registries/PrefixField.h"

namespace registries {

void RegistryForm::markEntry(QWidget* field) {
    QPalette palette = field->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Base, entryColour());
    }
    field->setPalette(palette);
}

QLineEdit* RegistryForm::text(const QString& objectName, bool entry) {
    auto* field = new QLineEdit(owner_);
    field->setObjectName(objectName);
    if (entry) {
        markEntry(field);
    }
    add(field);
    return field;
}

QComboBox* RegistryForm::dropDown(const QString& objectName, bool entry) {
    auto* box = new QComboBox(owner_);
    box->setObjectName(objectName);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMaxVisibleItems(20);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(4);
    if (entry) {
        markEntry(box);
    }
    add(box);
    return box;
}

PrefixField* RegistryForm::phone(const QString& objectName, bool entry) {
    auto* field = new PrefixField(owner_);
    field->setObjectName(objectName);
    if (entry) {
        markEntry(field);
    }
    add(field);
    return field;
}

QLabel* RegistryForm::label(const QString& caption, QWidget* buddy) {
    auto* label = new QLabel(caption, owner_);
    if (buddy) {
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
        if (widget) {
            widget->setEnabled(enabled);
        }
    }
}

}  // namespace registries
