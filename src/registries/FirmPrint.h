#pragma once

#include <QString>

class QWidget;

namespace registries {

// Prints the firm registry (Stampatutto: the firm's data and its bank accounts) where the user
// chooses (RegistryPrint), for the firm of a key (the firm window's "Stampa" of its bank band) or
// of a name (the company list).
class FirmPrint {
public:
    static void printKey(qint64 key, QWidget* parent = nullptr);
    static void printNamed(const QString& name, QWidget* parent = nullptr);
};

}  // namespace registries
