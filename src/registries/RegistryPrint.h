#pragma once

#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace output {
class Report;
}
namespace store {
class Database;
}

namespace registries {

// A printed registry (a client, a firm, a subcontractor, the worker lists) as the windows ask for
// it: the report is built from the store, then sent where the user chooses in the print-choice
// dialog (preview, printer, PDF, ODT, e-mail). A store failure is told and nothing is printed.
class RegistryPrint {
public:
    using Build = std::function<std::unique_ptr<output::Report>(store::Database&)>;
    // title: of the dialog and the messages; stem: the start of the file names.
    static void run(const QString& title, const QString& stem, const Build& build, QWidget* parent);
};

}  // namespace registries
