#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "store/DatabaseError.h"

class QWidget;

namespace app {

// Runs a long piece of work (a backup, its check, an import) on a thread of its own while a
// progress dialog ("avanzamento") shows how far it got; the program's windows keep painting and
// take no input meanwhile. The work reports percent 0..100 and throws DatabaseError on failure.
class BackgroundWork {
public:
    using Progress = std::function<void(int percent)>;
    using Work = std::function<void(const Progress& progress)>;

    // The failure of the work, or nothing when it succeeded.
    static std::optional<store::DatabaseError> run(QWidget* parent, const QString& title, const QString& label,
                                                   const Work& work);
};

}  // namespace app
