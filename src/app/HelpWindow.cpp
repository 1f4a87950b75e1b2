/*
 * Builds the help pane and fills its read-only box from the help file picked by a stem. loadHelp
 * stores the stem before anything else, so currentStem reports the last request even when the file
 * could not be read, and an empty stem clears both the box and that record.
 */
#include "app/HelpWindow.h"

#include <QTextEdit>
#include <QVBoxLayout>

#include "util/AppPaths.h"
#include "util/RtfReader.h"
#include "util/Twips.h"

namespace app {

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent), text_(new QTextEdit(this)) {
    setObjectName(QStringLiteral("Guida"));
    setWindowTitle(QStringLiteral("Guida In Linea"));
    // The two sizes are given in twips and converted to pixels.
    resize(util::twipsToPixels(3975), util::twipsToPixels(8730));

    text_->setObjectName(QStringLiteral("RichTextBox1"));
    text_->setReadOnly(true);
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    text_->setUndoRedoEnabled(false);

    // The box follows the window's size.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(text_);
}

void HelpWindow::loadHelp(const QString& stem) {
    stem_ = stem;
    if (stem.isEmpty()) {
        text_->document()->clear();
        return;
    }
    util::RtfReader::readFile(util::AppPaths::helpFile(stem), text_->document());
    // Back to the top, so a new text opens at its start and not where the previous one was
    // scrolled to.
    text_->moveCursor(QTextCursor::Start);
}

}  // namespace app
