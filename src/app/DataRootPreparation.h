#pragma once

#include <QString>
#include <functional>

namespace app {

// The first part of start-up: make sure the data root holds the program's data. On the first
// start after installation the seed folder left by the installer is copied into a temporary
// folder of the data root and moved into place when the copy is whole; a copy that fails says
// why, changes nothing in place and is made again at the next start. Later, a "Testi.dll" marker
// in the seed folder brings in updated help texts.
class DataRootPreparation {
public:
    struct Outcome {
        bool helpTextsUpdated = false;
        QString error;  // Italian; empty on success
    };

    DataRootPreparation(QString dataRoot, QString seedFolder);

    Outcome run(const std::function<void(const QString&)>& setStatus) const;

    static const QString kUpdatingStatus;
    // Both database files are in place.
    static bool isInstalled(const QString& dataRoot);

private:
    QString firstStart() const;
    QString updateHelpTexts() const;

    QString dataRoot_;
    QString seed_;
};

}  // namespace app
