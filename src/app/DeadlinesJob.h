#pragma once

#include <QStringList>

namespace app {

// "vellaro scadenze [--entro GIORNI] [--pdf FILE] [--ics FILE]": prints the deadlines due within
// the window (the user's, 60 days unless set), the expired ones and those without a date, one a
// line, on standard output; --pdf also writes the printed list, --ics the calendar file. The exit status tells a
// scheduler what it found: 0 when nothing is expired, 1 when something is, 2 when the job could not run.
class DeadlinesJob {
public:
    static void registerJob();
    static int run(const QStringList& arguments);
};

}  // namespace app
