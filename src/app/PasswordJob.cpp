#include "app/PasswordJob.h"

#include <cstdio>

#include "app/CommandLineJobs.h"
#include "store/DatabaseError.h"
#include "store/PasswordChange.h"
#include "util/AppPaths.h"
#include "util/DatabasePassword.h"
#include "util/ExclusiveArchiveUse.h"
#include "util/PasswordCipher.h"

namespace app {

namespace {

int failWith(const QString& message) {
    std::fprintf(stderr, "vellaro passwd: %s\n", qPrintable(message));
    return 1;
}

}  // namespace

void PasswordJob::registerJob() {
    CommandLineJobs::add(QStringLiteral("passwd"), QStringLiteral("passwd [--print] NUOVA_PASSWORD"),
                         &PasswordJob::run);
}

int PasswordJob::run(const QStringList& arguments) {
    const bool printOnly = arguments.value(0) == QStringLiteral("--print");
    const QString newPassword = arguments.value(printOnly ? 1 : 0);
    if (newPassword.isEmpty() || arguments.size() != (printOnly ? 2 : 1)) {
        return failWith(QStringLiteral("uso: vellaro passwd [--print] NUOVA_PASSWORD"));
    }
    if (const QString refusal = util::DatabasePassword::refusalOf(newPassword); !refusal.isEmpty()) {
        return failWith(refusal);
    }
    QString error;
    const auto settings = util::ProgramSettings::load(util::AppPaths::programSettingsFile(), &error);
    if (!error.isEmpty()) {
        return failWith(error);
    }
    if (printOnly) {
        std::printf("%s\n", qPrintable(util::PasswordCipher::encipher(newPassword, settings.keyPhrase)));
        return 0;
    }
    const auto current = util::DatabasePassword::read(util::AppPaths::passwordFile(), settings);
    if (!current.error.isEmpty()) {
        return failWith(current.error);
    }
    const util::ExclusiveArchiveUse exclusive(util::AppPaths::dataRoot(), QStringLiteral("vellaro passwd"));
    if (!exclusive.taken()) {
        return failWith(exclusive.refusal() + QStringLiteral(" La password non è stata cambiata."));
    }
    try {
        store::PasswordChange::run(util::AppPaths::dataRoot(), current.password, newPassword,
                                   [&settings](const QString& password, QString* writeError) {
                                       return util::DatabasePassword::write(util::AppPaths::passwordFile(), password,
                                                                            settings, writeError);
                                   });
    } catch (const store::DatabaseError& e) {
        return failWith(e.message());
    }
    std::printf("Password dei database cambiata.\n");
    return 0;
}

}  // namespace app
