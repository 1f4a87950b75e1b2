#pragma once

#include <QString>

class QWidget;

namespace registries {

// Shows the printed client registry (StampaClienti) in the report preview: the clients of one name
// (the client window's and the client list's "Stampa"), or every client in name order (the main
// window's "Tutte le Anagrafiche"). A store failure is reported and nothing is shown.
class ClientPrint {
public:
    static void previewNamed(const QString& name, QWidget* parent = nullptr);
    static void previewAll(QWidget* parent = nullptr);
};

}  // namespace registries
