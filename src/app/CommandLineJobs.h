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
    static int run(const QString& name, const QStringList& arguments);
    static void add(const QString& name, const QString& usage, Job job);
    static QString usage();
};

}  // namespace app
