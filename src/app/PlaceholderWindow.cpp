/*
 * Frameless white window with one bold line of text, horizontally centred and wrapped, at the top.
 */
#include "app/PlaceholderWindow.h"

#include <QLabel>
#include <QVBoxLayout>

#include "util/Twips.h"

namespace app {

const QString PlaceholderWindow::kText = QStringLiteral("Aggiornamento Dati   Attendere...");

PlaceholderWindow::PlaceholderWindow(QWidget* parent) : QWidget(parent, Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("Form32"));
    // Width and height are given in twips and converted to pixels, so the window keeps its size on
    // screens of any density.
    resize(util::twipsToPixels(2940), util::twipsToPixels(5745));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    setPalette(palette);

    auto* label = new QLabel(kText, this);
    label->setObjectName(QStringLiteral("Label1"));
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);

    auto* layout = new QVBoxLayout(this);
    // Margins in twips: equal sides, a deeper top and none at the bottom. The stretch below the
    // label keeps the text at the top.
    layout->setContentsMargins(util::twipsToPixels(120), util::twipsToPixels(240), util::twipsToPixels(120), 0);
    layout->addWidget(label);
    layout->addStretch();
}

}  // namespace app
