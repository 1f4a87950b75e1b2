/*
 * Prints the firm registry through RegistryPrint. The two public entry points differ only in how
 * the firm's rows are read: by key or by name.
 */
#include "registries/FirmPrint.h"

#include <functional>

#include "output/FirmReport.h"
#include "registries/RegistryPrint.h"

namespace registries {

namespace {

const QString kTitle = QStringLiteral("Azienda");

void print(const std::function<QList<store::DbRow>(store::Database&)>& readFirm, QWidget* parent) {
    RegistryPrint::run(
        kTitle, QStringLiteral("Anagrafica Azienda"),
        [&readFirm](store::Database& db) {
            QList<store::DbRow> firm = readFirm(db);
            // The firm's key is taken from the first row read, or 0 when none was found, and is
            // then used to read its bank accounts.
            const qint64 key = firm.isEmpty() ? 0 : firm.first().integer(QStringLiteral("cod_Azienda"));
            QList<store::DbRow> accounts = output::FirmReport::readAccounts(db, key);
            return std::make_unique<output::FirmReport>(std::move(firm), std::move(accounts));
        },
        parent);
}

}  // namespace

void FirmPrint::printKey(qint64 key, QWidget* parent) {
    print([key](store::Database& db) { return output::FirmReport::readFirm(db, key); }, parent);
}

void FirmPrint::printNamed(const QString& name, QWidget* parent) {
    print([&name](store::Database& db) { return output::FirmReport::readNamed(db, name); }, parent);
}

}  // namespace registries
