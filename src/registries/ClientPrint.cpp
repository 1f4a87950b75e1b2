/*
 * Builds the client registry printouts: both entry points hand RegistryPrint::run the title, a
 * document stem and a factory that reads rows from the database it is given into a fresh
 * ClientReport.
 */
#include "registries/ClientPrint.h"

#include "output/ClientReport.h"
#include "registries/RegistryPrint.h"

namespace registries {

namespace {

const QString kTitle = QStringLiteral("Committenti");
const QString kStem = QStringLiteral("Anagrafica Committenti");

}  // namespace

void ClientPrint::printNamed(const QString& name, QWidget* parent) {
    // The stem ends with the trimmed name, so " Alfa " gives "Anagrafica Committenti - Alfa",
    // while the rows are read with the name as given.
    RegistryPrint::run(
        kTitle, kStem + QStringLiteral(" - ") + name.trimmed(),
        [&name](store::Database& db) {
            auto report = std::make_unique<output::ClientReport>();
            report->setRows(output::ClientReport::readNamed(db, name));
            return report;
        },
        parent);
}

void ClientPrint::printAll(QWidget* parent) {
    RegistryPrint::run(
        kTitle, kStem,
        [](store::Database& db) {
            auto report = std::make_unique<output::ClientReport>();
            report->setRows(output::ClientReport::readAll(db));
            return report;
        },
        parent);
}

}  // namespace registries
