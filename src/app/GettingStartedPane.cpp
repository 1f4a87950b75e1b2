/*
 * Builds the "Per iniziare" pane, which holds a title and an introduction, then one command-link
 * button per setup step. Below a separator come a demo-data link and a hidden link back to the
 * list of works. Each button carries its command key and plain caption as properties; link finds a
 * button by key, and a click on any button emits commandChosen with that key. showProgress takes
 * what the archive holds, marks the finished steps and switches the buttons that depend on whether
 * a firm exists.
 */
#include "app/GettingStartedPane.h"

#include <QCommandLinkButton>
#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

#include "store/ArchiveContents.h"
#include "util/widgets/ToolIcons.h"

namespace app {

const QString GettingStartedPane::kDemoKey = QStringLiteral("demo");
const QString GettingStartedPane::kTreeKey = QStringLiteral("alberoLavori");
// Appended to a caption for display and never stored in it, so markDone can always rebuild the
// text from the caption property.
const QString GettingStartedPane::kDoneMark = QStringLiteral(" \u2713");

namespace {

struct Step {
    const char* key;  // the main window's command
    const char* caption;
    const char* description;
};

const char* const kIntroEmpty =
    "L'archivio è vuoto. Si comincia dall'azienda: poi committenti e lavoratori, infine il POS.";
const char* const kIntroGoingOn =
    "I passi segnati con \u2713 sono fatti; ciascuno si può riaprire per aggiungere o correggere i dati.";

// The order here is the order on screen. Each key is both the suffix of the button's object name
// and the command emitted when it is clicked.
const Step kSteps[] = {
    {"azienda", "1 · Azienda",
     "Prima di tutto i dati della propria impresa: ragione sociale, sigla dei lavori, sede, titolare, RSPP, RLS e "
     "medico competente."},
    {"clienti", "2 · Committenti", "I committenti dei lavori, con indirizzo e codici fiscali."},
    {"dipendenti", "3 · Lavoratori",
     "I lavoratori con la mansione, i corsi di formazione, i DPI consegnati e le visite mediche."},
    {"pos", "4 · Nuovo Pos",
     "Il piano operativo di sicurezza del cantiere: si apre da \"Nuovo Pos\" sulla barra, una volta inserita "
     "l'azienda."},
};

}  // namespace

GettingStartedPane::GettingStartedPane(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("perIniziare"));
    setAccessibleName(QStringLiteral("Per iniziare"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 12, 10, 12);
    layout->setSpacing(4);
    auto* title = new QLabel(QStringLiteral("Per iniziare"), this);
    title->setObjectName(QStringLiteral("titolo"));
    QFont font = title->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.3);
    title->setFont(font);
    layout->addWidget(title);
    // Starts with the empty-archive text, which showProgress replaces once a firm exists.
    intro_ = new QLabel(QString::fromUtf8(kIntroEmpty), this);
    intro_->setObjectName(QStringLiteral("introduzione"));
    intro_->setWordWrap(true);
    layout->addWidget(intro_);

    for (const Step& step : kSteps) {
        QCommandLinkButton* button = addLink(QString::fromLatin1(step.key), QString::fromUtf8(step.caption),
                                             QString::fromUtf8(step.description));
        // A POS needs the firm: the last step shows the way, the tool bar opens it once the firm exists.
        button->setEnabled(QString::fromLatin1(step.key) != QStringLiteral("pos"));
    }

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addSpacing(8);
    layout->addWidget(line);
    addLink(kDemoKey, QStringLiteral("Carica dati dimostrativi"),
            QStringLiteral("Un'impresa di esempio con committenti, lavoratori, attrezzature e due POS completi, "
                           "pronti da stampare, e qualche scadenza nello Scadenzario. Solo in un archivio vuoto."));
    // Hidden until showProgress finds a firm.
    addLink(kTreeKey, QStringLiteral("Elenco dei lavori"), QStringLiteral("Torna all'elenco dei lavori e dei POS."))
        ->hide();
    layout->addStretch();
}

void GettingStartedPane::showProgress(const store::ArchiveContents& contents) {
    markDone(QStringLiteral("azienda"), contents.firm);
    markDone(QStringLiteral("clienti"), contents.clients);
    markDone(QStringLiteral("dipendenti"), contents.workers);
    markDone(QStringLiteral("pos"), contents.pos);
    // Before a firm exists, the POS step stays disabled and the demo link is available; afterwards
    // it is the reverse, as demo data goes only into an empty archive.
    link(QStringLiteral("pos"))->setEnabled(contents.firm);
    link(kDemoKey)->setEnabled(!contents.firm);
    link(kTreeKey)->setVisible(contents.firm);
    intro_->setText(QString::fromUtf8(contents.firm ? kIntroGoingOn : kIntroEmpty));
}

void GettingStartedPane::markDone(const QString& key, bool done) {
    QCommandLinkButton* button = link(key);
    // The caption property holds the text without the mark, so repeated calls with done true show
    // the mark once, not twice.
    const QString caption = button->property("caption").toString();
    button->setText(done ? caption + kDoneMark : caption);
    // The accessible name says "fatto" in words in place of the check sign.
    button->setAccessibleName(done ? caption + QStringLiteral(", fatto") : caption);
    // isDone reads this property back.
    button->setProperty("done", done);
}

// False for an unknown key, as link then returns null.
bool GettingStartedPane::isDone(const QString& key) const {
    const QCommandLinkButton* button = link(key);
    return button && button->property("done").toBool();
}

QCommandLinkButton* GettingStartedPane::addLink(const QString& key, const QString& caption,
                                                const QString& description) {
    auto* button = new QCommandLinkButton(caption, description, this);
    // The demo button gets its own name, and the others get "inizia_" plus the key, for example
    // "inizia_azienda".
    button->setObjectName(key == kDemoKey ? QStringLiteral("caricaDemo") : QStringLiteral("inizia_") + key);
    button->setAccessibleName(caption);
    button->setAccessibleDescription(description);
    button->setProperty("commandKey", key);
    button->setProperty("caption", caption);
    // The icon is looked up by the pane's object name and the key; when none is found the button
    // keeps no icon.
    const QIcon icon = util::ToolIcons::forTool(objectName(), key);
    if (!icon.isNull()) {
        button->setIcon(icon);
    }
    // The key is captured by value, so each button emits its own key.
    connect(button, &QCommandLinkButton::clicked, this, [this, key] { Q_EMIT commandChosen(key); });
    layout()->addWidget(button);
    return button;
}

QCommandLinkButton* GettingStartedPane::link(const QString& key) const {
    // A linear search over the child buttons by the commandKey property; null when no button
    // carries the key.
    for (QCommandLinkButton* button : findChildren<QCommandLinkButton*>()) {
        if (button->property("commandKey").toString() == key) {
            return button;
        }
    }
    return nullptr;
}

}  // namespace app
