// The firm registry (Form2): one firm only, its code, owner, VAT number, logo, bank accounts and
// printout, and what closing the window does.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "PdfPages.h"
#include "ScriptedSeams.h"
#include "TestDataRoot.h"
#include "WindowDriver.h"
#include "app/HelpWindow.h"
#include "app/MainWindow.h"
#include "app/WorksTreeWindow.h"
#include "output/FirmReport.h"
#include "output/widgets/ReportOutput.h"
#include "registries/BankAccountGridModel.h"
#include "registries/FirmBankAccounts.h"
#include "registries/FirmWindow.h"
#include "registries/LogoBox.h"
#include "registries/LogoFit.h"
#include "registries/VatNumberDialog.h"
#include "store/DataStore.h"
#include "util/AppPaths.h"
#include "util/ProgramState.h"
#include "util/RecordFile.h"
#include "util/Twips.h"
#include "util/VatNumber.h"
#include "util/widgets/FieldMark.h"

using registries::FirmWindow;
using registries::LogoFit;
using Mode = registries::RegistryWindow::Mode;

namespace {

// The number every new firm gets from the stubbed askVatNumber and every seeded firm carries;
// vatNumbers_data lists it as valid and unchanged by normalising.
const QString kVatNumber = QStringLiteral("00743110157");

// Seeds a firm with eliminato 0, a firm not deleted; the tests that delete a firm check that the
// window sets this to -1 instead of removing the row.
const char* const kAddFirm =
    "INSERT INTO ANAAZIENDE (RAG_SOCIALE, COD_LAVORI, Titolare, PART_IVA, immaginedir, Immagine, eliminato) "
    "VALUES (?, ?, ?, ?, ?, ?, 0)";
// Reads one firm by its key, the value addFirm returned.
const char* const kFirm = "SELECT * FROM ANAAZIENDE WHERE COD_AZIENDA = ?";
const char* const kFirmCount = "SELECT count(*) FROM ANAAZIENDE";
// Every seeded account gets the same ABI, CAB, bank and branch, which bankGrid and firmPrintout
// then look for.
const char* const kAddAccount =
    "INSERT INTO Associa_Banche (COD_AZIENDA, ID_BANCA, NUM_CONTO, ABI, CAB, BANCA, SPORTELLO) "
    "VALUES (?, ?, ?, ?, ?, ?, ?)";
// Orders by ID, the store's order, while the grid orders by identifier, as bankGrid shows.
const char* const kAccounts = "SELECT * FROM Associa_Banche WHERE COD_AZIENDA = ? ORDER BY ID";

store::Database& work() {
    return store::DataStore::work();
}

// A single blank for folder and file stands for no logo, the same value the window writes back
// when a logo is removed.
qint64 addFirm(const QString& name, const QString& code, const QString& owner = QStringLiteral("Bianchi Giovanni"),
               const QString& folder = QStringLiteral(" "), const QString& file = QStringLiteral(" ")) {
    work().execute(kAddFirm, {name, code, owner, kVatNumber, folder, file});
    return work().lastInsertId();
}

void addAccount(qint64 firm, const QString& identifier, const QString& account) {
    work().execute(kAddAccount, {firm, identifier, account, QStringLiteral("3069"), QStringLiteral("1600"),
                                 QStringLiteral("BANCA DI PROVA"), QStringLiteral("AGENZIA 1")});
}

// Finds a line edit by object name under window; the tests use the names the window gives its
// fields.
QLineEdit* field(QWidget* window, const QString& name) {
    return child<QLineEdit>(window, name);
}

// Gives two letters: v or h for visible or hidden, then e or d for enabled or disabled, so "vd" is
// a command shown but greyed out.
QString toolState(QWidget* window, const QString& key) {
    const auto* action = child<QAction>(window, key);
    return QString(action->isVisible() ? u'v' : u'h') + (action->isEnabled() ? u'e' : u'd');
}

// Writes a solid image of the given size; QImage picks the format from the suffix, so .bmp and
// .jpg names give the kinds the logo filter accepts.
QString writeImage(const QString& folder, const QString& name, const QSize& size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(0x1f, 0x4e, 0x79));
    const QString path = QDir(folder).filePath(name);
    image.save(path);
    return path;
}

}  // namespace

// QtTest runs each private slot with init before it and cleanup after it, so every test starts
// with a fresh store, prompts, file dialog and temporary folder.
class FirmWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void startingTheFirmAsksForItsVatNumber();
    void cancellingTheVatNumberStartsNoFirm();
    void vatNumbers_data();
    void vatNumbers();
    void onlyOneFirmCanBeStarted();
    void anUnknownNameWarnsOnceAndTheStoredFirmStays_data();
    void anUnknownNameWarnsOnceAndTheStoredFirmStays();
    void salvaNuovoTakesTheNameOnScreen();
    void aDeletedFirmIsFoundByItsName();
    void companyCodeRules();
    void aRefusedCodeKeepsTheWindowOpen();
    void noAtTheClosingQuestionClosesWithoutSaving_data();
    void noAtTheClosingQuestionClosesWithoutSaving();
    void theOwnerIsRequired();
    void closingAndAnUnknownComuneKeepWhatWasTyped();
    void logoFit_data();
    void logoFit();
    void logoIsChosenChangedAndRemoved();
    void aMissingLogoFileAsks_data();
    void aMissingLogoFileAsks();
    void bankGrid();
    void accounts();
    void aTypedAccountIsSavedWithTheFirm_data();
    void aTypedAccountIsSavedWithTheFirm();
    void aClickWhileAnAccountIsPendingActsOnTheClickedOne_data();
    void aClickWhileAnAccountIsPendingActsOnTheClickedOne();
    void aTypedAccountIsSavedOnClosing();
    void firmPrintout();
    void mainWindowOpensTheFirm();

private:
    FirmWindow* openWindow();
    void lookUp(const QString& name);
    void click(const QString& key);

    std::unique_ptr<TestDataRoot> root_;
    std::unique_ptr<ScriptedPrompts> prompts_;
    std::unique_ptr<ScriptedFiles> files_;
    std::unique_ptr<QTemporaryDir> dir_;
    QPointer<FirmWindow> window_;
};

// The application name is set because the firm printout's footer carries it, as firmPrintout
// checks; state and store then start fresh.
void FirmWindowTest::init() {
    QCoreApplication::setApplicationName(QStringLiteral("Vellaro V2"));
    util::ProgramState::instance().reset();
    root_ = std::make_unique<TestDataRoot>();
    root_->openStore();
    prompts_ = std::make_unique<ScriptedPrompts>();
    files_ = std::make_unique<ScriptedFiles>();
    dir_ = std::make_unique<QTemporaryDir>();
}

// Open previews are closed first; a window still alive is deleted outright rather than closed, so
// its closing questions do not run, with delete-on-close cleared before the delete.
void FirmWindowTest::cleanup() {
    closePreviews();
    if (window_) {
        window_->setAttribute(Qt::WA_DeleteOnClose, false);
        delete window_.data();
    }
    prompts_->verifyAllAsked();
    files_.reset();
    prompts_.reset();
    store::DataStore::close();
    root_.reset();
}

// askVatNumber is replaced so that starting a firm takes kVatNumber without a modal dialog; tests
// needing the real dialog or a cancel set it again after opening.
FirmWindow* FirmWindowTest::openWindow() {
    window_ = new FirmWindow();
    window_->askVatNumber = [](QWidget*) { return std::optional<QString>(kVatNumber); };
    showActive(window_);
    return window_;
}

// The window looks a name up when Return is pressed in the name box; depending on the name this
// loads a firm, offers a new one or warns.
void FirmWindowTest::lookUp(const QString& name) {
    typeInto(window_->nameBox(), name);
    QTest::keyClick(window_->nameBox(), Qt::Key_Return);
}

// A command is triggered only if visible and enabled; a failed QVERIFY2 returns from click alone,
// so the test records the failure and goes on.
void FirmWindowTest::click(const QString& key) {
    auto* action = child<QAction>(window_, key);
    QVERIFY2(action->isVisible() && action->isEnabled(), qPrintable(key));
    action->trigger();
}

// ------------------------------------------------------------------------------------------------

void FirmWindowTest::startingTheFirmAsksForItsVatNumber() {
    openWindow();
    QCOMPARE(window_->objectName(), QStringLiteral("Form2"));
    QCOMPARE(window_->windowTitle(), QStringLiteral("Azienda"));
    // Before any lookup salva is visible but disabled, salvab hidden, the logo commands hidden and
    // the bank command disabled.
    QCOMPARE(toolState(window_, QStringLiteral("asalva")), QStringLiteral("vd"));
    QCOMPARE(toolState(window_, QStringLiteral("asalvab")), QStringLiteral("hd"));
    QCOMPARE(toolState(window_, QStringLiteral("logo")).at(0), u'h');
    QVERIFY(!child<QAction>(window_, QStringLiteral("associabanche"))->isEnabled());

    // The real dialog: OK only for a valid number.
    window_->askVatNumber = [](QWidget* parent) { return registries::VatNumberDialog::ask(parent); };
    QString dialogName;
    QString problem;
    bool refusedWrongNumber = false;
    bool tookRightNumber = false;
    // The dialog is modal, so its checks are queued on a zero timer that fires inside the dialog's
    // own event loop; if no VatNumberDialog is active the flags stay false and the checks below
    // fail.
    QTimer::singleShot(0, this, [&] {
        auto* dialog = qobject_cast<registries::VatNumberDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            return;
        }
        dialogName = dialog->objectName();
        QPushButton* ok = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        QTest::keyClicks(dialog->field(), QStringLiteral("00743110158"));
        // A wrong check digit keeps OK disabled and fills the problema label; replacing the last
        // digit with 7 gives the valid number and enables OK.
        refusedWrongNumber = !ok->isEnabled();
        problem = dialog->findChild<QLabel*>(QStringLiteral("problema"))->text();
        QTest::keyClick(dialog->field(), Qt::Key_Backspace);
        QTest::keyClicks(dialog->field(), QStringLiteral("7"));
        tookRightNumber = ok->isEnabled();
        if (tookRightNumber) {
            ok->click();
        } else {
            dialog->reject();
        }
    });
    // After the number the window asks whether to insert the new firm; Yes starts it.
    prompts_->expectQuestion(true);
    lookUp(QStringLiteral("Impresa Edile Bianchi"));
    QCOMPARE(dialogName, QStringLiteral("PartitaIvaNuova"));
    QVERIFY(refusedWrongNumber);
    QCOMPARE(problem, QStringLiteral("La cifra di controllo della Partita IVA non è corretta."));
    QVERIFY(tookRightNumber);
    QCOMPARE(prompts_->last().title, QStringLiteral("Azienda Inesistente"));
    QCOMPARE(prompts_->last().text, QStringLiteral("Inserire la nuova azienda Impresa Edile Bianchi?"));

    // The first firm is offered the code AA and the focus moves to the info field; the VAT number
    // is shown but cannot be changed.
    QCOMPARE(window_->mode(), Mode::New);
    QCOMPARE(field(window_, QStringLiteral("codice"))->text(), QStringLiteral("AA"));
    QTRY_COMPARE(QApplication::focusWidget(), field(window_, QStringLiteral("info")));
    QLineEdit* vat = field(window_, QStringLiteral("piva"));
    QCOMPARE(vat->text(), kVatNumber);
    QVERIFY(vat->isReadOnly() && !vat->isEnabled());
    QVERIFY(field(window_, QStringLiteral("Titolare"))->isEnabled());
    QCOMPARE(toolState(window_, QStringLiteral("asalva")), QStringLiteral("ve"));
    // Delete is shown but disabled and the banks stay closed while the new firm is unsaved.
    QCOMPARE(toolState(window_, QStringLiteral("aelimina")), QStringLiteral("vd"));
    QVERIFY(!child<QAction>(window_, QStringLiteral("associabanche"))->isEnabled());

    // The owner is the field a save needs; an emptied certifications field is stored empty, while
    // an untouched text field such as Medico is stored as a single blank.
    field(window_, QStringLiteral("Titolare"))->setText(QStringLiteral("Bianchi Giovanni"));
    field(window_, QStringLiteral("certiq"))->setText(QString());
    field(window_, QStringLiteral("RSPP"))->setText(QStringLiteral("Verdi Carlo"));
    field(window_, QStringLiteral("CCIAA"))->setText(QStringLiteral("CCIAA di Forlì-Cesena, REA FO-271828"));
    // Saving a new firm keeps it on screen in Loaded mode with its store key, unlike saving a
    // loaded firm, which returns the window to Idle as companyCodeRules shows.
    click(QStringLiteral("asalva"));
    const store::DbRow firm = *work().selectOne("SELECT * FROM ANAAZIENDE");
    // The firm saved stays on screen, stored: "Salva Modifiche" instead of "Salva Nuovo", nothing
    // left to ask on closing.
    QCOMPARE(window_->mode(), Mode::Loaded);
    QCOMPARE(window_->shownKey(), firm.text("COD_AZIENDA"));
    QCOMPARE(window_->nameBox()->currentText(), QStringLiteral("Impresa Edile Bianchi"));
    QCOMPARE(field(window_, QStringLiteral("Titolare"))->text(), QStringLiteral("Bianchi Giovanni"));
    QCOMPARE(toolState(window_, QStringLiteral("asalvab")), QStringLiteral("ve"));
    QCOMPARE(toolState(window_, QStringLiteral("asalva")).at(0), u'h');
    QVERIFY(!window_->changedSinceShown());
    QCOMPARE(firm.text("RAG_SOCIALE"), QStringLiteral("Impresa Edile Bianchi"));
    QCOMPARE(firm.text("COD_LAVORI"), QStringLiteral("AA"));
    QCOMPARE(firm.text("PART_IVA"), kVatNumber);
    QCOMPARE(firm.text("Titolare"), QStringLiteral("Bianchi Giovanni"));
    QCOMPARE(firm.text("RSPP"), QStringLiteral("Verdi Carlo"));
    QCOMPARE(firm.text("Medico"), QStringLiteral(" "));  // blank rule
    QCOMPARE(firm.text("certiq"), QString());            // certifications are written as typed
    // The chamber-of-commerce registration the printed POS gives with the firm.
    QCOMPARE(firm.text("CCIAA"), QStringLiteral("CCIAA di Forlì-Cesena, REA FO-271828"));

    // Loaded again, every field but the VAT number can be edited.
    lookUp(QStringLiteral("Impresa Edile Bianchi"));
    // Looking the same name up again loads it: every field except the VAT number is enabled, the
    // logo commands show and the bank page can be opened.
    QCOMPARE(window_->mode(), Mode::Loaded);
    QCOMPARE(window_->shownKey(), firm.text("COD_AZIENDA"));
    QCOMPARE(field(window_, QStringLiteral("Cod_azi"))->text(), firm.text("COD_AZIENDA"));
    QVERIFY(!field(window_, QStringLiteral("piva"))->isEnabled());
    QVERIFY(field(window_, QStringLiteral("codice"))->isEnabled());
    QCOMPARE(toolState(window_, QStringLiteral("asalvab")), QStringLiteral("ve"));
    QCOMPARE(toolState(window_, QStringLiteral("logo")).at(0), u'v');
    QVERIFY(child<QAction>(window_, QStringLiteral("associabanche"))->isEnabled());
}

// With the dialog cancelled no firm is started: the window stays Idle with its fields disabled and
// nothing is stored.
void FirmWindowTest::cancellingTheVatNumberStartsNoFirm() {
    openWindow();
    window_->askVatNumber = [](QWidget*) { return std::optional<QString>(); };
    prompts_->expectQuestion(true);
    lookUp(QStringLiteral("Senza Partita Iva"));
    QCOMPARE(window_->mode(), Mode::Idle);
    QVERIFY(!field(window_, QStringLiteral("Titolare"))->isEnabled());
    QCOMPARE(work().scalar(kFirmCount).toInt(), 0);
}

// Each row gives the text typed, whether it is valid, and what is stored; normalising drops blanks
// and turns letters to upper case, as the rows with blanks and lower case show.
void FirmWindowTest::vatNumbers_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("stored");
    QTest::newRow("partita iva") << QStringLiteral("00743110157") << true << QStringLiteral("00743110157");
    QTest::newRow("partita iva with blanks")
        << QStringLiteral(" 0074311 0157 ") << true << QStringLiteral("00743110157");
    QTest::newRow("wrong check digit") << QStringLiteral("00743110158") << false << QString();
    QTest::newRow("10 digits") << QStringLiteral("0074311015") << false << QString();
    QTest::newRow("letters in it") << QStringLiteral("0074311015A") << false << QString();
    QTest::newRow("codice fiscale") << QStringLiteral("RSSMRA85T10A562S") << true << QStringLiteral("RSSMRA85T10A562S");
    QTest::newRow("codice fiscale in lower case")
        << QStringLiteral("rssmra85t10a562s") << true << QStringLiteral("RSSMRA85T10A562S");
    QTest::newRow("codice fiscale of a homonym")
        << QStringLiteral("RSSMRA85T10A56NH") << true << QStringLiteral("RSSMRA85T10A56NH");
    QTest::newRow("codice fiscale, wrong check letter") << QStringLiteral("RSSMRA85T10A562T") << false << QString();
    QTest::newRow("codice fiscale, wrong month") << QStringLiteral("RSSMRA85Z10A562S") << false << QString();
    QTest::newRow("empty") << QString() << false << QString();
}

void FirmWindowTest::vatNumbers() {
    QFETCH(QString, typed);
    QFETCH(bool, valid);
    QFETCH(QString, stored);
    // isValid is asked of the normalised text, while problem takes the text as typed and must be
    // empty exactly when the number is valid.
    const QString number = util::VatNumber::normalised(typed);
    QCOMPARE(util::VatNumber::isValid(number), valid);
    QCOMPARE(util::VatNumber::problem(typed).isEmpty(), valid);
    if (valid) {
        QCOMPARE(number, stored);
    }
}

void FirmWindowTest::onlyOneFirmCanBeStarted() {
    // Refused at the insert: the table filled meanwhile.
    openWindow();
    prompts_->expectQuestion(true);
    lookUp(QStringLiteral("Prima Srl"));
    QCOMPARE(window_->mode(), Mode::New);
    field(window_, QStringLiteral("Titolare"))->setText(QStringLiteral("Rossi Mario"));
    // A second firm is stored behind the window's back while it is in New, so the one-firm rule is
    // met only at the insert.
    addFirm(QStringLiteral("Altra Srl"), QStringLiteral("ZZ"));
    prompts_->expect(QStringLiteral("warning"));
    click(QStringLiteral("asalva"));
    QCOMPARE(prompts_->last().text, QStringLiteral("Attenzione! È possibile inserire una sola azienda!"));
    QCOMPARE(window_->mode(), Mode::New);
    // The save is refused, the window stays in New and only the seeded firm is in the table.
    QCOMPARE(work().scalar(kFirmCount).toInt(), 1);

    // Refused at the lookup, also while the only firm is a deleted one.
    work().execute("UPDATE ANAAZIENDE SET eliminato = -1");
    prompts_->expect(QStringLiteral("warning"));
    lookUp(QStringLiteral("Seconda Srl"));
    QCOMPARE(prompts_->last().text, QStringLiteral("Attenzione! È possibile inserire una sola azienda!"));
    QCOMPARE(window_->mode(), Mode::Idle);
    QCOMPARE(window_->nameBox()->currentText(), QString());
}

void FirmWindowTest::anUnknownNameWarnsOnceAndTheStoredFirmStays_data() {
    QTest::addColumn<bool>("fromWorksTree");
    // The works tree still names the firm by a name it no longer has.
    QTest::newRow("opened at a name that is not stored") << true;
    QTest::newRow("typed while the firm is shown") << false;
}

// Either way the window ends on the stored firm: one warning, Loaded with its key, and
// companyToOpen cleared.
void FirmWindowTest::anUnknownNameWarnsOnceAndTheStoredFirmStays() {
    QFETCH(bool, fromWorksTree);
    const qint64 key = addFirm(QStringLiteral("Edil Nuova Srl"), QStringLiteral("EN"));
    prompts_->expect(QStringLiteral("warning"));
    if (fromWorksTree) {
        // companyToOpen is read at opening, so it has to be set before openWindow.
        util::ProgramState::instance().companyToOpen = QStringLiteral("Edil Vecchia Srl");
        openWindow();
    } else {
        openWindow();
        lookUp(QStringLiteral("Edil Nuova Srl"));
        field(window_, QStringLiteral("Medico"))->setText(QStringLiteral("Dott. Neri"));
        lookUp(QStringLiteral("Edil Vecchia Srl"));
        // The unknown name does not reload the firm, so the change typed before it is kept.
        QCOMPARE(field(window_, QStringLiteral("Medico"))->text(), QStringLiteral("Dott. Neri"));
    }
    QCOMPARE(prompts_->seen().size(), 1);
    QCOMPARE(prompts_->last().text, QStringLiteral("Attenzione! È possibile inserire una sola azienda!"));
    QCOMPARE(window_->mode(), Mode::Loaded);
    QCOMPARE(window_->shownKeyValue(), key);
    QCOMPARE(window_->nameBox()->currentText(), QStringLiteral("Edil Nuova Srl"));
    QCOMPARE(util::ProgramState::instance().companyToOpen, QString());
}

void FirmWindowTest::salvaNuovoTakesTheNameOnScreen() {
    openWindow();
    prompts_->expectQuestion(true);
    lookUp(QStringLiteral("Prima Srl"));
    QCOMPARE(window_->mode(), Mode::New);
    // The name is changed and saved without Enter or Tab.
    typeInto(window_->nameBox(), QStringLiteral("Prima Costruzioni Srl"));
    field(window_, QStringLiteral("Titolare"))->setText(QStringLiteral("Rossi Mario"));
    // The name stored is the one in the name box at save time, not the one the lookup started
    // with.
    click(QStringLiteral("asalva"));
    QCOMPARE(work().scalar("SELECT RAG_SOCIALE FROM ANAAZIENDE").toString(), QStringLiteral("Prima Costruzioni Srl"));
}

void FirmWindowTest::closingAndAnUnknownComuneKeepWhatWasTyped() {
    addFirm(QStringLiteral("Edil Rossi"), QStringLiteral("ER"));
    // Esci right after loading: nothing changed, nothing asked.
    openWindow();
    lookUp(QStringLiteral("Edil Rossi"));
    QCOMPARE(window_->mode(), Mode::Loaded);
    click(QStringLiteral("auscita"));
    // QTRY waits because closing may finish later; the window ends either destroyed or hidden.
    QTRY_VERIFY(window_.isNull() || !window_->isVisible());
    QVERIFY(prompts_->seen().isEmpty());

    // Tabbing out of an unknown comune keeps it and the street, marks it, asks nothing.
    openWindow();
    lookUp(QStringLiteral("Edil Rossi"));
    auto* comune = child<QComboBox>(window_, QStringLiteral("Comune"));
    auto* street = child<QComboBox>(window_, QStringLiteral("Indirizzo"));
    street->setEditText(QStringLiteral("Via dei Mille 12"));
    comune->setEditText(QStringLiteral("Borgo Inventato"));
    focusOn(comune);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(comune->currentText(), QStringLiteral("Borgo Inventato"));
    QCOMPARE(street->currentText(), QStringLiteral("Via dei Mille 12"));
    // FieldMark records why the box is marked, and the focus has left the comune box and all its
    // children.
    QCOMPARE(util::FieldMark::reason(comune), QStringLiteral("Comune Inesistente"));
    QVERIFY(QApplication::focusWidget() != comune && !comune->isAncestorOf(QApplication::focusWidget()));
    QVERIFY(prompts_->seen().isEmpty());

    // What was typed counts as a change: closing asks; No closes without saving.
    prompts_->expectQuestion(false);
    click(QStringLiteral("auscita"));
    QCOMPARE(prompts_->seen().size(), 1);
    QTRY_VERIFY(window_.isNull() || !window_->isVisible());
    // No at the closing question closes without saving, so the street is still blank in the store.
    QCOMPARE(work().scalar("SELECT VIA FROM ANAAZIENDE").toString().trimmed(), QString());
}

void FirmWindowTest::aDeletedFirmIsFoundByItsName() {
    const qint64 key = addFirm(QStringLiteral("Edil Rossi"), QStringLiteral("ER"));
    openWindow();
    // The seeded firm is the only entry in the name list.
    QCOMPARE(window_->nameBox()->count(), 1);
    lookUp(QStringLiteral("Edil Rossi"));
    field(window_, QStringLiteral("web"))->setText(QStringLiteral("www.edilrossi.it"));
    prompts_->expectQuestion(false);
    click(QStringLiteral("aelimina"));
    QCOMPARE(prompts_->last().title, QStringLiteral("Conferma eliminazione dati"));
    QCOMPARE(prompts_->last().text, QStringLiteral("Eliminare l'Azienda Edil Rossi?"));
    // No keeps the firm and what was typed.
    QCOMPARE(window_->mode(), Mode::Loaded);
    QCOMPARE(field(window_, QStringLiteral("web"))->text(), QStringLiteral("www.edilrossi.it"));

    prompts_->expectQuestion(true);
    click(QStringLiteral("aelimina"));
    // Yes marks the firm deleted (eliminato -1), returns the window to Idle and drops the name
    // from the list.
    QCOMPARE(window_->mode(), Mode::Idle);
    QCOMPARE(work().selectOne(kFirm, {key})->integer("eliminato"), -1);
    QCOMPARE(window_->nameBox()->count(), 0);
    // The exact name still finds it.
    lookUp(QStringLiteral("Edil Rossi"));
    QCOMPARE(window_->mode(), Mode::Loaded);
    QCOMPARE(window_->shownKeyValue(), key);
}

void FirmWindowTest::companyCodeRules() {
    addFirm(QStringLiteral("Alfa Costruzioni"), QStringLiteral("01"));
    addFirm(QStringLiteral("Beta Costruzioni"), QStringLiteral("02"));
    openWindow();
    lookUp(QStringLiteral("Alfa Costruzioni"));
    QLineEdit* code = field(window_, QStringLiteral("codice"));
    QCOMPARE(code->text(), QStringLiteral("01"));  // loading checks nothing

    // Another firm's code is refused and emptied; the firm's own is accepted.
    code->setFocus();
    code->selectAll();
    prompts_->expect(QStringLiteral("warning"));
    // Typing another firm's code warns at once, empties the box and keeps the focus there; the
    // window then reports the code as refused.
    QTest::keyClicks(code, QStringLiteral("02"));
    QCOMPARE(prompts_->last().title, QStringLiteral("Errore di Inserimento"));
    QCOMPARE(prompts_->last().text, QStringLiteral("Codice Esistente!"));
    QCOMPARE(code->text(), QString());
    QCOMPARE(QApplication::focusWidget(), code);
    QVERIFY(window_->keepsOpen() && window_->codeRefused());
    // The firm's own code is accepted without a warning.
    QTest::keyClicks(code, QStringLiteral("01"));
    QCOMPARE(code->text(), QStringLiteral("01"));

    // A third character is dropped, the two kept selected.
    QTest::keyClicks(code, QStringLiteral("X"));
    QCOMPARE(code->text(), QStringLiteral("01"));
    QCOMPARE(code->selectedText(), QStringLiteral("01"));

    // Leaving the box with one character is refused; the focus comes back with the first selected.
    code->setText(QStringLiteral("A"));
    prompts_->expect(QStringLiteral("warning"));
    // Tab with one character warns and sends the focus back with that character selected.
    QTest::keyClick(code, Qt::Key_Tab);
    QCOMPARE(prompts_->last().text, QStringLiteral("Attenzione il Codice DEVE essere di 2 lettere o cifre!"));
    QCOMPARE(QApplication::focusWidget(), code);
    QCOMPARE(code->selectedText(), QStringLiteral("A"));

    // Saving with an empty code, or a short one, is refused.
    code->clear();
    prompts_->expect(QStringLiteral("warning"));
    // An empty code and a one-character code are each refused by the save with their own warning;
    // the mode stays Loaded and the store keeps 01.
    click(QStringLiteral("asalvab"));
    QCOMPARE(prompts_->last().title, QStringLiteral("Errore di Inserimento"));
    QCOMPARE(prompts_->last().text, QStringLiteral("Non è stato inserito il Codice Azienda!"));
    code->setText(QStringLiteral("B"));
    prompts_->expect(QStringLiteral("warning"));
    click(QStringLiteral("asalvab"));
    QCOMPARE(prompts_->last().text, QStringLiteral("Attenzione il Codice DEVE essere di 2 lettere o cifre!"));
    QCOMPARE(window_->mode(), Mode::Loaded);
    QCOMPARE(
        work()
            .scalar("SELECT COD_LAVORI FROM ANAAZIENDE WHERE RAG_SOCIALE = ?", {QStringLiteral("Alfa Costruzioni")})
            .toString(),
        QStringLiteral("01"));
    // A letter and a digit make a valid code; saving a loaded firm returns the window to Idle and
    // stores the new code.
    code->setText(QStringLiteral("A1"));
    click(QStringLiteral("asalvab"));
    QCOMPARE(window_->mode(), Mode::Idle);
    QCOMPARE(
        work()
            .scalar("SELECT COD_LAVORI FROM ANAAZIENDE WHERE RAG_SOCIALE = ?", {QStringLiteral("Alfa Costruzioni")})
            .toString(),
        QStringLiteral("A1"));
}

void FirmWindowTest::aRefusedCodeKeepsTheWindowOpen() {
    addFirm(QStringLiteral("Alfa Costruzioni"), QStringLiteral("01"));
    addFirm(QStringLiteral("Beta Costruzioni"), QStringLiteral("02"));
    openWindow();
    lookUp(QStringLiteral("Alfa Costruzioni"));
    QLineEdit* code = field(window_, QStringLiteral("codice"));
    // The code box gets another firm's code, which is refused and emptied; another field is then
    // changed so the closing has something to save.
    code->setFocus();
    code->selectAll();
    prompts_->expect(QStringLiteral("warning"));  // "Codice Esistente!"
    QTest::keyClicks(code, QStringLiteral("02"));
    field(window_, QStringLiteral("Medico"))->setText(QStringLiteral("Dott. Neri"));

    // Closing asks whether to save; Yes then meets the empty code, so a second warning follows and
    // the closing is cancelled.
    prompts_->expectQuestion(true);
    prompts_->expect(QStringLiteral("warning"));  // "Non è stato inserito il Codice Azienda!"
    window_->close();
    // seen() keeps the prompts in order: the refused code's warning first, then the closing
    // question titled Azienda.
    QCOMPARE(prompts_->seen().at(1).title, QStringLiteral("Azienda"));
    QVERIFY(!window_.isNull() && window_->isVisible());
    QVERIFY(util::ProgramState::instance().companyWindowOpen);
    QCOMPARE(field(window_, QStringLiteral("Medico"))->text(), QStringLiteral("Dott. Neri"));
    // Stato.ini is written by every closing, also one that is cancelled.
    QVERIFY(QFile::exists(util::AppPaths::settingFile(QStringLiteral("Stato.ini"))));

    // With a free code the same Yes saves the firm and lets the window close.
    code->setText(QStringLiteral("03"));
    prompts_->expectQuestion(true);
    window_->close();
    QTRY_VERIFY(window_.isNull());
    QCOMPARE(work().scalar("SELECT Medico FROM ANAAZIENDE WHERE COD_LAVORI = ?", {QStringLiteral("03")}).toString(),
             QStringLiteral("Dott. Neri"));
    QVERIFY(!util::ProgramState::instance().companyWindowOpen);
}

void FirmWindowTest::noAtTheClosingQuestionClosesWithoutSaving_data() {
    QTest::addColumn<QString>("code");  // the code typed after the refused one
    QTest::newRow("code corrected") << QStringLiteral("03");
    QTest::newRow("code still refused") << QString();
}

// Whether the code was corrected or left empty, No at the closing question closes the window and
// stores nothing: the code stays 01 and the changed field stays empty.
void FirmWindowTest::noAtTheClosingQuestionClosesWithoutSaving() {
    QFETCH(QString, code);
    const qint64 key = addFirm(QStringLiteral("Alfa Costruzioni"), QStringLiteral("01"));
    addFirm(QStringLiteral("Beta Costruzioni"), QStringLiteral("02"));
    openWindow();
    lookUp(QStringLiteral("Alfa Costruzioni"));
    QLineEdit* box = field(window_, QStringLiteral("codice"));
    box->setFocus();
    box->selectAll();
    prompts_->expect(QStringLiteral("warning"));  // "Codice Esistente!"
    QTest::keyClicks(box, QStringLiteral("02"));
    box->setText(code);
    field(window_, QStringLiteral("Medico"))->setText(QStringLiteral("Dott. Neri"));

    prompts_->expectQuestion(false);
    window_->close();
    QTRY_VERIFY(window_.isNull());
    const store::DbRow firm = *work().selectOne(kFirm, {key});
    QCOMPARE(firm.text("COD_LAVORI"), QStringLiteral("01"));
    QCOMPARE(firm.text("Medico"), QString());
}

void FirmWindowTest::theOwnerIsRequired() {
    const qint64 key = addFirm(QStringLiteral("Gamma Srl"), QStringLiteral("GA"));
    openWindow();
    lookUp(QStringLiteral("Gamma Srl"));
    QLineEdit* owner = field(window_, QStringLiteral("Titolare"));
    // An owner of only blanks counts as missing: the save warns, moves the focus to the owner and
    // stores none of the other changes.
    owner->setText(QStringLiteral("   "));
    field(window_, QStringLiteral("Rls"))->setText(QStringLiteral("Gialli Ugo"));
    prompts_->expect(QStringLiteral("warning"));
    click(QStringLiteral("asalvab"));
    QCOMPARE(prompts_->last().text, QStringLiteral("Attenzione è necessario inserire il Titolare!"));
    QCOMPARE(QApplication::focusWidget(), owner);
    QCOMPARE(window_->mode(), Mode::Loaded);
    QCOMPARE(work().selectOne(kFirm, {key})->text("Rls"), QString());

    // An account cannot be added without an owner either.
    owner->clear();
    // The bank page opens without an owner, but saving an account there needs one.
    click(QStringLiteral("associabanche"));
    field(window_, QStringLiteral("IdentificativoBanca"))->setText(QStringLiteral("Conto principale"));
    prompts_->expect(QStringLiteral("warning"));
    click(QStringLiteral("salsalva"));
    QCOMPARE(prompts_->last().text, QStringLiteral("Attenzione! È obbligatorio inserire il titolare dell'Azienda"));
    QVERIFY(work().select(kAccounts, {key}).isEmpty());
}

void FirmWindowTest::logoFit_data() {
    QTest::addColumn<QSize>("image");
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QSize>("picture");
    // Wide: the full width 3255, height 3255 / 4; the frame 120 wider, 240 higher, centred.
    QTest::newRow("wide") << QSize(400, 100) << QRect(0, 840 + (1815 - 1054) / 2, 3375, 1054) << QSize(3255, 814);
    // Tall: the full height 1575, width 1575 / 4.
    QTest::newRow("tall") << QSize(100, 400) << QRect((3375 - 514) / 2, 840, 514, 1815) << QSize(394, 1575);
    // Exactly the area's ratio counts as tall.
    QTest::newRow("area ratio") << QSize(3255, 1575) << QRect(0, 840, 3375, 1815) << QSize(3255, 1575);
}

void FirmWindowTest::logoFit() {
    QFETCH(QSize, image);
    QFETCH(QRect, frame);
    QFETCH(QSize, picture);
    // The picture always sits at (55, 150); only its size depends on the image.
    const LogoFit fit = LogoFit::forPicture(image);
    QCOMPARE(fit.frame, frame);
    QCOMPARE(fit.picture, QRect(QPoint(55, 150), picture));

    // The logo box places its frame and picture so, in pixels.
    registries::LogoBox box;
    QImage logo(image, QImage::Format_RGB32);
    logo.fill(Qt::gray);
    box.showLogo(logo);
    QVERIFY(box.isShowingLogo());
    // The box measures from the frame area's top, so 840 twips are taken off before converting,
    // and every value goes through twipsToPixels.
    QCOMPARE(box.logoFrame()->geometry(),
             QRect(util::twipsToPixels(frame.left()), util::twipsToPixels(frame.top() - 840),
                   util::twipsToPixels(frame.width()), util::twipsToPixels(frame.height())));
    QCOMPARE(box.picture()->size(), QSize(util::twipsToPixels(picture.width()), util::twipsToPixels(picture.height())));
}

void FirmWindowTest::logoIsChosenChangedAndRemoved() {
    const qint64 key = addFirm(QStringLiteral("Delta Srl"), QStringLiteral("DE"));
    openWindow();
    lookUp(QStringLiteral("Delta Srl"));
    // With no logo only inserisci is shown; cambia is hidden.
    QCOMPARE(toolState(window_, QStringLiteral("inserisci")).at(0), u'v');
    QCOMPARE(toolState(window_, QStringLiteral("cambia")).at(0), u'h');
    QVERIFY(!window_->logoBox()->isShowingLogo());

    const QString wide = writeImage(dir_->path(), QStringLiteral("logo largo.bmp"), QSize(400, 100));
    // The scripted file dialog returns this path; its title and filter are checked after the
    // click.
    files_->answer(wide);
    click(QStringLiteral("inserisci"));
    QCOMPARE(files_->lastTitle, QStringLiteral("Carica File"));
    QCOMPARE(files_->lastFilter, QStringLiteral("File Immagine (*.bmp *.jpg)"));
    store::DbRow firm = *work().selectOne(kFirm, {key});
    // The folder is stored with native separators and a trailing separator, and the file name in
    // its own field.
    QCOMPARE(firm.text("immaginedir"), QDir::toNativeSeparators(dir_->path()) + QDir::separator());
    QCOMPARE(firm.text("Immagine"), QStringLiteral("logo largo.bmp"));
    QVERIFY(window_->logoBox()->isShowingLogo());
    // A wide image fills the maximum width, and later a tall one fills the maximum height.
    QCOMPARE(window_->logoBox()->fit().picture.width(), LogoFit::kMaxWidth);
    QCOMPARE(toolState(window_, QStringLiteral("inserisci")).at(0), u'h');
    QCOMPARE(toolState(window_, QStringLiteral("cambia")).at(0), u'v');
    QCOMPARE(toolState(window_, QStringLiteral("elimina")).at(0), u'v');

    // Cancelling the dialog changes nothing; another picture replaces the first.
    files_->answer(QString());
    click(QStringLiteral("cambia"));
    // An empty answer from the dialog leaves the stored file unchanged.
    QCOMPARE(work().selectOne(kFirm, {key})->text("Immagine"), QStringLiteral("logo largo.bmp"));
    const QString tall = writeImage(dir_->path(), QStringLiteral("alto.jpg"), QSize(100, 400));
    files_->answer(tall);
    click(QStringLiteral("cambia"));
    QCOMPARE(work().selectOne(kFirm, {key})->text("Immagine"), QStringLiteral("alto.jpg"));
    QCOMPARE(window_->logoBox()->fit().picture.height(), LogoFit::kMaxHeight);

    click(QStringLiteral("elimina"));  // no confirmation
    // Removing the logo writes a single blank to both fields and brings inserisci back.
    firm = *work().selectOne(kFirm, {key});
    QCOMPARE(firm.text("immaginedir"), QStringLiteral(" "));
    QCOMPARE(firm.text("Immagine"), QStringLiteral(" "));
    QVERIFY(!window_->logoBox()->isShowingLogo());
    QCOMPARE(toolState(window_, QStringLiteral("inserisci")).at(0), u'v');
    QCOMPARE(toolState(window_, QStringLiteral("elimina")).at(0), u'h');
}

void FirmWindowTest::aMissingLogoFileAsks_data() {
    QTest::addColumn<bool>("another");
    QTest::newRow("No forgets the logo") << false;
    QTest::newRow("Yes chooses another") << true;
}

void FirmWindowTest::aMissingLogoFileAsks() {
    QFETCH(bool, another);
    // The stored folder exists but the file named in the row does not, so the lookup finds the
    // logo missing and asks.
    const QString folder = QDir::toNativeSeparators(dir_->path()) + QDir::separator();
    const qint64 key = addFirm(QStringLiteral("Epsilon Srl"), QStringLiteral("EP"), QStringLiteral("Rossi Mario"),
                               folder, QStringLiteral("spostato.bmp"));
    openWindow();
    // The replacement is written in the same folder, so Yes stores the new name with the unchanged
    // folder, while No blanks both fields.
    prompts_->expectQuestion(another);
    const QString replacement = writeImage(dir_->path(), QStringLiteral("nuovo.bmp"), QSize(200, 100));
    if (another) {
        files_->answer(replacement);
    }
    lookUp(QStringLiteral("Epsilon Srl"));
    QCOMPARE(prompts_->last().text, QStringLiteral("spostato.bmp non è stato trovato sul disco. Potrebbe essere stato "
                                                   "cancellato\r\n\r\nInserirne un altro?"));
    const store::DbRow firm = *work().selectOne(kFirm, {key});
    QCOMPARE(firm.text("Immagine"), another ? QStringLiteral("nuovo.bmp") : QStringLiteral(" "));
    QCOMPARE(firm.text("immaginedir"), another ? folder : QStringLiteral(" "));
    QCOMPARE(window_->logoBox()->isShowingLogo(), another);
    QCOMPARE(toolState(window_, QStringLiteral("inserisci")).at(0), another ? u'h' : u'v');
}

void FirmWindowTest::bankGrid() {
    const qint64 key = addFirm(QStringLiteral("Zeta Srl"), QStringLiteral("ZE"));
    addAccount(key, QStringLiteral("Conto B"), QStringLiteral("CC 2222"));
    addAccount(key, QStringLiteral("Conto A"), QStringLiteral("CC 1111"));
    openWindow();
    registries::FirmBankAccounts* page = window_->bankPage();
    registries::BankAccountGridModel* grid = page->model();
    QCOMPARE(grid->rowCount(), 9);  // the empty grid at opening
    QCOMPARE(grid->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Banca"));
    QCOMPARE(grid->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Conto"));
    QCOMPARE(grid->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("ABI"));
    QCOMPARE(grid->headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("CAB"));

    lookUp(QStringLiteral("Zeta Srl"));
    click(QStringLiteral("associabanche"));
    QVERIFY(child<QAction>(window_, QStringLiteral("associabanche"))->isChecked());
    // After the lookup the grid holds the two accounts and eight empty rows; Conto A comes first
    // though it was stored second.
    QCOMPARE(grid->rowCount(), 2 + 8);
    QCOMPARE(grid->cell(0, 0), QStringLiteral("Conto A"));  // in identifier order
    QCOMPARE(grid->cell(0, 1), QStringLiteral("CC 1111"));
    QCOMPARE(grid->cell(0, 2), QStringLiteral("3069"));
    QCOMPARE(grid->cell(1, 0), QStringLiteral("Conto B"));
    // Rows alternate white and a tinted colour starting from row 0; column 3 is checked on every
    // row, the empty ones included.
    for (int row = 0; row < grid->rowCount(); ++row) {
        const QColor expected = row % 2 == 0 ? QColor(Qt::white) : QColor(242, 234, 225);
        QCOMPARE(grid->index(row, 3).data(Qt::BackgroundRole).value<QColor>(), expected);
    }
    // After loading, the page waits for a new account.
    QVERIFY(field(window_, QStringLiteral("IdentificativoBanca"))->isEnabled());
    QCOMPARE(toolState(window_, QStringLiteral("salsalva")), QStringLiteral("ve"));

    // A click on an account shows it, with the selection colours, in fields that stay disabled.
    QTableView* view = page->grid();
    // The highlight is read from the view's active palette, the colour the grid gives the marked
    // row.
    const QColor highlight = view->palette().color(QPalette::Active, QPalette::Highlight);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(grid->index(1, 0)).center());
    QCOMPARE(field(window_, QStringLiteral("IdentificativoBanca"))->text(), QStringLiteral("Conto B"));
    QCOMPARE(field(window_, QStringLiteral("Banca(0)"))->text(), QStringLiteral("BANCA DI PROVA"));
    QVERIFY(!field(window_, QStringLiteral("IdentificativoBanca"))->isEnabled());
    QCOMPARE(grid->index(1, 2).data(Qt::BackgroundRole).value<QColor>(), highlight);
    // With an account shown salaprisel is enabled and salsalva disabled; a click on another
    // account moves the mark and gives the first row back its own stripe.
    QCOMPARE(toolState(window_, QStringLiteral("salaprisel")), QStringLiteral("ve"));
    QCOMPARE(toolState(window_, QStringLiteral("salsalva")), QStringLiteral("vd"));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(grid->index(0, 0)).center());
    QCOMPARE(grid->index(1, 2).data(Qt::BackgroundRole).value<QColor>(), QColor(242, 234, 225));
    QCOMPARE(grid->index(0, 2).data(Qt::BackgroundRole).value<QColor>(), highlight);

    // A click on one of the empty rows starts a new account.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(grid->index(6, 0)).center());
    // A click on an empty row starts a new account: isNew is set, the identifier is cleared and
    // enabled, salsalva is enabled and no row is marked.
    QVERIFY(page->flags().isNew);
    QCOMPARE(field(window_, QStringLiteral("IdentificativoBanca"))->text(), QString());
    QVERIFY(field(window_, QStringLiteral("IdentificativoBanca"))->isEnabled());
    QCOMPARE(toolState(window_, QStringLiteral("salsalva")), QStringLiteral("ve"));
    QCOMPARE(grid->markedRow(), -1);
}

void FirmWindowTest::accounts() {
    const qint64 key = addFirm(QStringLiteral("Eta Srl"), QStringLiteral("ET"));
    openWindow();
    lookUp(QStringLiteral("Eta Srl"));
    click(QStringLiteral("associabanche"));
    registries::FirmBankAccounts* page = window_->bankPage();
    // New account.
    field(window_, QStringLiteral("IdentificativoBanca"))->setText(QStringLiteral("Conto Cantieri"));
    field(window_, QStringLiteral("ContoBanca(0)"))->setText(QStringLiteral("CC 9999"));
    // A new account is saved with the fields typed; an untouched bank name is stored as a single
    // blank, and the page goes idle with its fields disabled.
    click(QStringLiteral("salsalva"));
    QList<store::DbRow> rows = work().select(kAccounts, {key});
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().text("NUM_CONTO"), QStringLiteral("CC 9999"));
    QCOMPARE(rows.first().text("BANCA"), QStringLiteral(" "));  // blank rule
    QCOMPARE(page->model()->rowCount(), 1 + 8);
    QVERIFY(!field(window_, QStringLiteral("IdentificativoBanca"))->isEnabled());  // bank idle

    // Edit it: choose, Enter in the grid, change, save.
    QTableView* view = page->grid();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(page->model()->index(0, 0)).center());
    view->setFocus();
    // Return in the grid opens the chosen account for editing and moves the focus to its
    // identifier; salsalvab then saves the change to the same row.
    QTest::keyClick(view, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), field(window_, QStringLiteral("IdentificativoBanca")));
    QCOMPARE(toolState(window_, QStringLiteral("salsalvab")), QStringLiteral("ve"));
    field(window_, QStringLiteral("ContoBanca(0)"))->setText(QStringLiteral("CC 8888"));
    click(QStringLiteral("salsalvab"));
    rows = work().select(kAccounts, {key});
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().text("NUM_CONTO"), QStringLiteral("CC 8888"));

    // Delete: No shows it again, Yes removes it.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(page->model()->index(0, 0)).center());
    // No keeps the account, still marked at row 0; Yes removes it and leaves the eight empty rows.
    prompts_->expectQuestion(false);
    click(QStringLiteral("salelimina"));
    QCOMPARE(prompts_->last().title, QStringLiteral("Conferma Eliminazione dati"));
    QCOMPARE(prompts_->last().text, QStringLiteral("Eliminare Conto Cantieri?"));
    QCOMPARE(page->model()->markedRow(), 0);
    prompts_->expectQuestion(true);
    click(QStringLiteral("salelimina"));
    QVERIFY(work().select(kAccounts, {key}).isEmpty());
    QCOMPARE(page->model()->rowCount(), 8);
}

void FirmWindowTest::aTypedAccountIsSavedWithTheFirm_data() {
    QTest::addColumn<bool>("editing");
    QTest::newRow("new account") << false;
    QTest::newRow("account being edited") << true;
}

// Saving the firm with asalvab also saves the account typed on the bank page, whether new or
// opened with salaprisel; either way one row holds the typed number and the window goes Idle.
void FirmWindowTest::aTypedAccountIsSavedWithTheFirm() {
    QFETCH(bool, editing);
    const qint64 key = addFirm(QStringLiteral("Eta Srl"), QStringLiteral("ET"));
    if (editing) {
        addAccount(key, QStringLiteral("Conto Cantieri"), QStringLiteral("CC 1111"));
    }
    openWindow();
    lookUp(QStringLiteral("Eta Srl"));
    click(QStringLiteral("associabanche"));
    if (editing) {
        QTableView* view = window_->bankPage()->grid();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->visualRect(window_->bankPage()->model()->index(0, 0)).center());
        click(QStringLiteral("salaprisel"));
    } else {
        field(window_, QStringLiteral("IdentificativoBanca"))->setText(QStringLiteral("Conto Cantieri"));
    }
    field(window_, QStringLiteral("ContoBanca(0)"))->setText(QStringLiteral("CC 9999"));
    click(QStringLiteral("asalvab"));
    QCOMPARE(window_->mode(), Mode::Idle);
    const QList<store::DbRow> rows = work().select(kAccounts, {key});
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().text("ID_BANCA"), QStringLiteral("Conto Cantieri"));
    QCOMPARE(rows.first().text("NUM_CONTO"), QStringLiteral("CC 9999"));
}

void FirmWindowTest::aClickWhileAnAccountIsPendingActsOnTheClickedOne_data() {
    // The pending account sorts before the clicked row, so saving it first moves that row down.
    QTest::addColumn<int>("clicked");
    QTest::addColumn<QString>("shown");  // the account shown afterwards; empty: a new one is started
    // Before the click the grid is Conto B then empty rows; clicking row 0 saves Conto A first,
    // which takes row 0 and pushes Conto B to row 1, yet Conto B is the one shown.
    QTest::newRow("an account") << 0 << QStringLiteral("Conto B");
    // Row 1 was empty when clicked, so a new account is started even though Conto B now sits in
    // that row.
    QTest::newRow("an empty row") << 1 << QString();
}

void FirmWindowTest::aClickWhileAnAccountIsPendingActsOnTheClickedOne() {
    QFETCH(int, clicked);
    QFETCH(QString, shown);
    const qint64 key = addFirm(QStringLiteral("Zeta Srl"), QStringLiteral("ZE"));
    addAccount(key, QStringLiteral("Conto B"), QStringLiteral("CC 2222"));
    openWindow();
    lookUp(QStringLiteral("Zeta Srl"));
    click(QStringLiteral("associabanche"));
    registries::FirmBankAccounts* page = window_->bankPage();
    QLineEdit* identifier = field(window_, QStringLiteral("IdentificativoBanca"));
    identifier->setText(QStringLiteral("Conto A"));
    QTableView* view = page->grid();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(page->model()->index(clicked, 0)).center());
    // The click first saves the pending account, so the table holds both.
    QCOMPARE(work().select(kAccounts, {key}).size(), 2);  // the pending one was saved
    QCOMPARE(identifier->text(), shown);
    QCOMPARE(page->flags().isNew, shown.isEmpty());
    if (!shown.isEmpty()) {
        // The marked row holds the account shown, wherever the save moved it.
        QCOMPARE(page->model()->cell(page->model()->markedRow(), 0), shown);
        // Opened and saved, the changes go to the account clicked.
        click(QStringLiteral("salaprisel"));
        field(window_, QStringLiteral("ContoBanca(0)"))->setText(QStringLiteral("CC 3333"));
        click(QStringLiteral("salsalvab"));
        // The account is found by its identifier, so the check holds whichever row it ended in.
        QCOMPARE(work().scalar("SELECT NUM_CONTO FROM Associa_Banche WHERE ID_BANCA = ?", {shown}).toString(),
                 QStringLiteral("CC 3333"));
    }
}

void FirmWindowTest::aTypedAccountIsSavedOnClosing() {
    const qint64 key = addFirm(QStringLiteral("Theta Srl"), QStringLiteral("TH"));
    // Stato.ini is removed so the test can see the closing write it again.
    QFile::remove(util::AppPaths::settingFile(QStringLiteral("Stato.ini")));
    // companyToOpen set before opening makes the window load that firm at once.
    util::ProgramState::instance().companyToOpen = QStringLiteral("Theta Srl");
    openWindow();
    QCOMPARE(window_->mode(), Mode::Loaded);
    click(QStringLiteral("associabanche"));
    field(window_, QStringLiteral("IdentificativoBanca"))->setText(QStringLiteral("Conto Nuovo"));
    field(window_, QStringLiteral("Banca(0)"))->setText(QStringLiteral("BANCA TERZA"));
    // The firm was not changed: nothing asked; the account typed is saved.
    click(QStringLiteral("auscita"));
    QTRY_VERIFY(window_.isNull());
    const QList<store::DbRow> rows = work().select(kAccounts, {key});
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().text("ID_BANCA"), QStringLiteral("Conto Nuovo"));
    QCOMPARE(rows.first().text("BANCA"), QStringLiteral("BANCA TERZA"));
    // The closing writes Stato.ini, empty, and clears companyToOpen.
    QVERIFY(QFile::exists(util::AppPaths::settingFile(QStringLiteral("Stato.ini"))));
    QCOMPARE(QFileInfo(util::AppPaths::settingFile(QStringLiteral("Stato.ini"))).size(), 0);
    QCOMPARE(util::ProgramState::instance().companyToOpen, QString());
}

void FirmWindowTest::firmPrintout() {
    const QString logo = writeImage(dir_->path(), QStringLiteral("logo.bmp"), QSize(300, 100));
    const qint64 withLogo =
        addFirm(QStringLiteral("Iota Costruzioni"), QStringLiteral("IO"), QStringLiteral("Rossi"),
                QDir::toNativeSeparators(dir_->path()) + QDir::separator(), QStringLiteral("logo.bmp"));
    addAccount(withLogo, QStringLiteral("Conto Principale"), QStringLiteral("CC 1234"));
    // Builds the report from the firm and its accounts read from the store, checks the preview
    // caption, then writes a PDF and returns its text or the output's error.
    const auto print = [this](qint64 key, const QString& name) -> QString {
        output::FirmReport report(output::FirmReport::readFirm(work(), key),
                                  output::FirmReport::readAccounts(work(), key));
        if (report.previewCaption() != QStringLiteral("Stampa Anagrafica Azienda")) {
            return QStringLiteral("wrong caption");
        }
        const QString path = dir_->filePath(name);
        const output::OutputResult result = output::ReportOutput::run(report, output::OutputMode::Pdf, path);
        return result.ok() ? pdfText(path) : result.error;
    };
    const QString text = print(withLogo, QStringLiteral("azienda.pdf"));
    // The labels and values the PDF text must contain, the footer with the application name set in
    // init among them.
    for (const char* expected :
         {"Codice Azienda", "IO", "Partita IVA", "00743110157", "Sede Legale / Residenza Anagrafica",
          "Banche Associate", "Conto Principale", "BANCA DI PROVA", "N. Conto", "CC 1234", "ABI", "3069", "CAB", "1600",
          "Vellaro V2 - Anagrafica Aziende", "Pagina 1"}) {
        QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
    }
    QVERIFY(!text.contains(QStringLiteral("Iota Costruzioni")));  // the logo stands for the name
    // Once the logo file is gone, the report prints the firm's name in its place.
    QFile::remove(logo);
    QVERIFY(print(withLogo, QStringLiteral("senza-logo.pdf")).contains(QStringLiteral("Iota Costruzioni")));

    // The bank band's Stampa previews it.
    openWindow();
    prompts_->expectQuestion(false);  // the logo file is gone
    lookUp(QStringLiteral("Iota Costruzioni"));
    click(QStringLiteral("associabanche"));
    // The print choice is answered with preview, so Stampa opens one preview window titled with
    // the report's caption.
    answerPrintChoice(QStringLiteral("modoAnteprima"));
    click(QStringLiteral("salstampa"));
    QTRY_COMPARE(shownPreviews().size(), 1);
    QCOMPARE(shownPreviews().first()->windowTitle(), QStringLiteral("Stampa Anagrafica Azienda"));
}

void FirmWindowTest::mainWindowOpensTheFirm() {
    // The disclaimer is accepted beforehand so the main window opens without it.
    acceptDisclaimer();
    addFirm(QStringLiteral("Kappa Srl"), QStringLiteral("KA"));
    auto* main = new app::MainWindow(false);
    main->show();
    QVERIFY(QTest::qWaitForWindowExposed(main));
    // The works tree's "Apri Anagrafica di" opens the firm of the selected node.
    child<QLineEdit>(main->worksTree(), QStringLiteral("controllo"))->setText(QStringLiteral("Kappa Srl"));
    // apriana opens the firm named in the works tree's controllo field, already loaded, in one
    // subwindow, with the AZIENDA help page.
    main->dispatch(QStringLiteral("apriana"));
    QCOMPARE(main->mdiArea()->subWindowList().size(), 1);
    window_ = qobject_cast<FirmWindow*>(main->mdiArea()->subWindowList().first()->widget());
    QVERIFY(window_);
    QCOMPARE(window_->mode(), Mode::Loaded);
    QCOMPARE(window_->nameBox()->currentText(), QStringLiteral("Kappa Srl"));
    QCOMPARE(main->helpWindow()->currentStem(), QStringLiteral("AZIENDA"));
    QVERIFY(util::ProgramState::instance().companyWindowOpen);
    // The azienda command while the firm window is open does not add a second one.
    main->dispatch(QStringLiteral("azienda"));
    QCOMPARE(main->mdiArea()->subWindowList().size(), 1);

    main->mdiArea()->subWindowList().first()->close();  // nothing changed: nothing asked
    QTRY_VERIFY(window_.isNull());
    // The closing clears companyToOpen and the open flag in ProgramState.
    QCOMPARE(util::ProgramState::instance().companyToOpen, QString());
    QVERIFY(!util::ProgramState::instance().companyWindowOpen);
    // The main window was created without a parent, so the test deletes it itself.
    delete main;
}

QTEST_MAIN(FirmWindowTest)
#include "tst_firmwindow.moc"
