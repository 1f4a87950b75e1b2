/*
 * Runs the single POS editor window. A static guarded pointer tracks the open window, and openNew,
 * openWork and openCopy first close it, then build a new one inside the host frame. The
 * constructor builds the tool bands, shortcuts and tabs before load fills them. State decides
 * between a POS still to be created, whose work code is numbered from the firm prefix and a year,
 * and a stored POS, which alone allows the other tabs, printing, revisions and copying. Saving,
 * tab changes and closing all go through checkParties and saveChanges, and closing asks before
 * typed data is lost.
 */
#include "pos/PosWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QStyle>
#include <QTabWidget>

#include "output/PrintSettings.h"
#include "output/widgets/PosPrinting.h"
#include "output/widgets/PrintChoiceDialog.h"
#include "pos/ActivitiesTab.h"
#include "pos/AttachmentsTab.h"
#include "pos/EquipmentTab.h"
#include "pos/GeneralTab.h"
#include "pos/NoiseTab.h"
#include "pos/PosCopyDialog.h"
#include "pos/PosWidgets.h"
#include "pos/ProceduresTab.h"
#include "pos/RevisionDialog.h"
#include "pos/RiskCardsTab.h"
#include "pos/SelfEmployedActivitiesTab.h"
#include "pos/SiteActivitiesTab.h"
#include "pos/SiteStaffTab.h"
#include "pos/SiteTab.h"
#include "pos/SubstancesTab.h"
#include "pos/VibrationTab.h"
#include "registries/ClientWindow.h"
#include "registries/ListReloadRequests.h"
#include "store/DataStore.h"
#include "store/DatabaseError.h"
#include "store/PosCopy.h"
#include "store/PosRecord.h"
#include "store/PosSiteData.h"
#include "store/SpecialRisks.h"
#include "store/WorkCodeNumbering.h"
#include "util/LoadingProgress.h"
#include "util/ProgramName.h"
#include "util/ProgramState.h"
#include "util/Seams.h"
#include "util/Twips.h"
#include "util/widgets/BandSet.h"
#include "util/widgets/CornerGrip.h"
#include "util/widgets/DatePicker.h"
#include "util/widgets/FrameActivation.h"
#include "util/widgets/RowDeletionMenu.h"
#include "util/widgets/ToolShortcuts.h"
#include "util/widgets/WindowHost.h"

namespace pos {

namespace {

// The minimum window size is given in twips and converted to pixels in the constructor; the window
// opens at that size.
constexpr int kWidthTwips = 10700;
constexpr int kHeightTwips = 8400;
// Loading reports steps 1 to 5 of this total: steps 1, 2 and 5 in load, and steps 3 and 4 in
// openExisting, before the progress is finished.
constexpr int kLoadSteps = 6;

const QString kMissingPrefix = QStringLiteral("Attenzione bisogna inserire il Codice dei Lavori per le Aziende!");
const QString kNoFirm = QStringLiteral("Selezionare l'azienda");
const QString kNoClient = QStringLiteral("Selezionare il committente");
const QString kNoClientYet = QStringLiteral(
    "Nell'archivio non c'è ancora nessun committente, e il POS deve indicare il committente dei lavori.\r\n"
    "Aprire ora la finestra Committenti per inserirlo?\r\n"
    "(Il POS resta aperto: salvato il committente, lo si sceglie nei dati generali.)");
const QString kNoClientToChoose = QStringLiteral(
    "Selezionare il committente: nell'archivio non c'è ancora nessun committente.\r\n"
    "Inserirlo dalla finestra Committenti, poi sceglierlo nei dati generali del POS.");
const QString kDeletedClient = QStringLiteral(
    "Attenzione! Il committente del POS è stato eliminato.\r\n"
    "Selezionare il committente e salvare le modifiche al preventivo per continuare.");
const QString kRefreshQuestion = QStringLiteral(
    "Attenzione! Questa procedura sostituirà DEFINITIVAMENTE i dati:\r\n"
    "Codice ISTAT, R.L.S., R.S.P.P. e Medico con gli ultimi salvati nell'azienda.\r\n\r\nContinuare?");
const QString kCopyMade = QStringLiteral(
    "Il nuovo POS %1 è stato creato da %2.\r\n"
    "Scegliere il committente e completare i dati del nuovo cantiere, poi salvare le modifiche.");
const QString kCloseUnsaved = QStringLiteral(
    "Attenzione! Le modifiche al POS non sono state salvate.\r\n"
    "Chiudere comunque il POS perdendo le modifiche?");
const QString kCloseNotCreated = QStringLiteral(
    "Attenzione! Il nuovo POS non è stato salvato.\r\n"
    "Chiudere comunque perdendo i dati inseriti?");

// Shared by current, closeCurrent, the destructor and closeEvent. Being a QPointer, it reads as
// null once the window is destroyed.
QPointer<PosWindow>& openWindow() {
    static QPointer<PosWindow> window;
    return window;
}

// The keys of these tools are the strings that dispatch compares. The "stampa" tool opens the
// Band3 popup, which holds the three print commands.
QList<util::BandSet::Band> posBands() {
    using Band = util::BandSet::Band;
    using Kind = util::BandSet::Kind;
    using Tool = util::BandSet::Tool;
    return {
        Band{QStringLiteral("Band3"),
             QStringLiteral("Stampa"),
             Kind::Popup,
             {Tool::command(QStringLiteral("astampa"), QStringLiteral("Stampa POS e Schede Allegate")),
              Tool::command(QStringLiteral("bstampa"), QStringLiteral("Stampa POS")),
              Tool::command(QStringLiteral("cstampa"), QStringLiteral("Stampa Schede Allegate"))}},
        Band{QStringLiteral("Azienda"),
             QStringLiteral("Azienda Barra Principale"),
             Kind::ToolBar,
             {Tool::command(QStringLiteral("asalva"), QStringLiteral("Salva Nuovo")),
              Tool::command(QStringLiteral("asalvab"), QStringLiteral("Salva Modifiche")),
              Tool::opens(QStringLiteral("stampa"), QStringLiteral("Band3"), QStringLiteral("Stampa")),
              Tool::command(QStringLiteral("revisione"), QStringLiteral("Nuova Revisione")),
              Tool::command(QStringLiteral("posda"), QStringLiteral("Nuovo POS da questo"))}},
    };
}

QIcon modeIcon(const QStyle* style, bool newPos) {
    return style->standardIcon(newPos ? QStyle::SP_FileIcon : QStyle::SP_FileDialogDetailedView);
}

// Takes a pointer to a Prompts member, so one helper shows a warning or an information message
// under the program title.
void prompt(void (util::Prompts::*kind)(const QString&, const QString&), const QString& text) {
    (util::Seams::prompts().*kind)(posui::title(), text);
}

}  // namespace

const QString PosWindow::kCaptionNew = QStringLiteral("Inserimento Nuovo Pos");
const QString PosWindow::kTabRefusal =
    QStringLiteral("Prima di Compilare il POS è necessario salvare i dati generali del Lavoro!");

// Maps a tab index to its help stem. For example, 0 or less gives STEP1, both 1 and 2 give STEP2
// (the "2" and "2a" tabs), and 5 gives STEP5.
QString PosWindow::helpStem(int tab) {
    if (tab <= 0) {
        return QStringLiteral("STEP1");
    }
    return QStringLiteral("STEP") + QString::number(tab == 1 ? 2 : tab);
}

// Recorded as the open window before loading, so current() finds it even while load runs. If
// opening fails, showInFrame deletes it again.
PosWindow::PosWindow(const Opening& opening, QWidget* parent)
    : QMainWindow(parent),
      db_(store::DataStore::work()),
      bands_(nullptr),
      menu_(new util::RowDeletionMenu(this)),
      tabs_(new QTabWidget(this)) {
    setObjectName(QStringLiteral("Pos"));
    openWindow() = this;
    bands_ = new util::BandSet(this, posBands());
    connect(bands_, &util::BandSet::toolClicked, this, &PosWindow::dispatch);
    util::ToolShortcuts* keys = util::ToolShortcuts::of(this);
    // Both save tools share Ctrl+S; setState keeps just one of them visible, depending on whether
    // the POS is stored.
    keys->assign(bands_, QStringLiteral("asalva"), QKeySequence(Qt::CTRL | Qt::Key_S));
    keys->assign(bands_, QStringLiteral("asalvab"), QKeySequence(Qt::CTRL | Qt::Key_S));
    keys->assign(bands_, QStringLiteral("stampa"), QKeySequence(Qt::CTRL | Qt::Key_P));
    keys->assign(bands_, QStringLiteral("revisione"), QKeySequence(Qt::CTRL | Qt::Key_R));
    keys->assign(bands_, QStringLiteral("posda"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));
    keys->closeOnEscape();
    tabs_->setObjectName(QStringLiteral("SSTab1"));
    tabs_->setUsesScrollButtons(true);
    setCentralWidget(tabs_);
    buildTabs();
    setMinimumSize(util::twipsToPixels(kWidthTwips), util::twipsToPixels(kHeightTwips));
    resize(minimumSize());
    new util::CornerGrip(this);  // shown while the window is not maximised
    // Connected only after the tabs exist, so adding the first tab, which changes the current
    // index, does not run tabChanged.
    connect(tabs_, &QTabWidget::currentChanged, this, &PosWindow::tabChanged);
    connect(general_, &GeneralTab::yearChosen, this, &PosWindow::renumber);
    connect(general_, &GeneralTab::refreshFirmFieldsRequested, this, &PosWindow::refreshFirmFields);
    // A change to the client or firm archive made in another window refreshes the lists of this
    // POS without reopening it.
    connect(&registries::ListReloadRequests::instance(), &registries::ListReloadRequests::recordsChanged, this,
            [this](const QString& registry) {
                if (registry == registries::ListReloadRequests::kClients) {
                    reloadClients();
                } else if (registry == registries::ListReloadRequests::kFirm) {
                    reloadFirm();
                }
            });
    // Gaining the focus brings back the help text of the current tab.
    new util::FrameActivation(this, [this] {
        // After closeEvent has accepted, gaining the focus no longer shows this window's help.
        if (!closed_) {
            util::hostHelp::show(helpStem(tabs_->currentIndex()));
        }
    });
    // Runs last, because loading fills tabs and bands that must already exist.
    load(opening);
}

PosWindow::~PosWindow() {
    // The QPointer still points here while this body runs, so only the window that is still
    // recorded as open clears the flag.
    if (openWindow() == this) {
        util::ProgramState::instance().posWindowOpen = false;
    }
}

// The slot a loader takes in tabLoaders_ must equal the index of its tab, because tabChanged and
// loadTab pass a tab index straight into tabLoaders_. The tabs run from 0 (general data) to 12
// (site).
void PosWindow::buildTabs() {
    general_ = new GeneralTab(db_, *menu_, tabs_);
    tabs_->addTab(general_, QStringLiteral("1 Dati Generali"));
    // Each loader takes the POS id and reloads its tab's lists from the database. loadTab catches
    // any DatabaseError it throws.
    tabLoaders_[0] = [this](qint64 id) { general_->load(id); };

    auto* activities = new ActivitiesTab(db_, *menu_, tabs_);
    tabs_->addTab(activities, QStringLiteral("2 Attività dell'Impresa"));
    tabLoaders_[1] = [activities](qint64 id) { activities->load(id); };
    auto* selfEmployedActivities = new SelfEmployedActivitiesTab(db_, *menu_, tabs_);
    tabs_->addTab(selfEmployedActivities, QStringLiteral("2a Attività Subaffidatari"));
    tabLoaders_[2] = [selfEmployedActivities](qint64 id) { selfEmployedActivities->load(id); };

    auto* staff = new SiteStaffTab(db_, *menu_, tabs_);
    tabs_->addTab(staff, QStringLiteral("3 Lavoratori Dipendenti ed Autonomi"));
    tabLoaders_[3] = [staff](qint64 id) { staff->load(id); };

    auto* siteActivities = new SiteActivitiesTab(db_, *menu_, tabs_);
    tabs_->addTab(siteActivities, QStringLiteral("4 Attività di Cantiere"));
    tabLoaders_[4] = [siteActivities](qint64 id) { siteActivities->load(id); };

    auto* equipment = new EquipmentTab(db_, *menu_, tabs_);
    tabs_->addTab(equipment, QStringLiteral("5 Opere Provvisionali/Attrezzature/Impianti"));
    tabLoaders_[5] = [equipment](qint64 id) { equipment->load(id); };
    auto* substances = new SubstancesTab(db_, *menu_, tabs_);
    tabs_->addTab(substances, QStringLiteral("6 Sostanze Pericolose"));
    tabLoaders_[6] = [substances](qint64 id) { substances->load(id); };
    noise_ = new NoiseTab(db_, *menu_, tabs_);
    tabs_->addTab(noise_, QStringLiteral("7 Rumore"));
    // The groups are built when the tab is shown and the POS has none.
    tabLoaders_[7] = [this](qint64 id) {
        noise_->load(id);
        // At opening and after saveNew, loadLists runs while tab 0 is current, so the groups are
        // built only when the user moves to this tab.
        if (tabs_->currentIndex() == 7) {
            noise_->showGroups();
        }
    };
    vibration_ = new VibrationTab(db_, *menu_, tabs_);
    tabs_->addTab(vibration_, QStringLiteral("8 Vibrazioni"));
    tabLoaders_[8] = [this](qint64 id) {
        vibration_->load(id);
        if (tabs_->currentIndex() == 8) {
            vibration_->showGroups();
        }
    };

    auto* riskCards = new RiskCardsTab(db_, *menu_, tabs_);
    tabs_->addTab(riskCards, QStringLiteral("9 Misure Preventive, Protettive, Integrative"));
    tabLoaders_[9] = [riskCards](qint64 id) { riskCards->load(id); };

    procedures_ = new ProceduresTab(db_, *menu_, tabs_);
    tabs_->addTab(procedures_, QStringLiteral("10 Procedure Complementari o di Dettaglio"));
    tabLoaders_[10] = [this](qint64 id) { procedures_->load(id); };
    attachments_ = new AttachmentsTab(db_, *menu_, tabs_);
    tabs_->addTab(attachments_, QStringLiteral("11 Allegati"));
    tabLoaders_[11] = [this](qint64 id) { attachments_->load(id); };
    site_ = new SiteTab(db_, tabs_);
    tabs_->addTab(site_, QStringLiteral("12 Cantiere ed Emergenze"));
    // The stored drawing is read when the tab is shown.
    tabLoaders_[12] = [this](qint64 id) {
        site_->load(id);
        // Reading the stored drawing is left to the moment the site tab is actually shown, for the
        // same reason as the noise groups.
        if (tabs_->currentIndex() == 12) {
            site_->loadPreview(id);
        }
    };
}

// Opening -----------------------------------------------------------------------------------------

PosWindow* PosWindow::current() {
    return openWindow().data();
}

// Returns true when no POS is open. A hosted window is closed through its MDI frame so the frame
// goes too. A false result means closeEvent ignored the close, and the caller then opens nothing.
bool PosWindow::closeCurrent() {
    PosWindow* window = current();
    if (!window) {
        return true;
    }
    if (auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget())) {
        return frame->close();
    }
    return window->close();
}

PosWindow* PosWindow::openNew(const Opening& opening) {
    if (!closeCurrent()) {
        return nullptr;
    }
    util::ProgramState& state = util::ProgramState::instance();
    // These flags are set before construction because load derives newMode_ from openPos.
    state.newPos = true;
    state.openPos = false;
    PosWindow* window = showInFrame(opening);
    if (window) {
        // Offered only once the window is shown. It asks nothing when a firm is missing or clients
        // already exist.
        window->offerFirstClient();
    }
    return window;
}

PosWindow* PosWindow::openWork(const QString& nodeText) {
    if (!closeCurrent()) {
        return nullptr;
    }
    util::ProgramState& state = util::ProgramState::instance();
    state.openPos = true;
    state.newPos = false;
    // The node text is taken as a work code; firmFromNode is false, so no firm is chosen by name.
    return showInFrame({nodeText, false});
}

PosWindow* PosWindow::openCopy(const QString& sourceCode, const QString& sourceCaption, QWidget* parent) {
    // The copy is made from what is stored: the open POS of that work stores its data first.
    if (PosWindow* open = current();
        open && open->workCode().compare(sourceCode, Qt::CaseInsensitive) == 0 && open->saveChanges() != Save::Saved) {
        return nullptr;
    }
    store::Database& db = store::DataStore::work();
    PosCopyDialog dialog(db, sourceCode, sourceCaption, parent);
    if (dialog.exec() != QDialog::Accepted) {
        return nullptr;
    }
    store::PosCopy::Result result;
    try {
        // A DatabaseError is shown and ends the copy; a result that is not ok carries a refusal
        // text, which is shown as a warning instead.
        result = store::PosCopy::run(db, sourceCode, dialog.chosenYear());
    } catch (const store::DatabaseError& error) {
        util::Seams::prompts().error(posui::title(), error.message());
        return nullptr;
    }
    if (!result.ok()) {
        prompt(&util::Prompts::warning, result.refusal);
        return nullptr;
    }
    // openWork closes the current window first, which may be the window that asked for the copy.
    PosWindow* window = openWork(result.workCode);
    if (window) {
        prompt(&util::Prompts::information, kCopyMade.arg(result.workCode, sourceCode));
    }
    return window;
}

PosWindow* PosWindow::showInFrame(const Opening& opening) {
    util::WindowHost* host = util::WindowHost::current();
    // Without a host there is nowhere to show the window, and nothing is built.
    if (!host) {
        return nullptr;
    }
    auto* window = new PosWindow(opening);
    // A window that failed to open is deleted at once, and the side bar goes back to the host.
    if (!window->opened()) {
        delete window;
        host->giveBackSideBar();
        return nullptr;
    }
    host->addMaximised(window);
    return window;
}

void PosWindow::load(const Opening& opening) {
    util::ProgramState& state = util::ProgramState::instance();
    state.posWindowOpen = true;
    state.posTab = 0;
    newMode_ = !state.openPos;
    loading_ = true;
    util::loadingProgress::start();
    util::hostHelp::show(helpStem(0));
    iconName_ = newMode_ ? QStringLiteral("nuovo") : QStringLiteral("modifica");
    setWindowIcon(modeIcon(style(), newMode_));
    // For a stored POS the work code is the first 8 characters of the node text; a new POS gets
    // its code later from renumber.
    workCode_ = newMode_ ? QString() : opening.nodeText.left(8);
    try {
        loadFirmAndClients();
        util::loadingProgress::step(1, kLoadSteps);
        general_->loadProvinces();
        util::loadingProgress::step(2, kLoadSteps);
        general_->setYears(QDate::currentDate().year());
        if (newMode_) {
            setState(State::New);
            // A new POS starts with procedures option 3 shown, while a stored one shows its saved
            // option.
            procedures_->showOption(3);
            // Numbers a work code and fills the firm's safety fields, but only when
            // loadFirmAndClients selected a firm.
            firmSelected();
            if (opening.firmFromNode) {
                general_->selectFirmNamed(opening.nodeText);
            }
            opened_ = true;
        } else {
            opened_ = openExisting();
        }
    } catch (const store::DatabaseError& error) {
        reportError(error.message());
        // A new POS opens despite the error. For a stored one a throw inside openExisting leaves
        // opened_ unassigned by it, so it keeps its earlier value.
        opened_ = opened_ || newMode_;
    }
    util::loadingProgress::step(5, kLoadSteps);
    tabs_->setCurrentIndex(0);
    if (util::WindowHost* host = util::WindowHost::current()) {
        host->setFrameTitle(QStringLiteral("Vellaro"));
    }
    util::loadingProgress::finish();
    // loading_ stays set until here, so tabChanged ignores the index changes made during loading.
    loading_ = false;
}

void PosWindow::loadFirmAndClients() {
    const auto firm = store::PosRecord::firstFirm(db_);
    general_->setFirm(firm);
    // With no firm, or a firm without a work code prefix, the firm stays unselected and the client
    // list stays empty. reloadFirm can later take up the firm once it has a prefix.
    if (!firm || firm->firmPrefix.isEmpty()) {
        // No work code can be numbered: the firm stays unselected and no client is offered.
        prompt(&util::Prompts::warning, kMissingPrefix);
        general_->setClients({});
        return;
    }
    general_->setClients(store::PosRecord::activeClients(db_));
    general_->selectFirstFirm();
}

void PosWindow::reloadClients() {
    if (!general_->hasFirm()) {
        return;  // no work code can be numbered: no client is offered
    }
    QList<store::PartyEntry> clients;
    try {
        clients = store::PosRecord::activeClients(db_);
    } catch (const store::DatabaseError& error) {
        reportError(error.message());
        return;
    }
    // The chosen client is kept by its code across the reload; with no choice made, nothing is
    // selected again.
    const QVariant chosen = general_->clientCode();
    general_->setClients(clients);
    if (!chosen.isNull()) {
        general_->selectClient(chosen.toLongLong());
    }
}

// A POS still to be created takes up the firm saved meanwhile: the firm's first save (with its
// work code prefix) makes the POS numbered and its clients offered without reopening it.
void PosWindow::reloadFirm() {
    // Only a POS still to be created and still without a firm takes up the firm. A stored POS
    // keeps the firm it shows.
    if (!newMode_ || state_ != State::New || general_->hasFirm()) {
        return;
    }
    try {
        const auto firm = store::PosRecord::firstFirm(db_);
        if (!firm || firm->firmPrefix.isEmpty()) {
            return;  // still nothing to number a work code with; the user was told on opening
        }
        general_->setFirm(firm);
        general_->setClients(store::PosRecord::activeClients(db_));
        general_->selectFirstFirm();
    } catch (const store::DatabaseError& error) {
        reportError(error.message());
        return;
    }
    // Called outside the try, so the new firm is numbered and its safety fields are filled only
    // after the lists loaded without error.
    firmSelected();
}

bool PosWindow::openExisting() {
    const auto loaded = store::PosRecord::load(db_, workCode_);
    // A missing work or POS is reported and makes load leave the window unopened, so showInFrame
    // deletes it.
    if (!loaded) {
        reportError(QStringLiteral("Impossibile aprire il POS del lavoro %1: il lavoro o il suo POS non esistono.")
                        .arg(workCode_));
        return false;
    }
    const store::PosGeneralData& data = loaded->data;
    posId_ = loaded->posId;
    util::ProgramState::instance().currentPosId = posId_;
    // showData runs before setState because setState builds the title from the description field
    // it fills.
    general_->showData(data);
    site_->showData(store::PosSiteRecord::load(db_, posId_));
    procedures_->showOption(data.proceduresOption);
    noise_->assessment().assessor->setText(data.noiseAssessor);
    noise_->assessment().date->setDateOrEmpty(data.noiseDate);
    vibration_->assessment().assessor->setText(data.vibrationAssessor);
    // Unlike the noise date, the vibration date is set only when valid; otherwise the picker keeps
    // its value.
    if (data.vibrationDate.isValid()) {
        vibration_->assessment().date->setDate(data.vibrationDate);
    }
    util::loadingProgress::step(3, kLoadSteps);
    setState(State::Existing);

    // The firm is looked up by the first two characters of the work code. When none matches, the
    // stored firm name is shown with that same prefix.
    if (const auto firm = store::PosRecord::firmWithPrefix(db_, workCode_.left(2))) {
        general_->showFirm(firm->name, firm->firmPrefix);
    } else if (!data.firmName.trimmed().isEmpty()) {
        general_->showFirm(data.firmName, workCode_.left(2));
    }
    const auto client =
        data.clientCode.isNull() ? std::nullopt : store::PosRecord::activeClient(db_, data.clientCode.toLongLong());
    general_->selectClient(client ? client->clientCode : -1);
    // A POS made from another has no client yet: only a client that is gone is reported.
    if (!general_->hasClient() && !data.clientCode.isNull()) {
        util::Seams::prompts().error(posui::title(), kDeletedClient);
    }
    // The year comes from the work code and is shown only when yearOfCode gives a value greater
    // than 0.
    if (const int year = store::WorkCodeNumbering::yearOfCode(workCode_); year > 0) {
        general_->showYear(year);
    }
    try {
        // An older POS without its special risks gets them now.
        store::SpecialRisks::ensure(db_, posId_);
    } catch (const store::DatabaseError& error) {
        reportError(error.message());
    }
    // Runs after the special risks are ensured, so the tabs read them if they were just added.
    loadLists();
    vibration_->followRows();
    util::loadingProgress::step(4, kLoadSteps);
    return true;
}

void PosWindow::loadLists() {
    // Loads every tab in index order; loadTab skips empty slots and reports database errors one
    // tab at a time.
    for (int tab = 0; tab < static_cast<int>(tabLoaders_.size()); ++tab) {
        loadTab(tab);
    }
}

void PosWindow::setState(State state) {
    state_ = state;
    const bool existing = state == State::Existing;
    // A POS still to be created shows only "Salva Nuovo", and a stored one shows only "Salva
    // Modifiche".
    bands_->setToolVisible(QStringLiteral("asalva"), !existing);
    bands_->setToolVisible(QStringLiteral("asalvab"), existing);
    // What works on a stored POS: its print, its revisions, a new POS from it.
    for (const QString& key : {QStringLiteral("stampa"), QStringLiteral("revisione"), QStringLiteral("posda")}) {
        for (QAction* tool : bands_->tools(key)) {
            tool->setEnabled(existing);
        }
    }
    // The general tab's frames are shown only for a stored POS; tabChanged shows or hides them
    // again later.
    general_->setFramesVisible(existing);
    // A stored POS is titled with its description, then " - ", then its work code. Print and copy
    // later reuse this title.
    setWindowTitle(existing ? general_->descriptionField()->text() + QStringLiteral(" - ") + workCode_ : kCaptionNew);
}

// Work code ---------------------------------------------------------------------------------------

void PosWindow::firmSelected() {
    if (!newMode_ || state_ != State::New || !general_->hasFirm()) {
        return;
    }
    renumber(QDate::currentDate().year());
    try {
        if (const auto fields = store::PosRecord::firmSafetyFields(db_, general_->firmName())) {
            general_->setSafetyFields(*fields);
        }
    } catch (const store::DatabaseError& error) {
        reportError(error.message());
    }
}

// Runs both from firmSelected with the current year and when the general tab's year is chosen.
void PosWindow::renumber(int year) {
    // Only a POS still to be created is numbered: the code of a stored one never changes.
    if (!newMode_ || state_ != State::New) {
        return;
    }
    const QString prefix = general_->firmPrefix();
    if (prefix.isEmpty()) {
        return;
    }
    // Cleared before numbering, so a refusal or a database error leaves the code empty. saveNew
    // then refuses, showing numberingRefusal_.
    workCode_.clear();
    try {
        const store::WorkCodeNumbering::Result result = store::WorkCodeNumbering::next(db_, prefix, year);
        workCode_ = result.code;
        numberingRefusal_ = result.refusal;
    } catch (const store::DatabaseError& error) {
        // A database error's message is kept as the refusal, so saveNew can repeat it later.
        numberingRefusal_ = error.message();
    }
    if (workCode_.isEmpty()) {
        prompt(&util::Prompts::warning, numberingRefusal_);
    }
}

void PosWindow::refreshFirmFields() {
    // The firm's current safety fields replace the shown ones only after the user agrees, and only
    // when firmSafetyFields returns any.
    if (!util::Seams::prompts().question(posui::title(), kRefreshQuestion)) {
        return;
    }
    try {
        if (const auto fields = store::PosRecord::firmSafetyFields(db_, general_->firmName())) {
            general_->setSafetyFields(*fields);
        }
    } catch (const store::DatabaseError& error) {
        reportError(error.message());
    }
}

// Saving ------------------------------------------------------------------------------------------

store::PosGeneralData PosWindow::collect() const {
    // Gathers the general tab's data, the procedures option and both assessments. The site data is
    // passed separately to PosRecord::save.
    store::PosGeneralData data;
    general_->collect(data);
    data.proceduresOption = procedures_->option();
    data.noiseAssessor = noise_->assessment().assessor->text();
    data.noiseDate = noise_->assessment().date->dateOrEmpty();
    data.vibrationAssessor = vibration_->assessment().assessor->text();
    data.vibrationDate = vibration_->assessment().date->dateOrEmpty();
    return data;
}

// Checks run in order: firm, then client, then any pending dates. The first failure is shown and
// stops the save.
bool PosWindow::checkParties() {
    if (!general_->hasFirm()) {
        prompt(&util::Prompts::warning, kNoFirm);
        return false;
    }
    if (!general_->hasClient()) {
        // When no client exists at all, the message points the user to the Committenti window
        // instead of merely asking for a choice.
        prompt(&util::Prompts::warning, noClientsYet() ? kNoClientToChoose : kNoClient);
        return false;
    }
    return util::DatePicker::acceptAll(this, posui::title());
}

// A POS not yet created holds something of the user's once a description is typed or a client chosen.
bool PosWindow::hasTypedData() const {
    return !general_->descriptionField()->text().trimmed().isEmpty() || !general_->clientCode().isNull();
}

bool PosWindow::noClientsYet() {
    // A filled client list answers at once; only an empty one is read again from the database.
    if (general_->clientBox()->count() > 0) {
        return false;
    }
    try {
        // The list was read when the window opened: a client saved since then is offered now.
        const QList<store::PartyEntry> clients = store::PosRecord::activeClients(db_);
        general_->setClients(clients);
        return clients.isEmpty();
    } catch (const store::DatabaseError& error) {
        reportError(error.message());
        // A database error counts as "clients exist", so callers fall back to the plain message or
        // make no offer.
        return false;
    }
}

// Returns true whenever a firm is set and no client exists, whether or not the user opens the
// client window.
bool PosWindow::offerFirstClient() {
    if (!general_->hasFirm() || !noClientsYet()) {
        return false;
    }
    if (util::Seams::prompts().question(posui::title(), kNoClientYet)) {
        registries::RegistryWindow::showInFrame<registries::ClientWindow>();
    }
    return true;
}

bool PosWindow::saveNew() {
    // For a stored POS, saveNew refuses before any check or prompt.
    if (state_ != State::New || !checkParties()) {
        return false;
    }
    if (workCode_.isEmpty()) {
        // With no refusal text recorded, the missing work code is blamed on the firm's missing
        // prefix.
        prompt(&util::Prompts::warning, numberingRefusal_.isEmpty() ? kMissingPrefix : numberingRefusal_);
        return false;
    }
    try {
        posId_ = store::PosRecord::create(db_, workCode_, collect());
    } catch (const store::DatabaseError& error) {
        reportError(error.message());
        return false;
    }
    util::ProgramState::instance().currentPosId = posId_;
    // Once the POS is created it switches to the stored state, which unlocks the tools, frames and
    // other tabs. The site record and every tab are then loaded for the new id.
    setState(State::Existing);
    try {
        site_->showData(store::PosSiteRecord::load(db_, posId_));
    } catch (const store::DatabaseError& error) {
        reportError(error.message());
    }
    loadLists();
    return true;
}

PosWindow::Save PosWindow::saveChanges() {
    // The parties are checked before the state, so an incomplete new POS reports Refused, and only
    // a complete one reports NothingToSave.
    if (!checkParties()) {
        return Save::Refused;
    }
    if (state_ != State::Existing) {
        return Save::NothingToSave;  // a POS never created has nothing to write
    }
    try {
        // A false result means the stored POS is gone; it is reported and counts as Failed.
        if (!store::PosRecord::save(db_, workCode_, collect(), site_->data())) {
            reportError(QStringLiteral("Attenzione! Il POS %1 non esiste più: le modifiche non sono state salvate.")
                            .arg(workCode_));
            return Save::Failed;
        }
    } catch (const store::DatabaseError& error) {
        reportError(error.message());
        return Save::Failed;
    }
    site_->markSaved();
    // The title is rebuilt because the description may have been edited since the last save.
    setWindowTitle(general_->descriptionField()->text() + QStringLiteral(" - ") + workCode_);
    return Save::Saved;
}

bool PosWindow::newRevision() {
    if (state_ != State::Existing) {
        return false;
    }
    // The general data are collected only to pass the R.S.P.P. to the revision dialog.
    store::PosGeneralData data;
    general_->collect(data);
    RevisionDialog dialog(db_, posId_, data.rspp, this);
    return dialog.exec() == QDialog::Accepted;
}

void PosWindow::reportError(const QString& message) {
    util::Seams::prompts().error(posui::title(), message);
}

void PosWindow::dispatch(const QString& key) {
    if (key == QStringLiteral("asalva")) {
        saveNew();
    } else if (key == QStringLiteral("asalvab")) {
        saveChanges();
    } else if (key == QStringLiteral("astampa") || key == QStringLiteral("bstampa") ||
               key == QStringLiteral("cstampa")) {
        // The print works on what is stored: the general data are saved first.
        if (saveChanges() == Save::Saved) {
            Q_EMIT printRequested(key);
            print(key);
        }
    } else if (key == QStringLiteral("revisione")) {
        newRevision();
    } else if (key == QStringLiteral("posda")) {
        if (saveChanges() == Save::Saved) {
            openCopy(workCode_, windowTitle(), this);  // this window closes when the new one opens
        }
    }
}

void PosWindow::print(const QString& key) {
    const bool posAndCards = key == QStringLiteral("astampa");
    const QList<QAction*> tools = bands_->tools(key);
    // The dialog title is the tool's text without its '&' mnemonic markers, or the window title
    // when no tool has the key.
    const QString title = tools.isEmpty() ? windowTitle() : tools.first()->text().remove(QLatin1Char('&'));
    if (!output::PrintChoiceDialog::ask(title, posAndCards, this)) {
        return;
    }
    // withCards is true only for "astampa". "cstampa" prints only the cards; "astampa" and
    // "bstampa" print the POS.
    output::PrintSettings::instance().withCards = posAndCards;
    output::PosPrintRequest request;
    request.source.idpos = posId_;
    request.source.workCode = workCode_;
    request.source.firm = general_->firmName();
    request.source.vibrations = vibration_->switchBox()->isChecked();
    request.source.caption = windowTitle();
    request.fromPosWindow = true;
    request.stem = output::PosPrinting::stemOf(windowTitle());
    request.parent = this;
    if (key == QStringLiteral("cstampa")) {
        output::PosPrinting::printCards(request);
    } else {
        output::PosPrinting::printPos(request);
    }
}

// Tabs --------------------------------------------------------------------------------------------

void PosWindow::tabChanged(int tab) {
    // The stored tab and the help text follow every change, even one that is refused below.
    util::ProgramState::instance().posTab = tab;
    util::hostHelp::setText(helpStem(tab));
    // Tab 0 is always allowed, and changes made while loading are skipped, because load selects
    // tab 0 itself.
    if (tab == 0 || loading_) {
        return;
    }
    bool exists = false;
    try {
        // The work is checked again on each change, so a work removed elsewhere sends the user
        // back to the general data.
        exists = state_ == State::Existing && store::PosRecord::workExists(db_, workCode_);
    } catch (const store::DatabaseError& error) {
        reportError(error.message());
    }
    if (!exists) {
        // Going back to tab 0 runs tabChanged again, which returns early for tab 0; the refusal is
        // then shown once.
        tabs_->setCurrentIndex(0);
        prompt(&util::Prompts::information, kTabRefusal);
        general_->setFramesVisible(false);
        return;
    }
    general_->setFramesVisible(true);
    loadTab(tab);
}

void PosWindow::loadTab(int tab) {
    // An out-of-range index or an empty slot loads nothing, so a stray index cannot reach
    // tabLoaders_.
    if (tab < 0 || tab >= static_cast<int>(tabLoaders_.size()) || !tabLoaders_[tab]) {
        return;
    }
    try {
        tabLoaders_[tab](posId_);
    } catch (const store::DatabaseError& error) {
        reportError(error.message());
    }
}

// Focus and closing -------------------------------------------------------------------------------

void PosWindow::closeEvent(QCloseEvent* event) {
    // A window already closed accepts again without saving or asking a second time.
    if (closed_) {
        event->accept();
        return;
    }
    // What the user typed is not thrown away without asking.
    if (state_ == State::Existing) {
        // A stored POS is saved on close. Only a refused or failed save asks the user whether to
        // lose the changes.
        const Save saved = saveChanges();
        if ((saved == Save::Refused || saved == Save::Failed) &&
            !util::Seams::prompts().question(posui::title(), kCloseUnsaved, util::Prompts::Icon::Warning)) {
            event->ignore();
            return;
        }
    } else if (state_ == State::New && hasTypedData() &&
               !util::Seams::prompts().question(posui::title(), kCloseNotCreated, util::Prompts::Icon::Warning)) {
        event->ignore();
        return;
    }
    closed_ = true;
    // Only the window recorded as open clears the shared flag and the pointer, so a newer window
    // keeps its entry.
    if (openWindow() == this) {
        util::ProgramState::instance().posWindowOpen = false;
        openWindow() = nullptr;
    }
    util::hostHelp::giveBackSideBar();
    event->accept();
}

}  // namespace pos
