#pragma once

#include <QWidget>

class QCommandLinkButton;
class QLabel;

namespace store {
struct ArchiveContents;
}

namespace app {

// The guide "Per iniziare": what the side bar shows while the program has no firm yet, instead of
// the works tree, and again whenever it is asked for from the help menu. Its steps - 1 · Azienda,
// 2 · Committenti, 3 · Lavoratori, 4 · Nuovo Pos - are links that give the main window's command
// keys, each marked once done; then the link that loads the demonstration data (into an empty
// archive only) and, once the firm exists, the link back to the works tree.
class GettingStartedPane : public QWidget {
    Q_OBJECT
public:
    static const QString kDemoKey;   // "demo": the key of "Carica dati dimostrativi"
    static const QString kTreeKey;   // "alberoLavori": back to the works tree
    static const QString kDoneMark;  // what a done step's caption ends with

    explicit GettingStartedPane(QWidget* parent = nullptr);

    // Marks the steps done; the POS step and the way back to the tree need the firm, the
    // demonstration data an archive without one.
    void showProgress(const store::ArchiveContents& contents);
    bool isDone(const QString& key) const;

    // The link of a step or of the demonstration data, by its command key.
    QCommandLinkButton* link(const QString& key) const;

Q_SIGNALS:
    void commandChosen(const QString& key);

private:
    QCommandLinkButton* addLink(const QString& key, const QString& caption, const QString& description);
    void markDone(const QString& key, bool done);

    QLabel* intro_;
};

}  // namespace app
