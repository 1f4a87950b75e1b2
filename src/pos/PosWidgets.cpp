/*
 * Builds the small widgets that the POS window's tabs share. Each builder creates one widget under
 * the given parent, so Qt's parent ownership frees it with that parent, and sets only the
 * properties shown here. Builders that take an object name apply it, so callers can find the
 * widget by name.
 */
#include "pos/PosWidgets.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "util/ProgramName.h"

namespace pos {

namespace posui {

QString title() {
    return util::programTitle();
}

QGroupBox* frame(const QString& title, const QString& objectName, QWidget* parent) {
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(objectName);
    // Only the title is bold: a font set on the box would pass to every field inside it.
    box->setStyleSheet(QStringLiteral("QGroupBox { font-weight: bold; }"));
    return box;
}

QLabel* letterLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    // Every letter label gets this same fixed object name, so the labels cannot be told apart by
    // object name alone.
    label->setObjectName(QStringLiteral("allegatoXV"));
    QFont font = label->font();
    font.setItalic(true);
    label->setFont(font);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QLabel* paragraph(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

QPushButton* button(const QString& caption, const QString& objectName, QWidget* parent) {
    auto* push = new QPushButton(caption, parent);
    push->setObjectName(objectName);
    return push;
}

}  // namespace posui

}  // namespace pos
