#pragma once

#include <QStringList>

namespace app {

// "vellaro passwd NEW": enciphers NEW into the data root's password file and re-keys both
// database files with it. "vellaro passwd --print NEW" only prints the enciphered text.
class PasswordJob {
public:
    static void registerJob();
    static int run(const QStringList& arguments);
};

}  // namespace app
