/*
 * Starts the program in one of four ways, chosen only by the first argument: print the help,
 * reject an unknown word with a usage error, run a command-line job under a windowless GUI
 * application, or otherwise start the windowed program through Startup. File permissions on the
 * data root are applied before any of these. In the windowed case, the exit status is 1 when
 * Startup cannot begin or reports failure, and the event loop's result otherwise.
 */
#include <QApplication>
#include <cstdio>

#include "app/CommandLineJobs.h"
#include "app/QtItalianTexts.h"
#include "app/Startup.h"
#include "util/AppPaths.h"
#include "util/OwnerOnlyFiles.h"
#include "util/ProgramName.h"
#include "util/widgets/SystemSeams.h"
#include "util/widgets/ToolIcons.h"

int main(int argc, char** argv) {
    // Before anything is created: the program's files are its user's (and the group's, where the
    // data root is shared with one), never the other users'.
    util::OwnerOnlyFiles::applyFor(util::AppPaths::dataRoot());
    util::OwnerOnlyFiles::tighten(util::AppPaths::dataRoot());
    // An empty first argument, or none at all, skips all three word checks and falls through to
    // the windowed program.
    const QString first = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (argc > 1 && app::CommandLineJobs::isHelp(first)) {
        std::fputs(app::CommandLineJobs::help().toLocal8Bit().constData(), stdout);
        return 0;
    }
    if (argc > 1 && app::CommandLineJobs::isUnknownWord(first)) {
        std::fputs(app::CommandLineJobs::unknown(first).toLocal8Bit().constData(), stderr);
        return app::CommandLineJobs::kUsageError;
    }
    if (argc > 1 && app::CommandLineJobs::isJob(first)) {
        // Command-line jobs need fonts and painting (PDF output) but no screen.
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        QGuiApplication application(argc, argv);
        app::QtItalianTexts::install(application);
        // Dropping two entries removes the program path and the job word, so the job sees only its
        // own options.
        QStringList arguments = application.arguments().mid(2);
        return app::CommandLineJobs::run(first, arguments);
    }

    QApplication application(argc, argv);
    QApplication::setApplicationName(util::programTitle());
    QApplication::setApplicationVersion(util::programVersion());
    QApplication::setWindowIcon(util::ToolIcons::programIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral("vellaro"));
    app::QtItalianTexts::install(application);
    util::installSystemSeams();

    app::Startup startup;
    int status = 0;
    // The status changes only on failure; a successful start leaves the exit code to the event
    // loop.
    QObject::connect(&startup, &app::Startup::finished, &application, [&status](bool ok) {
        if (!ok) {
            status = 1;
            QApplication::exit(1);
        }
    });
    if (!startup.begin()) {
        return 1;
    }
    const int result = application.exec();
    // A failure reported by Startup takes precedence over the event loop's return value.
    return status != 0 ? status : result;
}
