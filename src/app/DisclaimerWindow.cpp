/*
 * Builds the frameless disclaimer window and decides, through a marker file among the settings,
 * whether it must be shown. The constructor lays out the read-only text, the advice about the
 * manual, two buttons and the check box. Accepting closes the hosting MDI child window, or the
 * window itself, and closeEvent records the acceptance however the close came about. showEvent
 * centres the window when it is top-level, and paintEvent draws its border. isAccepted only checks
 * that the file exists and never reads its content.
 */
#include "app/DisclaimerWindow.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

#include "app/UserGuide.h"
#include "util/AppPaths.h"
#include "util/ProgramName.h"
#include "util/RecordFile.h"
#include "util/Seams.h"
#include "util/Twips.h"

namespace app {

namespace {

const QString kAccepted = QStringLiteral("Accettato");

// The program title is filled in after the text is built; %1 is the only place marker in it.
QString disclaimerText() {
    const QString text = QStringLiteral(
        "INFORMATIVA\n"
        "\n"
        "QMT e Borea54, realizzatori di %1, NON SI ASSUMONO ALCUNA RESPONSABILITÀ per il contenuto degli "
        "archivi inclusi nel programma, né per i documenti ottenuti con il loro utilizzo.\n"
        "\n"
        "Sebbene i dati siano stati predisposti e mantenuti con la massima cura, NON NE PUÒ ESSERE GARANTITA "
        "L'ESATTEZZA: QMT e Borea54 NON SARANNO PERTANTO IN ALCUN CASO RESPONSABILI DI DANNI DIRETTI, INDIRETTI O "
        "CONSEGUENTI derivanti da errori o difetti dei dati, compresi il mancato guadagno, l'interruzione "
        "dell'attività, la perdita di informazioni e ogni altra perdita economica o di immagine.\n"
        "\n"
        "Il Cliente È IN OGNI CASO TENUTO A VERIFICARE L'ESATTEZZA DEL DOCUMENTO prodotto dal programma.\n"
        "\n"
        "Il Cliente che utilizza il programma DEVE IN OGNI CASO ADOPERARE LA DILIGENZA DEL BUON PADRE DI FAMIGLIA.");
    return text.arg(util::programTitle());
}

}  // namespace

// The constructor fills %1 with the manual's path, written with the platform's native separators.
const QString DisclaimerWindow::kAdvice = QStringLiteral(
    "PER UN CORRETTO UTILIZZO DI VELLARO SI CONSIGLIA LA LETTURA DELLA GUIDA ALL'USO: SI APRE CON IL PULSANTE QUI "
    "SOTTO OPPURE DAL FILE %1");

DisclaimerWindow::DisclaimerWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint),
      text_(new QTextEdit(this)),
      advice_(new QLabel(kAdvice.arg(QDir::toNativeSeparators(manualFile())), this)),
      manual_(new QPushButton(QStringLiteral("Avvia la GUIDA ora"), this)),
      accept_(new QPushButton(QStringLiteral("Accetto l'informativa"), this)),
      dontShow_(new QCheckBox(QStringLiteral("Non mostrare più all'Avvio"), this)) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Accettazione"));
    // Deleted once closed, so showing the disclaimer again needs a new window.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(util::twipsToPixels(6945), util::twipsToPixels(6210));

    text_->setObjectName(QStringLiteral("Text1"));
    text_->setReadOnly(true);
    text_->setUndoRedoEnabled(false);
    text_->setPlainText(disclaimerText());
    // The alignment is set after setPlainText, which replaces the whole document. A cursor over
    // the entire document gives every paragraph the same centring.
    QTextCursor all(text_->document());
    all.select(QTextCursor::Document);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    all.mergeBlockFormat(centred);
    // The heading in bold.
    QTextCursor heading(text_->document()->firstBlock());
    // BlockUnderCursor selects the first paragraph, the heading line, which is then merged with
    // bold.
    heading.select(QTextCursor::BlockUnderCursor);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    heading.mergeCharFormat(bold);

    advice_->setObjectName(QStringLiteral("Label1"));
    advice_->setAlignment(Qt::AlignCenter);
    advice_->setWordWrap(true);
    QFont adviceFont = advice_->font();
    adviceFont.setBold(true);
    advice_->setFont(adviceFont);

    manual_->setObjectName(QStringLiteral("Command2"));
    QFont manualFont = manual_->font();
    manualFont.setBold(true);
    manual_->setFont(manualFont);
    accept_->setObjectName(QStringLiteral("Command1"));
    accept_->setDefault(true);
    dontShow_->setObjectName(QStringLiteral("Check1"));

    auto* buttons = new QHBoxLayout;
    // Both buttons stretch equally, with a fixed gap of 240 twips between them.
    buttons->addWidget(manual_, 1);
    buttons->addSpacing(util::twipsToPixels(240));
    buttons->addWidget(accept_, 1);

    auto* layout = new QVBoxLayout(this);
    const int margin = util::twipsToPixels(180);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(util::twipsToPixels(120));
    layout->addWidget(text_, 1);
    layout->addWidget(advice_);
    layout->addWidget(dontShow_, 0, Qt::AlignHCenter);
    layout->addLayout(buttons);

    connect(manual_, &QPushButton::clicked, this, &DisclaimerWindow::openManual);
    // Accepting goes through closeWithFrame, so that the child window hosting the disclaimer is
    // closed too.
    connect(accept_, &QPushButton::clicked, this, &DisclaimerWindow::closeWithFrame);
}

bool DisclaimerWindow::isAccepted() {
    return QFileInfo::exists(acceptanceFile());
}

QString DisclaimerWindow::acceptanceFile() {
    return util::AppPaths::settingFile(QStringLiteral("accetta.ini"));
}

QString DisclaimerWindow::manualFile() {
    return UserGuide::file();
}

void DisclaimerWindow::openManual() {
    // A manual that cannot be opened is reported with the file's place; the disclaimer stays open.
    UserGuide::open();
}

void DisclaimerWindow::closeWithFrame() {
    // Shown in the frame, the disclaimer lives in a child window of its own, which would stay
    // behind empty if the disclaimer closed alone; closing that window closes the disclaimer.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        frame->close();
    } else {
        close();
    }
}

void DisclaimerWindow::recordAcceptance() {
    // recorded_ keeps the file from being written twice when more than one close event reaches the
    // window. An unticked box writes nothing, so the disclaimer comes back at the next start.
    if (recorded_ || !dontShow_->isChecked()) {
        return;
    }
    // Set before writing, so a failed write is reported once and not tried again in this window.
    recorded_ = true;
    QString error;
    if (!util::RecordFile::writeSetting(acceptanceFile(), kAccepted, &error)) {
        util::Seams::prompts().warning(
            QStringLiteral("Accettazione"),
            QStringLiteral("Attenzione: non è stato possibile registrare l'accettazione dell'informativa.\n%1\n"
                           "L'informativa sarà mostrata di nuovo al prossimo avvio.")
                .arg(error));
    }
}

void DisclaimerWindow::closeEvent(QCloseEvent* event) {
    recordAcceptance();
    QWidget::closeEvent(event);
}

void DisclaimerWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // As a child inside the frame, the window is placed by its parent; only a top-level window is
    // moved here.
    if (!isWindow()) {
        return;
    }
    // Centred on the frame, or on the screen when shown on its own.
    const QWidget* frame = parentWidget() ? parentWidget()->window() : nullptr;
    QRect area;
    if (frame && frame->isVisible()) {
        // frameGeometry includes the title bar and borders, so the centre taken is that of the
        // frame's outer rectangle.
        area = frame->frameGeometry();
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        area = screen->availableGeometry();
    }
    if (area.isValid()) {
        // Aligns the centres. For an area from x 0 to 399 (centre 199) and a window 200 wide
        // (centre 99), the left edge goes to 100.
        move(area.center() - rect().center());
    }
}

void DisclaimerWindow::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    // Borderless: a thin frame keeps it apart from what lies behind.
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Mid));
    // The rectangle is shrunk by one on the right and bottom, because the right and bottom edges
    // of rect() drawn with a one-pixel pen would fall outside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace app
