#pragma once

#include <QStringList>
#include <functional>

namespace app {

// The jobs the program runs from the command line without a window ("vellaro passwd ...").
// Each job gets its arguments (after its name) and returns the exit status; it writes its
// messages to standard output and errors to standard error.
class CommandLineJobs {
public:
    using Job = std::function<int(const QStringList& arguments)>;

    static bool isJob(const QString& name);
    // "--help" or "-h": the program prints help() and ends, without a window.
    static bool isHelp(const QString& word);
    // A first word that the window does not take either (Qt's own options begin with "-").
    static bool isUnknownWord(const QString& word);
    static int run(const QString& name, const QStringList& arguments);
    // usage: the job's synopsis ("scadenze [--entro GIORNI] ..."); description: what it does, in
    // one or two lines of the help.
    static void add(const QString& name, const QString& usage, const QString& description, Job job);
    static QString usage();
    // What "vellaro --help" prints: how to start the window, then every job with its options.
    static QString help();
    // What an unknown first word gets, on standard error: "Comando sconosciuto: ..." and the usage.
    static QString unknown(const QString& word);

    static constexpr int kUsageError = 2;  // the exit status of a command line the program refuses
};

}  // namespace app
