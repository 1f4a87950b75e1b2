#pragma once

#include "output/WorkerListReport.h"

class QWidget;

namespace registries {

// Prints the worker list (complete, or without personal contact data) where the user chooses
// (RegistryPrint): the worker list's "Stampe".
class WorkerListPrint {
public:
    static void print(output::WorkerListReport::Variant variant, QWidget* parent = nullptr);
};

}  // namespace registries
