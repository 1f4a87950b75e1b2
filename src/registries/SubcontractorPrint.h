#pragma once

#include <QString>

class QWidget;

namespace registries {

// Prints the subcontractor registry (StampaFornitori) of one name where the user chooses
// (RegistryPrint): the subcontractor window's "Stampa" and the list's "Stampa Selezione".
class SubcontractorPrint {
public:
    static void print(const QString& name, QWidget* parent = nullptr);
};

}  // namespace registries
