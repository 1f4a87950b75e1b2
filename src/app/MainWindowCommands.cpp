// The main window's commands: what each tool key of its menus, tool bar, side menu, pop-ups and
// guide does.
#include "app/MainWindow.h"

#include <QMdiArea>

#include "app/GettingStartedPane.h"
#include "app/OfficeCommands.h"
#include "app/SideBar.h"
#include "app/UserGuide.h"
#include "pos/PosWindow.h"
#include "registries/ClientPrint.h"
#include "registries/ClientWindow.h"
#include "registries/DeadlineWindow.h"
#include "registries/EquipmentWindow.h"
#include "registries/FirmWindow.h"
#include "registries/JobRoleDialog.h"
#include "registries/RegistryLists.h"
#include "registries/SubcontractorWindow.h"
#include "registries/SubstanceWindow.h"
#include "registries/WorkerWindow.h"
#include "util/ProgramName.h"
#include "util/ProgramState.h"
#include "util/widgets/BandSet.h"

namespace app {

namespace {

using registries::RegistryWindow;

// The price lists and the estimate: not shown until they have their windows.
void notYetAvailable(MainWindow& /*window*/) {}

}  // namespace

const QHash<QString, MainWindow::Command>& MainWindow::commands() {
    static const QHash<QString, Command> table = [] {
        const QString barKey = QStringLiteral("menupulsanti");
        QHash<QString, Command> byKey{
            // File
            {kExitKey, [](MainWindow& w) { w.close(); }},

            // Registries, their lists and their prints
            {QStringLiteral("azienda"), [](MainWindow&) { RegistryWindow::showInFrame<registries::FirmWindow>(); }},
            {QStringLiteral("apriana"),
             [](MainWindow& w) {
                 util::ProgramState::instance().companyToOpen = w.selectedNodeText();
                 RegistryWindow::showInFrame<registries::FirmWindow>();
             }},
            {QStringLiteral("eazienda"), [](MainWindow&) { registries::RegistryLists::showCompanies(); }},
            {QStringLiteral("aselezione"), [](MainWindow&) { registries::RegistryLists::showCompanies(); }},
            {QStringLiteral("clienti"), [](MainWindow&) { RegistryWindow::showInFrame<registries::ClientWindow>(); }},
            {QStringLiteral("eclienti"), [](MainWindow&) { registries::RegistryLists::showClients(); }},
            {QStringLiteral("cselezione"), [](MainWindow&) { registries::RegistryLists::showClients(); }},
            {QStringLiteral("ctutto"), [](MainWindow& w) { registries::ClientPrint::printAll(&w); }},
            {QStringLiteral("fornitori"),
             [](MainWindow&) { RegistryWindow::showInFrame<registries::SubcontractorWindow>(); }},
            {QStringLiteral("elencof"), [](MainWindow&) { registries::RegistryLists::showSubcontractors(); }},
            {QStringLiteral("dipendenti"),
             [](MainWindow&) { RegistryWindow::showInFrame<registries::WorkerWindow>(true); }},
            {QStringLiteral("eldipendenti"), [](MainWindow&) { registries::RegistryLists::showWorkers(); }},
            {QStringLiteral("attrezzature"), [](MainWindow&) { registries::EquipmentWindow::showInFrame(); }},
            {QStringLiteral("sostanze"), [](MainWindow&) { registries::SubstanceWindow::showInFrame(); }},
            {QStringLiteral("mansione"), [](MainWindow& w) { registries::JobRoleDialog::run(&w); }},
            {QStringLiteral("scadenzario"), [](MainWindow&) { registries::DeadlineWindow::showInFrame(); }},

            // The POS of the work chosen in the works tree
            {QStringLiteral("pos"),
             [](MainWindow& w) {
                 pos::PosWindow::openNew({w.selectedNodeText(), false});
             }},
            {QStringLiteral("nuovoPos"),
             [](MainWindow& w) {
                 pos::PosWindow::openNew({w.selectedNodeText(), true});
             }},
            {QStringLiteral("apriPos"), [](MainWindow& w) { w.openSelectedPos(); }},
            {QStringLiteral("posda"),
             [](MainWindow& w) { pos::PosWindow::openCopy(w.selectedNodeText().left(8), w.selectedNodeText(), &w); }},
            {QStringLiteral("elimina"), [](MainWindow& w) { w.deleteSelectedPos(); }},
            {QStringLiteral("stampal"), [](MainWindow& w) { w.printSelectedPos(QStringLiteral("stampal")); }},
            {QStringLiteral("stampal2"), [](MainWindow& w) { w.printSelectedPos(QStringLiteral("stampal2")); }},
            {QStringLiteral("stampal3"), [](MainWindow& w) { w.printSelectedPos(QStringLiteral("stampal3")); }},

            // View: bands, side bar and windows
            {QStringLiteral("barraalto"),
             [barKey](MainWindow& w) { w.bands_->setBandVisible(barKey, !w.bands_->isBandVisible(barKey)); }},
            {QStringLiteral("barralato"), [](MainWindow& w) { w.sideBar_->setVisible(w.sideBar_->isHidden()); }},
            {QStringLiteral("trasparenza"), [](MainWindow& w) { w.toggleTransparency(); }},
            {QStringLiteral("albero"), [](MainWindow& w) { w.showWorksTreeForKeyboard(); }},
            {QStringLiteral("refresh"), [](MainWindow& w) { w.refreshSideBar(); }},
            {QStringLiteral("aiutofinestra"), [](MainWindow& w) { w.showHelpOfOpenWindows(); }},
            {QStringLiteral("orizzontale"), [](MainWindow& w) { w.tileChildren(Qt::Horizontal); }},
            {QStringLiteral("verticale"), [](MainWindow& w) { w.tileChildren(Qt::Vertical); }},
            {QStringLiteral("sovrapponi"), [](MainWindow& w) { w.mdi_->cascadeSubWindows(); }},

            // The guide "Per iniziare"
            {QStringLiteral("periniziare"), [](MainWindow& w) { w.showGettingStarted(); }},
            {GettingStartedPane::kDemoKey, [](MainWindow& w) { w.loadDemoData(); }},
            {GettingStartedPane::kTreeKey, [](MainWindow& w) { w.showWorksTree(); }},

            // Help and support
            {QStringLiteral("about"), [](MainWindow& w) { w.showAbout(); }},
            {QStringLiteral("guida"), [](MainWindow&) { UserGuide::open(); }},
            {QStringLiteral("mail54"),
             [](MainWindow& w) {
                 w.openSupportMail(util::programTitle() + QStringLiteral(" - ASSISTENZA NORMATIVA: "),
                                   QStringLiteral("INSERIRE QUI LE DOMANDE RELATIVE ALLA NORMATIVA"));
             }},
            {QStringLiteral("mailqmt"),
             [](MainWindow& w) {
                 w.openSupportMail(util::programTitle() + QStringLiteral(" - ASSISTENZA SOFTWARE: "),
                                   QStringLiteral("INSERIRE QUI LE DOMANDE RELATIVE AL FUNZIONAMENTO DI ") +
                                       util::programTitle().toUpper());
             }},
            {QStringLiteral("schede"),
             [](MainWindow& w) {
                 w.openSupportMail(util::programTitle() + QStringLiteral(" - RICHIESTA SCHEDE: "),
                                   QStringLiteral("INSERIRE QUI LE SCHEDE CHE SI VORREBBE AVERE"));
             }},
            {QStringLiteral("web"), [](MainWindow& w) { w.openWebSite(); }},
            {QStringLiteral("mail"), [](MainWindow& w) { w.openWebSite(); }},

            {QStringLiteral("listini"), notYetAvailable},
            {QStringLiteral("listino"), notYetAvailable},
            {QStringLiteral("nuovo"), notYetAvailable},
        };
        // Settings, backup and restore, and the imports of the registries.
        for (const QString& key : OfficeCommands::keys()) {
            byKey.insert(key, [key](MainWindow& w) { w.office_->run(key); });
        }
        return byKey;
    }();
    return table;
}

bool MainWindow::hasCommand(const QString& key) {
    return commands().contains(key);
}

}  // namespace app
