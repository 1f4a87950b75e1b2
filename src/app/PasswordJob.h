#pragma once

#include <QStringList>

namespace app {

// "vellaro passwd": asks the new database password twice (from the terminal without echo, or two
// lines of standard input) and sets it: for an archive with its own key the key's envelope is
// re-wrapped under it; an archive of an earlier version is re-keyed with it (store::ArchiveKey).
// The password is never taken from the command line, which other users of the computer can see.
class PasswordJob {
public:
    static void registerJob();
    static int run(const QStringList& arguments);
};

}  // namespace app
