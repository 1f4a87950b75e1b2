/*
 * Builds and runs the program's MDI frame: tool bands, side bar, status bar and two hidden widgets
 * that hold state. At construction it either waits behind a getting-started guide while no firm is
 * saved (layoutOnly_), or finishes the load by restoring the layout and showing the disclaimer,
 * the progress band, the works tree and the startup fix-ups. Band tools and guide commands all
 * reach dispatch, which looks the key up in commands() and then refreshes the check marks. The
 * side bar hosts one pane at a time: the placeholder, the guide, help or the works tree. Database
 * errors are caught at each call and shown as error prompts.
 */
#include "app/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include "app/AboutWindow.h"
#include "app/DeadlineCount.h"
#include "app/DisclaimerWindow.h"
#include "app/FrameBackground.h"
#include "app/GettingStartedPane.h"
#include "app/HelpTextChooser.h"
#include "app/HelpWindow.h"
#include "app/MainStatusBar.h"
#include "app/MainWindowBands.h"
#include "app/OfficeCommands.h"
#include "app/OsVersionCode.h"
#include "app/PlaceholderWindow.h"
#include "app/ProgressWindow.h"
#include "app/SideBar.h"
#include "app/WorksTreeWindow.h"
#include "output/widgets/PosPrinting.h"
#include "output/widgets/PrintChoiceDialog.h"
#include "pos/PosWindow.h"
#include "registries/DeadlineWindow.h"
#include "store/ArchiveContents.h"
#include "store/DataStore.h"
#include "store/DemoData.h"
#include "store/PosDeletion.h"
#include "store/StartupFixups.h"
#include "util/AppPaths.h"
#include "util/ProgramName.h"
#include "util/ProgramState.h"
#include "util/RecordFile.h"
#include "util/Seams.h"
#include "util/UserSettings.h"
#include "util/widgets/BandSet.h"
#include "util/widgets/ToolIcons.h"
#include "util/widgets/ToolShortcuts.h"

namespace app {

namespace {

QString settingPath(const QString& name) {
    return util::AppPaths::settingFile(name);
}

}  // namespace

// The captions are built once from programTitle; openSelectedPos compares the window title with
// kLoadingPosCaption to tell whether the POS editor has taken the caption over.
const QString MainWindow::kCaption = util::programTitle();
const QString MainWindow::kExitKey = QStringLiteral("esci");
const QString MainWindow::kLoadingPosCaption = util::programTitle() + QStringLiteral("  - Caricamento in corso...");
const QString MainWindow::kLoadingEstimateCaption = util::programTitle() + QStringLiteral(" - Caricamento in corso...");

MainWindow::MainWindow(bool helpTextsUpdated, QWidget* parent)
    : QMainWindow(parent),
      mdi_(new QMdiArea(this)),
      bands_(nullptr),
      sideBar_(new SideBar(this)),
      status_(new MainStatusBar(this)),
      codiceL_(new QLineEdit(this)),
      trasparenza_(new QCheckBox(this)),
      placeholder_(new PlaceholderWindow()),
      progressBand_(nullptr),
      progress_(nullptr),
      office_(new OfficeCommands(this)) {
    setObjectName(QStringLiteral("MDIForm1"));
    setWindowTitle(kCaption);
    // An accepted close deletes the frame, which runs the destructor that clears the global
    // progress window.
    setAttribute(Qt::WA_DeleteOnClose);

    mdi_->setObjectName(QStringLiteral("mdiArea"));
    setWindowIcon(util::ToolIcons::programIcon());
    new FrameBackground(mdi_);
    // This filter is what lets eventFilter catch right-clicks on the empty MDI background.
    mdi_->viewport()->installEventFilter(this);
    setCentralWidget(mdi_);
    // The guide marks the steps a window has just completed when the user comes back from it.
    connect(mdi_, &QMdiArea::subWindowActivated, this, [this] {
        // Progress is read again only while the guide is the pane the side bar shows.
        if (guide_ && sideBar_->hosted() == guide_) {
            refreshGuideProgress();
        }
    });
    codiceL_->setObjectName(QStringLiteral("codiceL"));
    // codiceL_ keeps the code of the last work opened; trasparenza_ mirrors the transparency
    // setting. Neither is ever shown.
    codiceL_->hide();
    trasparenza_->setObjectName(QStringLiteral("trasparenza"));
    trasparenza_->hide();

    bands_ = new util::BandSet(this, mainWindowBands());
    connect(bands_, &util::BandSet::toolClicked, this, &MainWindow::dispatch);
    // The price lists and the estimate have no window yet: their commands are not shown.
    for (const char* key : {"listini", "listino", "nuovo"}) {
        bands_->setToolVisible(QLatin1String(key), false);
    }
    bands_->popupMenu(QStringLiteral("setup"))->menuAction()->setVisible(false);
    addDockWidget(Qt::LeftDockWidgetArea, sideBar_);
    // Starting width of 260 pixels; showWorksTree may widen it later but never narrows it.
    resizeDocks({sideBar_}, {260}, Qt::Horizontal);
    connect(sideBar_->refreshTool(), &QAction::triggered, this, [this] { dispatch(QStringLiteral("refresh")); });
    sideBar_->addTool(bands_->tool(QStringLiteral("subbande"), QStringLiteral("albero")));
    setUpShortcuts();
    fitToolBar();
    setStatusBar(status_);
    connect(status_, &MainStatusBar::deadlinesChosen, this, [] { registries::DeadlineWindow::showInFrame(); });
    // The placeholder fills the side bar until load decides between guide and tree.
    sideBar_->host(placeholder_);

    load(helpTextsUpdated);
}

MainWindow::~MainWindow() {
    // Cleared only if the active progress window is still this frame's, so a different one set
    // later stays active.
    if (ProgressWindow::active() == progress_) {
        ProgressWindow::setActive(nullptr);
    }
}

void MainWindow::load(bool helpTextsUpdated) {
    store::Database& db = store::DataStore::work();
    // When the help texts were updated the firm check is skipped and the full load runs.
    if (!helpTextsUpdated && !store::DemoData::hasFirm(db)) {
        // No firm yet: the designed layout only, without tree, disclaimer or fix-ups; the side
        // bar shows the way to begin, and the load goes on once the first firm is saved.
        layoutOnly_ = true;
        showGuideOrGoOn();
        return;
    }
    finishLoad();
}

GettingStartedPane* MainWindow::gettingStarted() const {
    return guide_.data();
}

void MainWindow::showGuideOrGoOn() {
    bool firm = false;
    // A database error leaves firm false, so the guide stays on screen.
    try {
        firm = store::DemoData::hasFirm(store::DataStore::work());
    } catch (const store::DatabaseError& e) {
        util::Seams::prompts().error(kCaption, e.message());
    }
    if (firm) {
        layoutOnly_ = false;
        if (guide_) {
            // The guide is released before finishLoad so that the works tree can take the side
            // bar.
            sideBar_->release(guide_);
        }
        finishLoad();
        return;
    }
    showGettingStarted();
}

void MainWindow::showGettingStarted() {
    // The guide is created once and connected once, then reused on later calls.
    if (!guide_) {
        guide_ = new GettingStartedPane();
        connect(guide_, &GettingStartedPane::commandChosen, this, &MainWindow::dispatch);
    }
    refreshGuideProgress();
    sideBar_->host(guide_);
}

void MainWindow::refreshGuideProgress() {
    if (!guide_) {
        return;
    }
    try {
        guide_->showProgress(store::ArchiveContents::read(store::DataStore::work()));
    } catch (const store::DatabaseError& e) {
        util::Seams::prompts().error(kCaption, e.message());
    }
}

void MainWindow::loadDemoData() {
    try {
        // loaded() false means the demo data were refused; the user sees DemoData's refusal text
        // and nothing changes.
        if (!store::DemoData::load(store::DataStore::work(), QDate::currentDate()).loaded()) {
            util::Seams::prompts().warning(kCaption, store::DemoData::kRefusal);
            return;
        }
    } catch (const store::DatabaseError& e) {
        util::Seams::prompts().error(kCaption, e.message());
        return;
    }
    // In guide mode the firm check now finds the demo firm and completes the load; otherwise the
    // tree is rebuilt to show the new works.
    if (layoutOnly_) {
        showGuideOrGoOn();
    } else {
        showWorksTree();
    }
}

void MainWindow::finishLoad() {
    bands_->setBandVisible(QStringLiteral("barralat"), false);
    if (QFileInfo::exists(settingPath(QStringLiteral("layout")))) {
        bands_->restoreLayout(settingPath(QStringLiteral("layout")));
    }
    // The transparency command is offered only where the splash can fade, so that it always has
    // an effect; there it stays offered with the setting at "0", to turn the fade back on.
    const bool fade = OsVersionCode::fadeAvailable();
    bands_->setToolVisible(QStringLiteral("trasparenza"), fade);
    if (fade) {
        const auto setting = util::RecordFile::readSetting(settingPath(QStringLiteral("trasparenza")));
        // Only a trimmed "1" checks it: " 1\n" checks it, while a missing file, "0" or any other
        // text leaves it unchecked.
        trasparenza_->setChecked(setting.text.trimmed().toInt() == 1);
        bands_->setChecked(QStringLiteral("trasparenza"), trasparenza_->isChecked());
    }
    if (!DisclaimerWindow::isAccepted()) {
        QMdiSubWindow* sub = addChild(new DisclaimerWindow());
        // The disclaimer is shown frameless, and it must be shown again after the flags change.
        sub->setWindowFlags(Qt::FramelessWindowHint);
        sub->adjustSize();
        sub->show();  // new window flags hide a widget
    }
    setUpProgressBand();
    showWorksTree();
    runDataFixups();
    refreshCheckMarks();
    // Once the window is painted: the deadlines that need attention, in the status bar.
    countDeadlines();
}

void MainWindow::countDeadlines() {
    // The counter is parented to the frame, and its result goes straight to the status bar; the
    // window of days ahead comes from the user settings.
    auto* count = new DeadlineCount(this);
    connect(count, &DeadlineCount::counted, status_, &MainStatusBar::setDeadlineCount);
    count->startAfterFirstPaint(util::UserSettings::load().deadlineDays);
}

void MainWindow::runDataFixups() {
    try {
        store::StartupFixups::run(store::DataStore::work());
    } catch (const store::DatabaseError& e) {
        util::Seams::prompts().error(kCaption, e.message());
    }
}

WorksTreeWindow* MainWindow::worksTree() const {
    return tree_.data();
}

QString MainWindow::selectedNodeText() const {
    // With no tree the text is empty, and callers taking its first 8 characters get an empty code.
    return tree_ ? tree_->selectedText() : QString();
}

QMdiSubWindow* MainWindow::addChild(QWidget* window) {
    // The tools a window made besides its bands (row menus, card menus) get their icons too.
    util::ToolIcons::decorate(window);
    // Closing the sub-window deletes it along with the window it holds.
    QMdiSubWindow* sub = mdi_->addSubWindow(window);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    return sub;
}

void MainWindow::hostPlaceholder() {
    sideBar_->host(placeholder_);
}

void MainWindow::setUpProgressBand() {
    // The floating band "barra" hosts the progress window; it comes to the middle of the screen
    // while a window loads and goes away when it has finished.
    progressBand_ = new QWidget(this, Qt::Tool | Qt::WindowStaysOnTopHint);
    progressBand_->setObjectName(QStringLiteral("barra"));
    progressBand_->setWindowTitle(QStringLiteral("Caricamento in corso. Siete Pregati di Attendere."));
    auto* layout = new QVBoxLayout(progressBand_);
    layout->setContentsMargins(2, 2, 2, 2);
    progress_ = new ProgressWindow(progressBand_);
    progress_->setObjectName(QStringLiteral("attendere"));
    layout->addWidget(progress_);
    // Progress starts at 1 and the window is registered as the global active progress window; the
    // destructor undoes the registration.
    progress_->setValue(1);
    ProgressWindow::setActive(progress_);
    connect(progress_, &ProgressWindow::started, this, [this] {
        const QScreen* screen = QGuiApplication::primaryScreen();
        if (screen) {
            // With no primary screen the band shows wherever it last was.
            progressBand_->move(ProgressWindow::bandPosition(screen->geometry(), progress_->width()));
        }
        progressBand_->show();
    });
    // The band is only hidden, so the same one serves the next load.
    connect(progress_, &ProgressWindow::finished, progressBand_, &QWidget::hide);
}

HelpWindow* MainWindow::helpWindow() const {
    return help_.data();
}

void MainWindow::showHelp(const QString& stem) {
    hostPlaceholder();
    // Each call releases the previous help pane and makes a fresh one, after the placeholder has
    // taken the side bar.
    if (help_) {
        sideBar_->release(help_);
    }
    help_ = new HelpWindow();
    sideBar_->host(help_);
    sideBar_->refreshTool()->setVisible(true);
    help_->loadHelp(stem);
}

void MainWindow::setHelpText(const QString& stem) {
    if (help_) {
        help_->loadHelp(stem);
    }
}

bool MainWindow::showsHelp(const QString& stem) const {
    // True only while the help pane is the one hosted and shows exactly this stem.
    return help_ && sideBar_->hosted() == help_ && help_->currentStem() == stem;
}

void MainWindow::giveBackSideBar() {
    // In guide mode, giving the side bar back either shows the guide again or completes the load
    // if a firm has been saved meanwhile.
    if (layoutOnly_) {
        showGuideOrGoOn();
        sideBar_->refreshTool()->setVisible(true);
        return;
    }
    showWorksTree();
    sideBar_->refreshTool()->setVisible(true);
}

void MainWindow::showWorksTree() {
    hostPlaceholder();
    if (tree_) {
        sideBar_->release(tree_);
    }
    // A new tree on every call, so its signals are connected anew each time.
    tree_ = new WorksTreeWindow();
    connect(tree_, &WorksTreeWindow::openWorkRequested, this, &MainWindow::openSelectedPos);
    connect(tree_, &WorksTreeWindow::workMenuRequested, this, [this](const QPoint& at) {
        // Captions are set before each popup because the same menus serve every work and company.
        bands_->setCaption(QStringLiteral("lavoridx"), QStringLiteral("apri"), QStringLiteral("Apri"));
        bands_->popUp(QStringLiteral("lavoridx"), at);
    });
    connect(tree_, &WorksTreeWindow::companyMenuRequested, this, [this](const QString& company, const QPoint& at) {
        bands_->setCaption(QStringLiteral("ana"), QStringLiteral("apriana"),
                           QStringLiteral("Apri Anagrafica di ") + company);
        bands_->setCaption(QStringLiteral("ana"), QStringLiteral("nuovolav"),
                           QStringLiteral("Nuovo POS per ") + company);
        bands_->popUp(QStringLiteral("ana"), at);
    });
    try {
        // A rebuild error is reported, and the tree is still hosted with whatever it holds.
        tree_->rebuild();
    } catch (const store::DatabaseError& e) {
        util::Seams::prompts().error(kCaption, e.message());
    }
    sideBar_->host(tree_);
    // The side bar widens to show the works' names whole, up to a quarter of the screen (the
    // windows keep their room; a name cut shows whole in its tooltip); never narrower than the
    // user left it.
    const int wanted = qMin(tree_->preferredWidth(), screen()->availableGeometry().width() / 4);
    if (wanted > sideBar_->width()) {
        resizeDocks({sideBar_}, {wanted}, Qt::Horizontal);
    }
}

void MainWindow::fitToolBar() {
    // Long captions go on two lines, so that the whole bar fits a 1366-pixel screen and no tool
    // hides behind its extension arrow.
    for (QAction* tool : bands_->toolBar(QStringLiteral("menupulsanti"))->actions()) {
        // Mnemonic ampersands are dropped and runs of spaces collapsed, so that the length and the
        // split see the visible words.
        const QString text = tool->text().remove(u'&').simplified();
        // Captions of 12 characters or fewer stay on one line.
        if (text.size() <= 12) {
            continue;
        }
        qsizetype split = -1;
        for (qsizetype i = 0; i < text.size(); ++i) {
            // Picks the space nearest the middle, and a tie keeps the earlier one: "Stampa Lista
            // Lavori" has 19 characters, middle 9, spaces at 6 and 12, both 3 away, so it splits
            // at 6 into "Stampa" over "Lista Lavori".
            if (text.at(i) == u' ' && (split < 0 || qAbs(i - text.size() / 2) < qAbs(split - text.size() / 2))) {
                split = i;
            }
        }
        // A caption with no space stays on one line.
        if (split > 0) {
            // Only the icon text changes; the action's text, used in menus, keeps one line.
            tool->setIconText(text.left(split) + u'\n' + text.mid(split + 1));
        }
    }
}

void MainWindow::setUpShortcuts() {
    util::ToolShortcuts* keys = util::ToolShortcuts::of(this);
    keys->assign(bands_, QStringLiteral("aiutofinestra"), QKeySequence(Qt::Key_F1));
    keys->assign(bands_, QStringLiteral("refresh"), QKeySequence(Qt::Key_F5));
    keys->assign(bands_, QStringLiteral("albero"), QKeySequence(Qt::Key_F6));
}

void MainWindow::showWorksTreeForKeyboard() {
    // The side bar is shown even if the user had hidden it.
    sideBar_->show();  // also when the user had hidden it
    if (layoutOnly_) {
        showGuideOrGoOn();
        return;
    }
    showWorksTree();
    // Focus goes to the rebuilt tree, and the first top-level item becomes current if none is.
    tree_->tree()->setFocus(Qt::ShortcutFocusReason);
    if (!tree_->tree()->currentItem() && tree_->tree()->topLevelItemCount() > 0) {
        tree_->tree()->setCurrentItem(tree_->tree()->topLevelItem(0));
    }
}

void MainWindow::refreshCheckMarks() {
    // The check marks follow the actual visibility of the tool band and the side bar, which the
    // user can change outside these commands.
    bands_->setChecked(QStringLiteral("barraalto"), bands_->isBandVisible(QStringLiteral("menupulsanti")));
    bands_->setChecked(QStringLiteral("barralato"), !sideBar_->isHidden());
}

void MainWindow::dispatch(const QString& key) {
    // An unknown key only logs a warning.
    const auto command = commands().constFind(key);
    if (command == commands().cend()) {
        qWarning("MainWindow: no command has the key \"%s\"", qUtf8Printable(key));
        return;
    }
    (*command)(*this);
    // Once the frame closes for the exit nothing of it is touched.
    if (key != kExitKey) {
        refreshCheckMarks();
    }
}

void MainWindow::openSelectedPos() {
    setWindowTitle(kLoadingPosCaption);
    // The first 8 characters of the selected node are taken as the work code, here and in delete
    // and print.
    codiceL_->setText(selectedNodeText().left(8));
    // The POS editor closes the open one, opens the work and takes the caption over once loaded.
    pos::PosWindow::openWork(selectedNodeText());
    // The plain caption comes back only if the editor left the loading caption in place.
    if (windowTitle() == kLoadingPosCaption) {
        setWindowTitle(kCaption);
    }
}

void MainWindow::toggleTransparency() {
    // The new state is the band's check inverted; it is mirrored in the hidden checkbox and stored
    // as "1" or "0". A failed write warns but keeps the toggled state.
    const bool checked = !bands_->isChecked(QStringLiteral("trasparenza"));
    bands_->setChecked(QStringLiteral("trasparenza"), checked);
    trasparenza_->setChecked(checked);
    QString error;
    if (!util::RecordFile::writeSetting(settingPath(QStringLiteral("trasparenza")),
                                        checked ? QStringLiteral("1") : QStringLiteral("0"), &error)) {
        util::Seams::prompts().warning(kCaption, error);
    }
}

void MainWindow::tileChildren(Qt::Orientation orientation) {
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* window : mdi_->subWindowList()) {
        // Minimized and hidden windows keep their place and get no share of the area.
        if (!window->isMinimized() && window->isVisible()) {
            windows << window;
        }
    }
    if (windows.isEmpty()) {
        return;
    }
    const QRect area = mdi_->viewport()->rect();
    const int count = static_cast<int>(windows.size());
    for (int i = 0; i < count; ++i) {
        // Restoring a maximized or minimized window first lets the geometry set next take effect.
        windows[i]->showNormal();
        if (orientation == Qt::Horizontal) {
            // One above the other, each the full width.
            const int height = area.height() / count;
            windows[i]->setGeometry(0, i * height, area.width(), height);
        } else {
            const int width = area.width() / count;
            windows[i]->setGeometry(i * width, 0, width, area.height());
        }
    }
}

void MainWindow::openSupportMail(const QString& subject, const QString& body) {
    const QString address = util::UserSettings::load().supportMail;
    if (address.isEmpty()) {
        util::Seams::prompts().information(
            kCaption,
            QStringLiteral("Nessun indirizzo di posta dell'assistenza è impostato: indicarlo in Impostazioni."));
        return;
    }
    // '@' stays literal in the address, while subject and body are fully percent-encoded (a space
    // becomes %20); fromEncoded then takes the text as already encoded.
    const QByteArray url = "mailto:" + QUrl::toPercentEncoding(address, "@") +
                           "?subject=" + QUrl::toPercentEncoding(subject) + "&body=" + QUrl::toPercentEncoding(body);
    util::Seams::desktop().openUrl(QUrl::fromEncoded(url));
}

void MainWindow::openWebSite() {
    const QString address = util::UserSettings::load().webSite;
    if (address.isEmpty()) {
        util::Seams::prompts().information(kCaption,
                                           QStringLiteral("Nessun sito web è impostato: indicarlo in Impostazioni."));
        return;
    }
    // The web address is used exactly as it was entered in the settings.
    util::Seams::desktop().openUrl(QUrl(address));
}

void MainWindow::deleteSelectedPos() {
    if (!util::Seams::prompts().question(
            kCaption,
            QStringLiteral("Eliminando il Pos verranno eliminati anche tutti i dati inseriti!\r\nContinuare?"))) {
        return;
    }
    const QString code = selectedNodeText().left(8);
    // The POS editor showing this work is closed first, by its own closing rules; when it stays
    // open (its save refused and the user keeping it), so does the POS.
    const pos::PosWindow* editor = pos::PosWindow::current();
    // The editor is closed only if it holds this work, compared case-insensitively; if it refuses
    // to close, the deletion is abandoned.
    if (editor && editor->workCode().compare(code, Qt::CaseInsensitive) == 0 && !pos::PosWindow::closeCurrent()) {
        return;
    }
    try {
        // PosDeletion's return value becomes the current POS id. The tree is rebuilt afterwards
        // even when the deletion failed.
        util::ProgramState::instance().currentPosId = store::PosDeletion::run(store::DataStore::work(), code);
    } catch (const store::DatabaseError& e) {
        util::Seams::prompts().error(kCaption, e.message());
    }
    showWorksTree();
}

void MainWindow::printSelectedPos(const QString& key) {
    const QString node = selectedNodeText();
    std::optional<output::PosPrintSource> source;
    try {
        source = output::PosPrintAssembly::forWork(store::DataStore::work(), node.left(8));
    } catch (const store::DatabaseError& e) {
        util::Seams::prompts().error(kCaption, e.message());
        return;
    }
    // An empty result means the work has no POS to print.
    if (!source) {
        util::Seams::prompts().warning(
            kCaption, QStringLiteral("Attenzione! Il lavoro %1 non ha un POS da stampare.").arg(node.left(8)));
        return;
    }
    const QList<QAction*> tools = bands_->tools(key);
    // The dialog title is the first tool's caption for this key without ampersands, or the program
    // caption if the key has no tool.
    const QString title = tools.isEmpty() ? kCaption : tools.first()->text().remove(QLatin1Char('&'));
    if (!output::PrintChoiceDialog::ask(title, key == QStringLiteral("stampal"), this)) {
        return;
    }
    util::ProgramState::instance().currentPosId = source->idpos;
    source->caption = windowTitle();
    output::PosPrintRequest request;
    request.source = *source;
    request.stem = output::PosPrinting::stemOf(node);
    request.parent = this;
    // "stampal" prints cards then the POS, "stampal2" the POS only, and any other key the cards
    // only.
    if (key == QStringLiteral("stampal")) {
        output::PosPrinting::printCardsThenPos(request);
    } else if (key == QStringLiteral("stampal2")) {
        output::PosPrinting::printPos(request);
    } else {
        output::PosPrinting::printCards(request);
    }
}

void MainWindow::refreshSideBar() {
    // In guide mode a refresh first checks for a firm, which may complete the load.
    if (layoutOnly_ && sideBar_->hosted() == guide_) {
        showGuideOrGoOn();
        return;
    }
    if (guide_ && sideBar_->hosted() == guide_) {
        refreshGuideProgress();
        return;
    }
    // A hosted tree is rebuilt from the database.
    if (tree_ && sideBar_->hosted() == tree_) {
        showWorksTree();
        return;
    }
    // Otherwise, with help or the placeholder shown, help is chosen for the windows now open.
    showHelpOfOpenWindows();
}

void MainWindow::showHelpOfOpenWindows() {
    const util::ProgramState& state = util::ProgramState::instance();
    OpenHelpWindows open;
    // A window's tab is passed only while that window is open; otherwise it keeps OpenHelpWindows'
    // default.
    if (state.workerWindowOpen) {
        open.workerTab = state.workerTab;
    }
    open.company = state.companyWindowOpen;
    if (state.clientWindowOpen) {
        open.clientTab = state.clientTab;
    }
    open.subcontractor = state.subcontractorWindowOpen;
    open.equipment = state.equipmentWindowOpen;
    open.substance = state.substanceWindowOpen;
    if (state.posWindowOpen) {
        open.posTab = state.posTab;
    }
    showHelp(HelpTextChooser::refreshStem(open));
}

void MainWindow::showAbout() {
    AboutWindow::showOnce(this);
}

void MainWindow::popUpWindowList(const QPoint& globalPosition) {
    QMenu* menu = bands_->popupMenu(QStringLiteral("window"));
    // The menu is rebuilt on every popup from the sub-windows open at that moment.
    menu->clear();
    for (QMdiSubWindow* window : mdi_->subWindowList()) {
        QAction* action = menu->addAction(window->windowTitle());
        action->setObjectName(QStringLiteral("finestre"));
        connect(action, &QAction::triggered, mdi_, [this, window] { mdi_->setActiveSubWindow(window); });
    }
    // With no sub-windows open no menu appears, though the click is still consumed.
    if (!menu->isEmpty()) {
        menu->popup(globalPosition);
    }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mdi_->viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            popUpWindowList(mouse->globalPosition().toPoint());
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Every child closes first; one that refuses (a question answered to stay) keeps the program.
    mdi_->closeAllSubWindows();
    // A child still listed means it refused to close, and ignoring the event keeps the program
    // running.
    if (!mdi_->subWindowList().isEmpty()) {
        event->ignore();
        return;
    }
    // The backup runs only once every child has closed. The layout is saved only after a full
    // load, so a session spent in guide mode does not overwrite it.
    office_->backupAtExit();
    if (!layoutOnly_) {
        bands_->saveLayout(settingPath(QStringLiteral("layout")));
    }
    event->accept();
}

}  // namespace app
