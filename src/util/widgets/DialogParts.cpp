/*
 * Builds the widgets the dialogs share; each returns a new widget or layout, owned by the given
 * parent or by the layout the caller adds it to.
 */
#include "util/widgets/DialogParts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "util/widgets/MainEntry.h"

namespace util {

QPushButton* dialogButton(QWidget* parent, const QString& text, const QString& objectName) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    button->setAutoDefault(false);
    return button;
}

QHBoxLayout* buttonRow(const QList<QPushButton*>& buttons) {
    auto* row = new QHBoxLayout;
    // The stretch comes before the buttons and pushes them right; an empty list gives a row
    // holding only the stretch.
    row->addStretch(1);
    for (QPushButton* button : buttons) {
        row->addWidget(button);
    }
    return row;
}

QLabel* fieldCaption(const QString& text, QWidget* field, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setBuddy(field);
    field->setAccessibleName(text);
    return label;
}

QPlainTextEdit* fourLineEntry(QWidget* parent, const QString& objectName) {
    auto* text = new QPlainTextEdit(parent);
    text->setObjectName(objectName);
    text->setTabChangesFocus(true);
    // Four line spacings plus 12 pixels for frame and margins: with a line spacing of 16 the box
    // is 76 pixels high.
    text->setFixedHeight(text->fontMetrics().lineSpacing() * 4 + 12);
    MainEntry::mark(text);
    return text;
}

}  // namespace util
