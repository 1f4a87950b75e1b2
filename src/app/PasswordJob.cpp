/*
 * Command-line job that changes the archive password. It refuses any argument, reads the new
 * password twice with SecretInput and checks it against the password rules. It then loads the
 * program settings, takes exclusive use of the data root and calls ArchiveKey::changePassword().
 * Each failure prints one line to standard error and gives exit code 1; success prints a
 * confirmation and gives 0.
 */
#include "app/PasswordJob.h"

#include <cstdio>

#include "app/CommandLineJobs.h"
#include "store/ArchiveKey.h"
#include "store/DatabaseError.h"
#include "util/AppPaths.h"
#include "util/DatabasePassword.h"
#include "util/ExclusiveArchiveUse.h"
#include "util/ProgramSettings.h"
#include "util/SecretInput.h"

namespace app {

namespace {

int failWith(const QString& message) {
    // Every error line starts with the command's name, and 1 is the exit code of every failure.
    std::fprintf(stderr, "vellaro passwd: %s\n", qPrintable(message));
    return 1;
}

}  // namespace

void PasswordJob::registerJob() {
    CommandLineJobs::add(QStringLiteral("passwd"),
                         QStringLiteral("passwd                 (chiede la nuova password due volte, senza mostrarla)"),
                         QStringLiteral("Cambia la password dell'archivio."), &PasswordJob::run);
}

int PasswordJob::run(const QStringList& arguments) {
    // Any argument at all is refused, so a password typed on the command line is never used.
    if (!arguments.isEmpty()) {
        return failWith(
            QStringLiteral("uso: vellaro passwd (la password non si scrive sulla riga di comando, che "
                           "gli altri utenti del computer possono vedere: il programma la chiede)"));
    }
    const std::optional<QString> next = util::SecretInput::read(QStringLiteral("Nuova password dei database: "));
    if (!next || next->isEmpty()) {
        return failWith(QStringLiteral("nessuna password letta: la password non è stata cambiata."));
    }
    // The rules are checked before the repetition is asked for, so a refused password does not
    // have to be typed twice.
    if (const QString refusal = util::DatabasePassword::refusalOf(*next); !refusal.isEmpty()) {
        return failWith(refusal);
    }
    const std::optional<QString> again = util::SecretInput::read(QStringLiteral("Ripetere la nuova password: "));
    // Compares the two optionals: a second read that fails (no value) also counts as a mismatch,
    // since the first read has a value.
    if (again != next) {
        return failWith(QStringLiteral("le due password non coincidono: la password non è stata cambiata."));
    }
    QString error;
    const auto settings = util::ProgramSettings::load(util::AppPaths::programSettingsFile(), &error);
    if (!error.isEmpty()) {
        return failWith(error);
    }
    // Exclusive use of the data root is taken only after the input is valid, and lasts through the
    // change.
    const util::ExclusiveArchiveUse exclusive(util::AppPaths::dataRoot(), QStringLiteral("vellaro passwd"));
    if (!exclusive.taken()) {
        return failWith(exclusive.refusal() + QStringLiteral(" La password non è stata cambiata."));
    }
    try {
        store::ArchiveKey::changePassword(util::AppPaths::dataRoot(), settings, *next);
    } catch (const store::DatabaseError& e) {
        return failWith(e.message());
    }
    std::printf("Password dei database cambiata.\n");
    return 0;
}

}  // namespace app
