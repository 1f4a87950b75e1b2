#pragma once

#include <QString>
#include <QWidget>

class QTextEdit;

namespace app {

// The help pane (Guida): a read-only rich-text box that fills the window and shows one help
// text of the data root's Testi folder. The side bar hosts it while a registry window or the
// POS editor is active.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // Shows data root + "Testi/<stem>.rtf". A missing or unreadable file, or an empty stem,
    // leaves the pane empty without a word.
    void loadHelp(const QString& stem);
    // The stem last asked for (empty when none).
    QString currentStem() const { return stem_; }
    QTextEdit* richTextBox() const { return text_; }

private:
    QTextEdit* text_;
    QString stem_;
};

}  // namespace app
