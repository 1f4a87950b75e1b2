#pragma once

#include <QString>

class QWidget;

namespace registries {

// Shows the printed firm registry (Stampatutto: the firm's data and its bank accounts) in the
// report preview, for the firm of a key (the firm window's "Stampa" of its bank band) or of a name
// (the company list). A store failure is reported and nothing is shown.
class FirmPrint {
public:
    static void previewKey(qint64 key, QWidget* parent = nullptr);
    static void previewNamed(const QString& name, QWidget* parent = nullptr);
};

}  // namespace registries
