#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

#include "store/DatabaseError.h"

class QWidget;

namespace app {

// Runs a long piece of work (a backup, its check, an import) on a thread of its own while a
// progress dialog ("avanzamento") shows how far it got; the program's windows keep painting and
// take no input meanwhile. The work reports percent 0..100 and throws DatabaseError on failure.
//
// Made as an object, the work may be stopped: the dialog has "Annulla" ("annulla"), and once it
// is pressed the work's next report of progress throws Cancelled, so that the work unwinds and
// its transaction rolls back. Each report waits until the dialog has shown it (progressed() is
// emitted then), so a cancel given at that moment is seen by the very next step of the work.
class BackgroundWork : public QObject {
    Q_OBJECT
public:
    using Progress = std::function<void(int percent)>;
    using Work = std::function<void(const Progress& progress)>;

    // What progress() throws once the user has cancelled.
    struct Cancelled {};

    enum class Outcome { Done, Cancelled, Failed };
    struct Result {
        Outcome outcome = Outcome::Done;
        std::optional<store::DatabaseError> failure;  // when Failed
    };

    // The failure of the work, or nothing when it succeeded. No cancel.
    static std::optional<store::DatabaseError> run(QWidget* parent, const QString& title, const QString& label,
                                                   const Work& work);

    BackgroundWork(QWidget* parent, const QString& title);
    // Runs the work with the label shown above the bar; returns when it has ended.
    Result exec(const QString& label, const Work& work);

Q_SIGNALS:
    // On the window thread, each time the dialog has shown a new percent the work reported.
    void progressed(int percent);

private:
    QPointer<QWidget> parent_;
    QString title_;
};

}  // namespace app
