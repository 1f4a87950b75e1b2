#pragma once

namespace registries {

class RegistryListWindow;

// The four lists of the registries, each shown as a child of the main window or, when open,
// brought forward: "Elenco Aziende" (`Form7`), "Elenco Committenti" (`Form14`), "Elenco Autonomi"
// (`Form11`) and "Elenco Lavoratori" (`Form21`, filling the frame). A list opens a record by
// handing its name (a worker: his staff number) to the registry window; a window already open
// saves the record it shows and shows the one handed over.
class RegistryLists {
public:
    static RegistryListWindow* showCompanies();
    static RegistryListWindow* showClients();
    static RegistryListWindow* showSubcontractors();
    static RegistryListWindow* showWorkers();
};

}  // namespace registries
