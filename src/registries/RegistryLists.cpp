/*
 * Builds the four registry list windows (firms, clients, subcontractors, workers) and shows them
 * in the current window host, or brings forward one already open. Each list is described by a
 * Setup: tool bands and their keys, columns sized in twips, a function that reads the rows, the
 * column whose value is handed over, and callbacks that open the matching registry window or
 * print. openRegistry writes the name or staff number into a ProgramState field first, and only
 * then raises or creates the registry window, which finds the record there. A setup function runs
 * only when no list with its object name is open.
 */
#include "registries/RegistryLists.h"

#include <QMdiSubWindow>

#include "registries/ClientPrint.h"
#include "registries/ClientWindow.h"
#include "registries/FirmPrint.h"
#include "registries/FirmWindow.h"
#include "registries/RegistryListWindow.h"
#include "registries/SubcontractorPrint.h"
#include "registries/SubcontractorWindow.h"
#include "registries/WorkerListPrint.h"
#include "registries/WorkerWindow.h"
#include "store/Clients.h"
#include "store/Database.h"
#include "store/Deadlines.h"
#include "store/Firms.h"
#include "store/Subcontractors.h"
#include "store/Workers.h"
#include "util/Seams.h"
#include "util/Twips.h"

namespace registries {

namespace {

using util::BandSet;
using Column = util::QueryGrid::Column;

const QString kOpen = QStringLiteral("Apri Selezione");
const QString kPrintSelection = QStringLiteral("Stampa Selezione");
const QString kNew = QStringLiteral("Nuova Anagrafica");
const QString kSearch = QStringLiteral("Ricerca");
const QString kExit = QStringLiteral("Esci");

util::ProgramState& programState() {
    return util::ProgramState::instance();
}

// Builds a grid column from its header, the field it shows and a width in twips, which
// util::twipsToPixels turns into pixels.
Column column(const QString& header, int twips, const QString& name) {
    return {header, name, util::twipsToPixels(twips)};
}

// The columns beyond the list's own: what else a clerk looks a record up by.
QList<Column> seatColumns() {
    // Added after the firm, client and subcontractor lists' own columns; the worker list shows its
    // own Comune column, read from a different field.
    return {column(QStringLiteral("Comune"), 2200, QStringLiteral("COD_COMUNE")),
            column(QStringLiteral("Partita IVA"), 1700, QStringLiteral("PART_IVA"))};
}

// The tool bar of a list: open, print, new, search, exit.
QList<BandSet::Band> listBand(const QString& band, const QString& prefix, const QList<BandSet::Tool>& prints,
                              const QList<BandSet::Band>& popups = {}) {
    // Tools run in this order: open, the list's print tools, new, search, exit. Every key but
    // search takes the list's prefix, so "elcl" gives "elclapri" and "elcluscita", while search is
    // always "elazcerca".
    QList<BandSet::Tool> tools{BandSet::Tool::command(prefix + QStringLiteral("apri"), kOpen)};
    tools += prints;
    tools += {BandSet::Tool::command(prefix + QStringLiteral("nuovaanagrafica"), kNew),
              BandSet::Tool::command(QStringLiteral("elazcerca"), kSearch),
              BandSet::Tool::command(prefix + QStringLiteral("uscita"), kExit)};
    QList<BandSet::Band> bands = popups;
    bands.append({band, band, BandSet::Kind::ToolBar, tools});
    return bands;
}

// The keys name the tools listBand builds, so both must get the same band text and prefix for the
// keys to find their tools.
RegistryListWindow::Keys listKeys(const QString& band, const QString& prefix) {
    return {band, prefix + QStringLiteral("apri"), prefix + QStringLiteral("nuovaanagrafica"),
            QStringLiteral("elazcerca"), prefix + QStringLiteral("uscita")};
}

// Opens the registry window of this kind on the record handed over, or on a new record.
template <typename Window>
void openRegistry(QString util::ProgramState::*toOpen, const QString& record, bool maximised = false) {
    // Without a current window host nothing happens, and the ProgramState field is left as it was.
    util::WindowHost* host = util::WindowHost::current();
    if (!host) {
        return;
    }
    // Stored before the window is raised or made, since the window reads it from this field. An
    // empty record also clears a name left by an earlier opening, so the window's idle reset looks
    // nothing up.
    programState().*toOpen = record;
    // An open window of this kind is brought forward and told either to start a new record or to
    // open the one just stored.
    if (Window* open = host->raiseOpen<Window>()) {
        if (record.isEmpty()) {
            open->startNewRecord();
        } else {
            open->openHandedOver();
        }
        return;
    }
    // A window just made gets no call for a named record; the name waits in ProgramState. Only an
    // empty record starts a new record here, and a null window gets no call.
    Window* window = RegistryWindow::showInFrame<Window>(maximised);
    if (window && record.isEmpty()) {
        window->startNewRecord();
    }
}

// Looks for an open list among the host's subwindows by object name and activates the first match.
// Only when none is found does setup() run and a new list get added, maximised or filling the
// frame. The name passed must equal the one the setup sets, or each call would open another list.
RegistryListWindow* showList(const QString& objectName, RegistryListWindow::Setup (*setup)(), bool maximised) {
    util::WindowHost* host = util::WindowHost::current();
    if (!host) {
        return nullptr;
    }
    for (QMdiSubWindow* child : host->childArea()->subWindowList()) {
        // Both the widget type and the object name must match, so a registry window with the same
        // object name is passed over.
        if (auto* open = qobject_cast<RegistryListWindow*>(child->widget()); open && open->objectName() == objectName) {
            host->childArea()->setActiveSubWindow(child);
            return open;
        }
    }
    auto* window = new RegistryListWindow(setup());
    if (maximised) {
        host->addMaximised(window);
    } else {
        host->addFilling(window);
    }
    return window;
}

// With no selected row, the print is asked for an empty name.
QString selectedName(const std::optional<store::DbRow>& row) {
    return row ? row->text(QStringLiteral("RAG_SOCIALE")) : QString();
}

// Firm list; of the four, only this one offers to create a record when an empty row is clicked.
RegistryListWindow::Setup companySetup() {
    const QString band = QStringLiteral("Elenco Aziende");
    RegistryListWindow::Setup setup;
    // Must match the name showCompanies looks for, so a second call raises this list instead of
    // opening another.
    setup.objectName = QStringLiteral("Form7");
    setup.caption = QStringLiteral("Elenco Aziende");
    setup.bands =
        listBand(band, QStringLiteral("elaz"), {BandSet::Tool::command(QStringLiteral("elazstampa"), kPrintSelection)});
    setup.keys = listKeys(band, QStringLiteral("elaz"));
    setup.columns = {column(QStringLiteral("Azienda"), 3500, QStringLiteral("RAG_SOCIALE")),
                     // The work-code prefix, two letters under no header.
                     column(QString(), 450, QStringLiteral("COD_LAVORI")),
                     column(QStringLiteral("Telefono"), 1350, QStringLiteral("N_TEL_1")),
                     column(QStringLiteral("Fax"), 1350, QStringLiteral("N_FAX_1")),
                     column(QStringLiteral("Email"), 2200, QStringLiteral("EMAIL_1")),
                     column(QStringLiteral("Sito Web"), 2600, QStringLiteral("SITO_WEB"))};
    setup.columns += seatColumns();
    setup.read = [](store::Database& db) { return store::Firms::list(db); };
    // The value of this column in the chosen row is what openRecord receives, here the company
    // name.
    setup.handOverColumn = QStringLiteral("RAG_SOCIALE");
    setup.openRecord = [](const QString& name) { openRegistry<FirmWindow>(&util::ProgramState::companyToOpen, name); };
    setup.newRecord = [] { openRegistry<FirmWindow>(&util::ProgramState::companyToOpen, {}); };
    // Declining the question leaves everything as it was; accepting opens the firm window on a new
    // record, as the new tool does.
    setup.emptyRowClicked = [] {
        if (util::Seams::prompts().question(QStringLiteral("Azienda Inesistente"),
                                            QStringLiteral("Inserire nuova Azienda?"),
                                            util::Prompts::Icon::Information)) {
            openRegistry<FirmWindow>(&util::ProgramState::companyToOpen, {});
        }
    };
    setup.prints.insert(QStringLiteral("elazstampa"), [](const std::optional<store::DbRow>& row, QWidget* parent) {
        FirmPrint::printNamed(selectedName(row), parent);
    });
    setup.printsOfSelection = {QStringLiteral("elazstampa")};
    // Points at the ProgramState flag that tells whether this list is open; RegistryWindow checks
    // a flag of this kind to ask an open list to reload after a save.
    setup.listOpen = &util::ProgramState::companyListOpen;
    return setup;
}

// Client list: the firm list's shape, without the work-code column and without the question for
// empty rows.
RegistryListWindow::Setup clientSetup() {
    const QString band = QStringLiteral("Elenco Committenti");
    RegistryListWindow::Setup setup;
    setup.objectName = QStringLiteral("Form14");
    setup.caption = QStringLiteral("Elenco Committenti");
    setup.bands =
        listBand(band, QStringLiteral("elcl"), {BandSet::Tool::command(QStringLiteral("elclstampa"), kPrintSelection)});
    setup.keys = listKeys(band, QStringLiteral("elcl"));
    setup.columns = {column(QStringLiteral("Committente"), 2600, QStringLiteral("RAG_SOCIALE")),
                     column(QStringLiteral("Telefono"), 1350, QStringLiteral("N_TEL_1")),
                     column(QStringLiteral("Fax"), 1350, QStringLiteral("N_FAX_1")),
                     column(QStringLiteral("Email"), 2200, QStringLiteral("EMAIL_1")),
                     column(QStringLiteral("Sito Web"), 2600, QStringLiteral("SITO_WEB"))};
    setup.columns += seatColumns();
    setup.read = [](store::Database& db) { return store::Clients::list(db); };
    setup.handOverColumn = QStringLiteral("RAG_SOCIALE");
    setup.openRecord = [](const QString& name) { openRegistry<ClientWindow>(&util::ProgramState::clientToOpen, name); };
    setup.newRecord = [] { openRegistry<ClientWindow>(&util::ProgramState::clientToOpen, {}); };
    setup.prints.insert(QStringLiteral("elclstampa"), [](const std::optional<store::DbRow>& row, QWidget* parent) {
        ClientPrint::printNamed(selectedName(row), parent);
    });
    setup.printsOfSelection = {QStringLiteral("elclstampa")};
    setup.listOpen = &util::ProgramState::clientListOpen;
    return setup;
}

// Subcontractor list: it uses the firm list's "elaz" prefix, so its tool and print keys have the
// same text as the firm list's. Each setup still builds its own bands.
RegistryListWindow::Setup subcontractorSetup() {
    const QString band = QStringLiteral("Elenco Autonomi");
    RegistryListWindow::Setup setup;
    setup.objectName = QStringLiteral("Form11");
    setup.caption = QStringLiteral("Elenco Autonomi");
    setup.bands =
        listBand(band, QStringLiteral("elaz"), {BandSet::Tool::command(QStringLiteral("elazstampa"), kPrintSelection)});
    setup.keys = listKeys(band, QStringLiteral("elaz"));
    setup.columns = {column(QStringLiteral("Autonomo"), 2600, QStringLiteral("RAG_SOCIALE")),
                     column(QStringLiteral("Telefono"), 1350, QStringLiteral("N_TEL_1")),
                     column(QStringLiteral("Fax"), 1350, QStringLiteral("N_FAX_1")),
                     column(QStringLiteral("Email"), 2200, QStringLiteral("EMAIL_1")),
                     column(QStringLiteral("Qualifica"), 2600, QStringLiteral("qualifica"))};
    setup.columns += seatColumns();
    setup.read = [](store::Database& db) { return store::Subcontractors::list(db); };
    setup.handOverColumn = QStringLiteral("RAG_SOCIALE");
    setup.openRecord = [](const QString& name) {
        openRegistry<SubcontractorWindow>(&util::ProgramState::subcontractorToOpen, name);
    };
    setup.newRecord = [] { openRegistry<SubcontractorWindow>(&util::ProgramState::subcontractorToOpen, {}); };
    setup.prints.insert(QStringLiteral("elazstampa"), [](const std::optional<store::DbRow>& row, QWidget* parent) {
        // Calls print rather than printNamed, still with the selected name or an empty one.
        SubcontractorPrint::print(selectedName(row), parent);
    });
    setup.printsOfSelection = {QStringLiteral("elazstampa")};
    setup.listOpen = &util::ProgramState::subcontractorListOpen;
    return setup;
}

// Worker list: fills the frame, hands over the staff number, and prints whole lists rather than
// the selected worker.
RegistryListWindow::Setup workerSetup() {
    const QString band = QStringLiteral("Elenco Lavoratori");
    RegistryListWindow::Setup setup;
    setup.objectName = QStringLiteral("Form21");
    setup.caption = QStringLiteral("Elenco Lavoratori");
    // The tool bar's print tool opens the "Stampe" popup, which holds the two list prints; it is
    // passed as a popup, so listBand puts it ahead of the tool bar.
    setup.bands = listBand(
        band, QStringLiteral("elaz"),
        {BandSet::Tool::opens(QStringLiteral("elazstamp"), QStringLiteral("Stampe"), QStringLiteral("Stampe"))},
        {{QStringLiteral("Stampe"),
          QString(),
          BandSet::Kind::Popup,
          {BandSet::Tool::command(QStringLiteral("elazstampa2"), QStringLiteral("Stampa Elenco")),
           BandSet::Tool::command(QStringLiteral("elazstampa3"),
                                  QStringLiteral("Stampa Elenco Senza Dati Sensibili"))}}});
    setup.keys = listKeys(band, QStringLiteral("elaz"));
    // A computed name column: surname and first name are each trimmed, joined by a space, then
    // trimmed again. So " AB " with an empty first name gives "AB", with no trailing space.
    setup.columns = {{QStringLiteral("Lavoratore"), QStringLiteral("COGNOME"), util::twipsToPixels(3200),
                      [](const store::DbRow& row) {
                          return (row.text(QStringLiteral("COGNOME")).trimmed() + QLatin1Char(' ') +
                                  row.text(QStringLiteral("NOME")).trimmed())
                              .trimmed();
                      }},
                     column(QStringLiteral("Matricola"), 1000, QStringLiteral("MATRICOLA")),
                     column(QStringLiteral("Telefono"), 1350, QStringLiteral("TEL1")),
                     column(QStringLiteral("Cellulare"), 1350, QStringLiteral("CELLULARE")),
                     column(QStringLiteral("Qualifica"), 3500, QStringLiteral("QUALIFICA")),
                     column(QStringLiteral("Comune"), 2200, QStringLiteral("COMUNE"))};
    setup.read = [](store::Database& db) {
        // Workers who left before today are not listed (they are printed); one whose last day is
        // today still is.
        const QDate yesterday = QDate::currentDate().addDays(-1);
        QList<store::DbRow> active;
        // Every worker row is read and filtered here, with one isActive call per row and yesterday
        // as the reference day.
        for (const store::DbRow& row : store::Workers::list(db)) {
            if (store::Deadlines::isActive(row.text(QStringLiteral("DATA_CESSAZIONE")), yesterday)) {
                active.append(row);
            }
        }
        return active;
    };
    // A worker is identified by staff number rather than name, so openRecord receives MATRICOLA.
    setup.handOverColumn = QStringLiteral("MATRICOLA");
    // Worker windows open maximised, whether on a record or on a new one.
    setup.openRecord = [](const QString& staffNumber) {
        openRegistry<WorkerWindow>(&util::ProgramState::workerToOpen, staffNumber, true);
    };
    setup.newRecord = [] { openRegistry<WorkerWindow>(&util::ProgramState::workerToOpen, {}, true); };
    // The lists print every worker: the selection plays no part.
    setup.prints.insert(QStringLiteral("elazstampa2"), [](const std::optional<store::DbRow>&, QWidget* parent) {
        WorkerListPrint::print(output::WorkerListReport::Variant::Complete, parent);
    });
    setup.prints.insert(QStringLiteral("elazstampa3"), [](const std::optional<store::DbRow>&, QWidget* parent) {
        // Same list without personal data; the worker setup sets no printsOfSelection entry for
        // either print.
        WorkerListPrint::print(output::WorkerListReport::Variant::WithoutPersonalData, parent);
    });
    setup.listOpen = &util::ProgramState::workerListOpen;
    return setup;
}

}  // namespace

// Each show function passes the object name its setup sets. Firms, clients and subcontractors fill
// the frame; workers open maximised.
RegistryListWindow* RegistryLists::showCompanies() {
    return showList(QStringLiteral("Form7"), &companySetup, false);
}

RegistryListWindow* RegistryLists::showClients() {
    return showList(QStringLiteral("Form14"), &clientSetup, false);
}

RegistryListWindow* RegistryLists::showSubcontractors() {
    return showList(QStringLiteral("Form11"), &subcontractorSetup, false);
}

RegistryListWindow* RegistryLists::showWorkers() {
    return showList(QStringLiteral("Form21"), &workerSetup, true);
}

}  // namespace registries
