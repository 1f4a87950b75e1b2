#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QTextBrowser;

namespace store {
class Database;
struct CardContent;
}  // namespace store
namespace util {
class QueryGrid;
}

namespace pos {

// "Scegli altra Versione": the versions of a risk card with their IDs, how many POS use each and
// which is current and which this POS uses, and a preview of the chosen version's text. "Usa questa
// Versione" (or a double click) accepts; the caller then moves the POS's link to chosenId().
class CardVersionDialog : public QDialog {
    Q_OBJECT
public:
    CardVersionDialog(store::Database& db, qint64 idpos, qint64 linkedId, QWidget* parent = nullptr);

    util::QueryGrid* versions() const { return versions_; }
    QTextBrowser* preview() const { return preview_; }
    qint64 chosenId() const { return chosen_; }
    // Shows the version of that row in the preview and makes it the chosen one.
    void choose(int row);

    // The text of a card as the preview shows it.
    static QString previewHtml(const store::CardContent& content);

private:
    void load();

    store::Database& db_;
    qint64 idpos_;
    qint64 linked_;
    qint64 chosen_;
    QLabel* title_;
    util::QueryGrid* versions_;
    QTextBrowser* preview_;
    QPushButton* use_;
    QPushButton* close_;
};

}  // namespace pos
