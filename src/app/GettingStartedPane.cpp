#include "app/GettingStartedPane.h"

#include <QCommandLinkButton>
#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

#include "util/widgets/ToolIcons.h"

namespace app {

const QString GettingStartedPane::kDemoKey = QStringLiteral("demo");

namespace {

struct Step {
    const char* key;  // the main window's command; the fourth step has none yet
    const char* caption;
    const char* description;
};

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
    auto* intro = new QLabel(
        QStringLiteral("L'archivio è vuoto. Si comincia dall'azienda: poi committenti e lavoratori, infine il POS."),
        this);
    intro->setObjectName(QStringLiteral("introduzione"));
    intro->setWordWrap(true);
    layout->addWidget(intro);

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
                           "pronti da stampare."));
    layout->addStretch();
}

QCommandLinkButton* GettingStartedPane::addLink(const QString& key, const QString& caption,
                                                const QString& description) {
    auto* button = new QCommandLinkButton(caption, description, this);
    button->setObjectName(key == kDemoKey ? QStringLiteral("caricaDemo") : QStringLiteral("inizia_") + key);
    button->setAccessibleName(caption);
    button->setAccessibleDescription(description);
    button->setProperty("commandKey", key);
    const QIcon icon = util::ToolIcons::forTool(objectName(), key);
    if (!icon.isNull()) {
        button->setIcon(icon);
    }
    connect(button, &QCommandLinkButton::clicked, this, [this, key] { Q_EMIT commandChosen(key); });
    layout()->addWidget(button);
    return button;
}

QCommandLinkButton* GettingStartedPane::link(const QString& key) const {
    for (QCommandLinkButton* button : findChildren<QCommandLinkButton*>()) {
        if (button->property("commandKey").toString() == key) {
            return button;
        }
    }
    return nullptr;
}

}  // namespace app
