/*
 * Drives a POS window through the test framework to check its site tab. A new POS is created by
 * typing into the general tab and clicking toolbar tools. The site tab's fields, tables and
 * drawing are then filled, the POS is saved, and it is closed and reopened to compare what comes
 * back. Each test builds a fresh data root, scripted prompts, scripted file answers and a
 * temporary directory in init, and cleanup tears them down so the window goes before the store
 * closes. Drawing files are made in memory as PNG or PDF bytes and written to the temporary
 * directory before the scripted file chooser hands their path back.
 */
#include <QBuffer>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include "ScriptedSeams.h"
#include "TestDataRoot.h"
#include "pos/GeneralTab.h"
#include "pos/PosWindow.h"
#include "pos/SiteTab.h"
#include "store/DataStore.h"
#include "store/Database.h"
#include "store/PosSiteData.h"
#include "util/ProgramState.h"
#include "util/widgets/BandSet.h"
#include "util/widgets/DatePicker.h"

using pos::PosWindow;

namespace {

// Adds a firm row with COD_LAVORI 'EA' that is not deleted; the name is bound to the one
// placeholder, and init runs it once per test.
const char* const kAddFirm = "INSERT INTO ANAAZIENDE (RAG_SOCIALE, COD_LAVORI, eliminato) VALUES (?, 'EA', 0)";
// Adds a client that is not deleted; createdPos types 'Ros' into the client box, the start of the
// name init inserts here.
const char* const kAddClient = "INSERT INTO ANACLIENTI (RAG_SOCIALE, eliminato) VALUES (?, 0)";

// Every query of these tests goes to the work database of the store that init opens.
store::Database& db() {
    return store::DataStore::work();
}

// Looks the tool up through the window's band set in the 'Azienda' toolbar, takes the first action
// registered under the key (value(0) gives null when there is none), and clicks the button the
// toolbar made for that action. Pending events are processed first, so changes queued by earlier
// steps reach the toolbar before its button is looked up.
void clickTool(PosWindow* window, const QString& key) {
    QToolBar* bar = window->bands()->toolBar(QStringLiteral("Azienda"));
    QCoreApplication::processEvents();
    QWidget* button = bar->widgetForAction(window->bands()->tools(key).value(0));
    QVERIFY(button && button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
}

// Replaces a field's text as a user would: Ctrl+A selects everything, Delete clears it, and then
// the text is typed key by key, so the field's own key handling and signals run.
void typeInto(QWidget* field, const QString& text) {
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
}

// Finds a push button by objectName anywhere under the window; when none is found, the failure
// message names the button.
void click(QWidget* window, const QString& button) {
    auto* found = window->findChild<QPushButton*>(button);
    QVERIFY2(found, qPrintable(button));
    QTest::mouseClick(found, Qt::LeftButton);
}

// Writes a cell of a table, as the cell's editor does when the user leaves it.
void typeCell(QTableWidget* table, int row, int column, const QString& text) {
    // The cell must already exist; the test clicks addNumber first so that row 1 is there to
    // write.
    QVERIFY(table->item(row, column));
    table->setCurrentCell(row, column);
    table->item(row, column)->setText(text);
}

// Makes a 300 by 200 white image with a green rectangle and encodes it as PNG in memory.
// drawingChoices compares stored bytes against a fresh call, so each call must give the same
// bytes.
QByteArray pngBytes() {
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.fillRect(40, 40, 120, 80, Qt::darkGreen);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Makes a one-page A4 PDF with a filled rectangle, written into a byte array.
QByteArray pdfBytes() {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        QPainter painter(&writer);
        painter.fillRect(QRect(500, 500, 4000, 3000), Qt::darkBlue);
    }
    return bytes;
}

}  // namespace

// QTest runs init before and cleanup after each private slot, and it runs drawingChoices once per
// row of drawingChoices_data.
class SiteTabTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void siteDataSurvivesSavingAndReopening();
    void drawingChoices_data();
    void drawingChoices();

private:
    PosWindow* createdPos();
    PosWindow* reopen();
    QString writeFile(const QString& name, const QByteArray& bytes);

    // Each of these is owned per test. cleanup resets them in an order that destroys the window
    // before the seams and the store go; dir_ stays until the next init replaces it.
    std::unique_ptr<TestDataRoot> root_;
    std::unique_ptr<ScriptedPrompts> prompts_;
    std::unique_ptr<ScriptedFiles> files_;
    std::unique_ptr<QTemporaryDir> dir_;
    // createdPos and reopen each assign a new window here, which destroys the previous one.
    std::unique_ptr<PosWindow> window_;
};

// The store is opened before the rows are inserted into it.
void SiteTabTest::init() {
    root_ = std::make_unique<TestDataRoot>();
    root_->openStore();
    prompts_ = std::make_unique<ScriptedPrompts>();
    files_ = std::make_unique<ScriptedFiles>();
    dir_ = std::make_unique<QTemporaryDir>();
    // Resets the shared program state so that flags such as newPos left by a previous test do not
    // carry over.
    util::ProgramState::instance().reset();
    db().execute(kAddFirm, {QStringLiteral("Edil Alfa S.r.l.")});
    db().execute(kAddClient, {QStringLiteral("Rossi Immobiliare d'Epoca")});
}

// verifyAllAsked runs first, so a prompt that was expected but never shown fails while the window
// still exists. The window is then destroyed before the scripted seams it may call and before the
// store closes.
void SiteTabTest::cleanup() {
    prompts_->verifyAllAsked();
    window_.reset();
    files_.reset();
    prompts_.reset();
    store::DataStore::close();
    root_.reset();
}

// The path is returned whether or not the write succeeded.
QString SiteTabTest::writeFile(const QString& name, const QByteArray& bytes) {
    const QString path = dir_->filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(bytes);
    }
    return path;
}

// A new POS created through the window, its site tab shown.
PosWindow* SiteTabTest::createdPos() {
    // These flags make the window start a new POS rather than open one; Opening{} carries no name.
    util::ProgramState::instance().newPos = true;
    util::ProgramState::instance().openPos = false;
    window_ = std::make_unique<PosWindow>(PosWindow::Opening{});
    window_->show();
    window_->activateWindow();
    // Key clicks go to the focused widget, so the window must be active before anything is typed.
    if (!QTest::qWaitForWindowActive(window_.get())) {
        QTest::qFail("the POS window did not become active", __FILE__, __LINE__);
    }
    // The client and the description are typed before the 'asalva' tool is clicked. reopen later
    // finds this POS by its work code followed by ' - Scuola media'.
    typeInto(window_->generalTab()->clientBox(), QStringLiteral("Ros"));
    typeInto(window_->generalTab()->descriptionField(), QStringLiteral("Scuola media"));
    clickTool(window_.get(), QStringLiteral("asalva"));
    // The tab is chosen by index and then checked against the site tab, so a change in tab order
    // fails here rather than in a later step.
    window_->tabs()->setCurrentIndex(12);
    if (window_->tabs()->currentWidget() != window_->siteTab()) {
        QTest::qFail("the site tab did not open", __FILE__, __LINE__);
    }
    return window_.get();
}

// The POS of the window, closed and opened again.
PosWindow* SiteTabTest::reopen() {
    // The work code is read before the window is destroyed, because it names the POS to reopen.
    const QString code = window_->workCode();
    window_->close();
    window_.reset();
    // The flags are flipped to open an existing POS. The name passed is the code plus the
    // description typed in createdPos. The reopened window is not shown.
    util::ProgramState::instance().newPos = false;
    util::ProgramState::instance().openPos = true;
    window_ = std::make_unique<PosWindow>(PosWindow::Opening{code + QStringLiteral(" - Scuola media")});
    return window_.get();
}

void SiteTabTest::siteDataSurvivesSavingAndReopening() {
    PosWindow* window = createdPos();
    pos::SiteTab* site = window->siteTab();
    // A new POS starts with the European emergency number.
    QCOMPARE(site->numbersTable()->rowCount(), 1);
    QCOMPARE(site->numbersTable()->item(0, 0)->text(), QStringLiteral("Numero unico di emergenza europeo"));
    QCOMPARE(site->numbersTable()->item(0, 1)->text(), QStringLiteral("112"));
    // The lead contractor is named only when the firm is not the impresa affidataria.
    site->firmRoleBox()->setCurrentText(QStringLiteral("Impresa affidataria"));
    QVERIFY(!site->leadContractorField()->isEnabled());
    site->firmRoleBox()->setCurrentText(QStringLiteral("Impresa subappaltatrice"));
    QVERIFY(site->leadContractorField()->isEnabled());

    typeInto(site->leadContractorField(), QStringLiteral("Costruzioni D'Angelo S.p.A."));
    site->pscTitleField()->setText(QStringLiteral("PSC rev. 2 dell'Arch. Donà"));  // keys type ASCII only
    site->pscDatePicker()->setDate(QDate(2024, 1, 10));
    // Index 1 is read back after reopening as pscAccepted holding true.
    site->pscAcceptedBox()->setCurrentIndex(1);
    site->pscAdditionsField()->setPlainText(QStringLiteral("Uso dell'autogrù nell'area nord."));
    site->endDatePicker()->setDate(QDate(2024, 9, 30));
    typeInto(site->durationField(), QStringLiteral("120 giorni naturali e consecutivi"));
    // addNumber appends row 1 after the preset 112 row, and typeCell fills that row; after
    // reopening it is compared at index 1 of emergencyNumbers.
    click(window, QStringLiteral("addNumber"));
    typeCell(site->numbersTable(), 1, 0, QStringLiteral("Coordinatore per l'esecuzione"));
    typeCell(site->numbersTable(), 1, 1, QStringLiteral("333 1234567"));
    typeInto(site->emergencyRoomField(), QStringLiteral("Ospedale Morgagni-Pierantoni"));
    site->emergencyRoomAddressField()->setText(QStringLiteral("Via Carlo Forlanini 34, Forlì"));
    typeInto(site->directionsField(), QStringLiteral("Uscire su Via Carducci, girare a destra."));
    site->dutyRoleBox()->setCurrentText(QStringLiteral("RSPP"));
    click(window, QStringLiteral("addDuties"));
    // The duties' cell is left open for typing; the save takes what it holds.
    auto* editor = site->dutiesTable()->viewport()->findChild<QLineEdit*>();
    QVERIFY(editor && editor->isVisible());
    QTest::keyClicks(editor, QStringLiteral("Sopralluogo settimanale con il CSE"));
    // The scripted chooser answers with the path of the written PNG. The field shows only the file
    // name, and the preview receives a pixmap.
    const QByteArray png = pngBytes();
    files_->answer(writeFile(QStringLiteral("layout cantiere.png"), png));
    click(window, QStringLiteral("chooseDrawing"));
    QCOMPARE(site->drawingFileField()->text(), QStringLiteral("layout cantiere.png"));
    QVERIFY(!site->drawingPreview()->pixmap().isNull());

    // After this tool is clicked, the stored drawing bytes must equal the chosen file, and data()
    // must include the text still held by the open duties editor.
    clickTool(window, QStringLiteral("asalvab"));
    store::PosSiteData typed = site->data();
    QCOMPARE(typed.roleDuties.value(0),
             (store::RoleDuties{QStringLiteral("RSPP"), QStringLiteral("Sopralluogo settimanale con il CSE")}));
    QCOMPARE(store::PosSiteRecord::drawing(db(), window->posId())->data, png);
    QCOMPARE(typed.drawingChange, store::PosSiteData::DrawingChange::Keep);  // saved: not written again

    // reopen builds a new window from the stored POS. Its data must equal everything read before
    // closing, including the drawing state.
    pos::SiteTab* reopened = reopen()->siteTab();
    QCOMPARE(reopened->data(), typed);
    QCOMPARE(reopened->data().emergencyNumbers.value(1),
             (store::EmergencyNumber{QStringLiteral("Coordinatore per l'esecuzione"), QStringLiteral("333 1234567")}));
    QCOMPARE(reopened->data().pscAccepted, std::optional<bool>(true));
}

void SiteTabTest::drawingChoices_data() {
    QTest::addColumn<QString>("chosen");    // file name written and chosen; empty: the user cancels
    QTest::addColumn<QByteArray>("bytes");  // its content; "remove": the drawing is removed instead
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("stored");  // the drawing stored after the save: its name, empty for none
    // With primo.png already saved, the rows check that 'immagine' and 'PDF' replace it, that a
    // text file is refused with a warning and primo.png stays, that a cancelled choice keeps it,
    // and that 'rimossa' leaves no drawing.
    QTest::newRow("immagine") << "pianta.png" << pngBytes() << false << "pianta.png";
    QTest::newRow("PDF") << "layout.pdf" << pdfBytes() << false << "layout.pdf";
    QTest::newRow("né immagine né PDF") << "note.txt" << QByteArray("una planimetria") << true << "primo.png";
    QTest::newRow("scelta annullata") << "" << QByteArray() << false << "primo.png";
    QTest::newRow("rimossa") << "" << QByteArray("remove") << false << "";
}

void SiteTabTest::drawingChoices() {
    QFETCH(QString, chosen);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, refused);
    QFETCH(QString, stored);
    PosWindow* window = createdPos();
    pos::SiteTab* site = window->siteTab();
    // Each row starts from a POS with primo.png chosen and saved, so 'stored' is either primo.png
    // or whatever the row changes.
    files_->answer(writeFile(QStringLiteral("primo.png"), pngBytes()));
    QVERIFY(site->chooseDrawing());
    clickTool(window, QStringLiteral("asalvab"));

    // The 'remove' marker in bytes picks the remove button instead of a file; chosen is empty in
    // that row too.
    if (bytes == "remove") {
        click(window, QStringLiteral("removeDrawing"));
    } else {
        // An empty chosen makes the scripted chooser answer with an empty path, as a cancelled
        // dialog would.
        files_->answer(chosen.isEmpty() ? QString() : writeFile(chosen, bytes));
        if (refused) {
            // The warning is expected before the click because the prompt appears during the
            // click; verifyAllAsked in cleanup fails if it never shows.
            prompts_->expect(QStringLiteral("warning"));
        }
        click(window, QStringLiteral("chooseDrawing"));
        QCOMPARE(files_->lastTitle, QStringLiteral("Planimetria di Cantiere"));
    }
    if (refused) {
        QVERIFY2(prompts_->last().text.contains(QStringLiteral("non è un'immagine né un PDF")),
                 qPrintable(prompts_->last().text));
    }
    // The field already shows the outcome before the second save.
    QCOMPARE(site->drawingFileField()->text(), stored);
    clickTool(window, QStringLiteral("asalvab"));

    // The drawing exists exactly when stored is not empty. If stored equals chosen, the bytes are
    // the chosen file's; otherwise they are primo.png, rebuilt by pngBytes. For example, the
    // refused 'note.txt' row expects primo.png and PNG bytes. In 'rimossa', stored and chosen are
    // both empty, but no drawing exists, so no bytes are compared.
    const auto drawing = store::PosSiteRecord::drawing(db(), window->posId());
    QCOMPARE(drawing.has_value(), !stored.isEmpty());
    if (drawing) {
        QCOMPARE(drawing->fileName, stored);
        QCOMPARE(drawing->data, stored == chosen ? bytes : pngBytes());
    }
    // The reopened window shows the same file name.
    QCOMPARE(reopen()->siteTab()->drawingFileField()->text(), stored);
}

QTEST_MAIN(SiteTabTest)
#include "tst_sitetab.moc"
