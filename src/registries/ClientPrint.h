#pragma once

#include <QString>

class QWidget;

namespace registries {

// Prints the client registry (StampaClienti) where the user chooses (RegistryPrint): the clients
// of one name (the client window's and the client list's "Stampa"), or every client in name order
// (the main window's "Tutte le Anagrafiche").
class ClientPrint {
public:
    static void printNamed(const QString& name, QWidget* parent = nullptr);
    static void printAll(QWidget* parent = nullptr);
};

}  // namespace registries
