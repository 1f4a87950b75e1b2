#pragma once

#include <QWidget>

class QCommandLinkButton;

namespace app {

// What the side bar shows while the program has no firm yet, instead of the works tree: the guide
// "Per iniziare" - 1 · Azienda, 2 · Committenti, 3 · Lavoratori, 4 · Nuovo Pos - whose links
// give the main window's command keys, and the link that loads the demonstration data.
class GettingStartedPane : public QWidget {
    Q_OBJECT
public:
    static const QString kDemoKey;  // "demo": the key of "Carica dati dimostrativi"

    explicit GettingStartedPane(QWidget* parent = nullptr);

    // The link of a step or of the demonstration data, by its command key.
    QCommandLinkButton* link(const QString& key) const;

Q_SIGNALS:
    void commandChosen(const QString& key);

private:
    QCommandLinkButton* addLink(const QString& key, const QString& caption, const QString& description);
};

}  // namespace app
